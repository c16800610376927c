#include "Extensions/BezierPathExtensions.h"
#include "Extensions/GeometryFunctions.h"

#include <gtest/gtest.h>

TEST(GeometryFunctions, AspectSizes)
{
    struct Row {
        double w, h, W, H;
        QSizeF fit, fill;
    };
    const Row rows[] = {
        {200, 100, 100, 100, {100, 50}, {100, 50}},   // D: equal heights fall through
        {50, 80, 100, 100, {62, 100}, {62, 100}},     // A
        {300, 900, 320, 480, {160, 480}, {450, 480}}, // C
        {640, 1136, 320, 568, {320, 568}, {320, 568}}, // B, equal ratios
        // A side equal to the target's: the fit stays inside with its aspect kept.
        {50, 100, 100, 100, {50, 100}, {100, 200}},   // as tall, narrower
        {240, 360, 240, 180, {120, 180}, {240, 360}}, // as wide, taller
        {120, 180, 240, 180, {120, 180}, {240, 360}}, // as tall, narrower
        {360, 240, 180, 240, {180, 120}, {180, 120}}, // as tall, wider
        {180, 120, 180, 240, {180, 120}, {180, 120}}, // as wide, shorter
        {240, 180, 240, 180, {240, 180}, {240, 180}}, // the same size
        {400, 200, 100, 150, {100, 50}, {100, 50}},   // B, r >= t
        {300, 400, 200, 100, {75, 100}, {150, 100}},  // B, r < t, r <= 1: fill is w / t
        {400, 300, 200, 100, {133, 100}, {200, 100}}, // B, r < t, r > 1: fill is the target
        {100, 50, 200, 200, {200, 100}, {200, 100}},  // A, r > t
    };
    for (const Row& row : rows) {
        EXPECT_EQ(AspectFitSize(row.w, row.h, row.W, row.H), row.fit) << row.w << "x" << row.h << " in " << row.W << "x" << row.H;
        EXPECT_EQ(AspectFillSize(row.w, row.h, row.W, row.H), row.fill) << row.w << "x" << row.h << " in " << row.W << "x" << row.H;
    }
    // Whatever the shape and the sides it shares with its frame, a fit stays
    // inside the frame and reaches it on one side.
    const double sides[] = {90, 120, 180, 240, 360, 480};
    const QSizeF frames[] = {{240, 180}, {180, 240}, {240, 240}, {120, 240}};
    for (const QSizeF& frame : frames)
        for (double w : sides)
            for (double h : sides) {
                const QSizeF fit = AspectFitSize(w, h, frame.width(), frame.height());
                EXPECT_TRUE(fit.width() <= frame.width() && fit.height() <= frame.height()
                            && (fit.width() >= frame.width() - 1 || fit.height() >= frame.height() - 1))
                    << w << "x" << h << " in " << frame.width() << "x" << frame.height() << " gives " << fit.width() << "x" << fit.height();
            }
}

TEST(GeometryFunctions, FramesAndInsets)
{
    EXPECT_EQ(RectFromFrameDictionary({{"FrameOriginX", 12.9}}), QRectF(12, 0, 0, 0));
    EXPECT_EQ(RectFromFrameDictionary({{"FrameOriginX", -3.7},
                                       {"FrameOriginY", QString(" 42px")},
                                       {"FrameSizeWidth", QString("12.9")},
                                       {"FrameSizeHeight", qint64(480)}}),
              QRectF(-3, 42, 12, 480));
    EXPECT_EQ(RectFromFrameDictionary({{"FrameSizeWidth", QString("wide")}}), QRectF(0, 0, 0, 0));

    EXPECT_EQ(InsetRectWithEdgeInsets(QRectF(0, 0, 100, 40), {5, 5, 5, 5}), QRectF(5, 5, 105, 45));
    EXPECT_EQ(InsetRectWithEdgeInsets(QRectF(1, 2, 3, 4), {}), QRectF(1, 2, 3, 4));
    EXPECT_EQ(InsetRectWithEdgeInsets(QRectF(0, 0, 10, 10), {2, 3, 0, 0}), QRectF(3, 2, 10, 10));
}

TEST(GeometryFunctions, RoundedRectPath)
{
    QPainterPath plain;
    AddRoundedRectToPath(plain, QRectF(1, 2, 30, 40), 0, 8);
    QPainterPath rect;
    rect.addRect(QRectF(1, 2, 30, 40));
    EXPECT_EQ(plain, rect);

    // Radii are the oval sides themselves; the path starts at the middle of the maximum-x side.
    QPainterPath rounded;
    AddRoundedRectToPath(rounded, QRectF(0, 0, 100, 40), 10, 5);
    EXPECT_EQ(rounded.elementAt(0).x, 100);
    EXPECT_EQ(rounded.elementAt(0).y, 20);
    EXPECT_EQ(rounded.boundingRect(), QRectF(0, 0, 100, 40));
    EXPECT_TRUE(rounded.contains(QPointF(50, 1)));
    EXPECT_FALSE(rounded.contains(QPointF(1, 1)));    // cut corner
    EXPECT_TRUE(rounded.contains(QPointF(5, 4.5)));   // inside the 10 x 5 quarter ellipse
    EXPECT_FALSE(rounded.contains(QPointF(1.5, 0.5)));
    // The corner after the start is (maxX, maxY).
    EXPECT_EQ(rounded.elementAt(1).x, 100);
    EXPECT_EQ(rounded.elementAt(1).y, 35);

    const QPainterPath radius = BezierPathExtensions::bezierPathWithRoundedRect(QRectF(0, 0, 80, 24), 3);
    EXPECT_FALSE(radius.contains(QPointF(0.3, 0.3)));
    EXPECT_TRUE(radius.contains(QPointF(3, 3)));
}

TEST(GeometryFunctions, CircleMask)
{
    // A disc of radius 20 centred at (20, 10): only its middle band lies inside.
    const QImage mask = CircleMaskImageForRect(QRectF(0, 0, 40, 20));
    ASSERT_EQ(mask.size(), QSize(40, 20));
    EXPECT_EQ(mask.format(), QImage::Format_Grayscale8);
    auto grey = [&](int x, int y) { return qGray(mask.pixel(x, y)); };
    for (QPoint corner : {QPoint(0, 0), QPoint(39, 0), QPoint(0, 19), QPoint(39, 19), QPoint(1, 0)})
        EXPECT_EQ(grey(corner.x(), corner.y()), 255) << corner.x() << "," << corner.y();
    for (QPoint inside : {QPoint(20, 10), QPoint(20, 0), QPoint(20, 19), QPoint(4, 0)})
        EXPECT_EQ(grey(inside.x(), inside.y()), 0) << inside.x() << "," << inside.y();
    // The disc touches both sides of the middle rows (antialiased edges).
    EXPECT_LT(grey(0, 10), 64);
    EXPECT_LT(grey(39, 9), 64);

    // A rectangle off the origin is filled where it lies, in y-up bitmap coordinates.
    const QImage offset = CircleMaskImageForRect(QRectF(30, 15, 40, 20));
    EXPECT_EQ(qGray(offset.pixel(39, 0)), 255); // top right: y-up (30..40, 15..20) filled white
    EXPECT_EQ(qGray(offset.pixel(0, 0)), 0);    // outside the filled area and the disc: black
    EXPECT_TRUE(CircleMaskImageForRect(QRectF(0, 0, 0, 5)).isNull());
}
