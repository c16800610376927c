#include "Platform/View.h"

#include <QPainter>
#include <QCoreApplication>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

class UnflippedView : public View {
public:
    using View::View;
    bool isFlipped() const override { return false; }
};

class FillView : public View {
public:
    using View::View;
    QRectF fillRect; // y-up when unflipped
    bool unflipped = false;
    bool isFlipped() const override { return !unflipped; }

protected:
    void drawRect(QPainter& painter, const QRectF&) override
    {
        painter.fillRect(unflipped ? flippedRect(fillRect) : fillRect, Qt::red);
    }
};

} // namespace

TEST(View, AutoresizingMasksWhenParentWidens)
{
    // A child at (20, 30, 100, 40) in a 320 x 480 parent that becomes 375 wide:
    // the 55 points are shared among the flexible horizontal parts in proportion
    // to their extents (left margin 20, width 100, right margin 200).
    struct Row {
        int mask;
        QRectF expected;
    };
    const Row rows[] = {
        {0, {20, 30, 100, 40}},
        {View::MinXMargin, {75, 30, 100, 40}},
        {View::WidthSizable, {20, 30, 155, 40}},
        {View::MaxXMargin, {20, 30, 100, 40}},
        {View::MinXMargin | View::WidthSizable, {20 + 55.0 * 20 / 120, 30, 100 + 55.0 * 100 / 120, 40}},
        {View::MinXMargin | View::MaxXMargin, {25, 30, 100, 40}},
        {View::WidthSizable | View::MaxXMargin, {20, 30, 100 + 55.0 / 3, 40}},
        {View::MinXMargin | View::WidthSizable | View::MaxXMargin, {20 + 55.0 * 20 / 320, 30, 100 + 55.0 * 100 / 320, 40}},
        {View::MinYMargin | View::HeightSizable | View::MaxYMargin, {20, 30, 100, 40}}, // height unchanged
        {63, {20 + 55.0 * 20 / 320, 30, 100 + 55.0 * 100 / 320, 40}},
    };
    for (const Row& row : rows) {
        View parent(QRectF(0, 0, 320, 480));
        View* child = new View(QRectF(20, 30, 100, 40), &parent);
        child->setAutoresizingMask(row.mask);
        parent.setFrame(QRectF(0, 0, 375, 480));
        const QRectF got = child->frame();
        EXPECT_NEAR(got.x(), row.expected.x(), 1e-9) << "mask " << row.mask;
        EXPECT_NEAR(got.width(), row.expected.width(), 1e-9) << "mask " << row.mask;
        EXPECT_EQ(got.y(), row.expected.y()) << "mask " << row.mask;
        EXPECT_EQ(got.height(), row.expected.height()) << "mask " << row.mask;
        EXPECT_EQ(child->originalFrame(), QRectF(20, 30, 100, 40)) << "design frame kept";
    }
}

TEST(View, ShrinkingTakesNoPartBelowZero)
{
    // A parent 480 high becomes 416: a screen filling it with flexible height
    // and bottom margin follows it down (its zero margin cannot give), and a
    // bar pinned by its top margin keeps its distance to the bottom.
    struct Row {
        QRectF frame;
        int mask;
        QRectF expected;
    };
    const Row rows[] = {
        {{0, 0, 320, 480}, View::HeightSizable | View::MaxYMargin, {0, 0, 320, 416}},
        {{0, 436, 320, 44}, View::MinYMargin, {0, 372, 320, 44}},
        {{0, 100, 320, 100}, View::MinYMargin | View::HeightSizable | View::MaxYMargin, {0, 100 - 64.0 * 100 / 480, 320, 100 - 64.0 * 100 / 480}},
        {{0, 10, 320, 40}, View::MinYMargin | View::HeightSizable, {0, 0, 320, 0}}, // all it has, and no more
    };
    for (const Row& row : rows) {
        View parent(QRectF(0, 0, 320, 480));
        View* child = new View(row.frame, &parent);
        child->setAutoresizingMask(row.mask);
        parent.setFrameSize(QSizeF(320, 416));
        EXPECT_NEAR(child->frame().y(), row.expected.y(), 1e-9) << "mask " << row.mask;
        EXPECT_NEAR(child->frame().height(), row.expected.height(), 1e-9) << "mask " << row.mask;
    }
}

TEST(View, VerticalMasksInFlippedAndUnflippedParents)
{
    // Parent 320 x 480 grows to 320 x 568 (88 more).
    struct Row {
        int mask;
        QRectF expected; // in the parent's coordinates
    };
    const Row rows[] = {
        {0, {10, 400, 300, 44}},
        {View::MinYMargin, {10, 488, 300, 44}},
        {View::HeightSizable, {10, 400, 300, 132}},
        {View::MinYMargin | View::HeightSizable, {10, 400 + 88.0 * 400 / 444, 300, 44 + 88.0 * 44 / 444}},
        {View::MaxYMargin | View::WidthSizable, {10, 400, 300, 44}},
    };
    for (const Row& row : rows) {
        View flipped(QRectF(0, 0, 320, 480));
        View* child = new View(QRectF(10, 400, 300, 44), &flipped);
        child->setAutoresizingMask(row.mask);
        flipped.setFrameSize(QSizeF(320, 568));
        EXPECT_EQ(child->frame(), row.expected) << "mask " << row.mask;
        EXPECT_EQ(child->geometry(), row.expected.toRect()) << "flipped: y is the top";
    }

    // Unflipped: y is measured from the bottom, the minimum-y margin is the
    // bottom one. A mask of 0 keeps the distance to the bottom.
    UnflippedView parent(QRectF(0, 0, 320, 480));
    View* pinned = new View(QRectF(10, 20, 300, 44), &parent);
    View* floating = new View(QRectF(10, 20, 300, 44), &parent);
    floating->setAutoresizingMask(View::MinYMargin);
    EXPECT_EQ(pinned->geometry(), QRect(10, 480 - 20 - 44, 300, 44));
    parent.setFrameSize(QSizeF(320, 568));
    EXPECT_EQ(pinned->frame(), QRectF(10, 20, 300, 44));
    EXPECT_EQ(pinned->geometry(), QRect(10, 568 - 20 - 44, 300, 44));
    EXPECT_EQ(floating->frame(), QRectF(10, 108, 300, 44));
    EXPECT_EQ(floating->geometry(), QRect(10, 568 - 108 - 44, 300, 44)); // stays at the same top
}

TEST(View, FollowsResizesByQtAndPlainParents)
{
    // A View resized by Qt takes the size as its frame and lays out its subviews.
    View parent(QRectF(0, 0, 320, 480));
    View* bar = new View(QRectF(0, 0, 320, 64), &parent);
    bar->setAutoresizingMask(View::MinXMargin | View::WidthSizable | View::MaxXMargin | View::MinYMargin);
    parent.show(); // a hidden widget gets its resize event when shown
    parent.resize(375, 480);
    EXPECT_EQ(parent.frame(), QRectF(0, 0, 375, 480));
    EXPECT_NEAR(bar->frame().width(), 375, 1e-9); // zero margins take no share

    // Inside a plain widget.
    QWidget holder;
    holder.resize(320, 480);
    View* full = new View(QRectF(0, 0, 320, 480), &holder);
    full->setAutoresizingMask(View::WidthSizable | View::HeightSizable);
    holder.show();
    holder.resize(375, 600);
    EXPECT_EQ(full->frame(), QRectF(0, 0, 375, 600));

    // A subview added later follows too; the autoresizing can be switched off.
    View* late = new View(QRectF(0, 0, 10, 10));
    full->addSubview(late);
    late->setAutoresizingMask(View::WidthSizable);
    EXPECT_EQ(late->superview(), full);
    EXPECT_TRUE(late->isVisibleTo(&holder));
    full->setFrameSize(QSizeF(385, 600));
    EXPECT_EQ(late->frame().width(), 20);
    full->setAutoresizesSubviews(false);
    full->setFrameSize(QSizeF(395, 600));
    EXPECT_EQ(late->frame().width(), 20);
    late->removeFromSuperview();
    EXPECT_EQ(late->parentWidget(), nullptr);
    delete late;
}

TEST(View, InALayoutFollowsWhereTheLayoutPutsIt)
{
    // Below a fixed strip, as the main window stacks its title bar and
    // toolbar; a mask would only fight the layout, which alone places it.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* strip = new QWidget;
    strip->setFixedHeight(40);
    layout->addWidget(strip);
    auto* view = new View(QRectF(0, 0, 100, 100));
    view->setAutoresizingMask(View::WidthSizable | View::HeightSizable);
    layout->addWidget(view, 1);
    window.resize(300, 200);
    window.show();
    for (const QSize size : {QSize(300, 200), QSize(150, 90), QSize(600, 500), QSize(300, 200)}) {
        window.resize(size);
        QCoreApplication::processEvents();
        EXPECT_EQ(view->geometry(), QRect(0, 40, size.width(), size.height() - 40)) << size.width();
        EXPECT_EQ(view->frame(), QRectF(view->geometry())) << size.width();
    }
}

TEST(View, DesignFrameAndCurrentFrame)
{
    View view(QRectF(5, 6, 70, 80));
    view.setFrame(QRectF(1, 2, 3, 4));
    EXPECT_EQ(view.originalFrame(), QRectF(5, 6, 70, 80));
    EXPECT_EQ(view.bounds(), QRectF(0, 0, 3, 4));
    view.setOriginalFrame(QRectF(10, 20, 30, 40));
    EXPECT_EQ(view.frame(), QRectF(10, 20, 30, 40));
    EXPECT_EQ(view.geometry(), QRect(10, 20, 30, 40));
    view.setFrameOrigin(QPointF(0.4, 0.6));
    EXPECT_EQ(view.geometry(), QRect(0, 1, 30, 40)); // edges rounded
}

TEST(View, FlippedAndUnflippedDrawing)
{
    // The same rectangle (0, 0, 10, 5) lands at the top of a flipped view and
    // at the bottom of an unflipped one.
    for (bool unflipped : {false, true}) {
        FillView view(QRectF(0, 0, 10, 20));
        view.unflipped = unflipped;
        view.fillRect = QRectF(0, 0, 10, 5);
        const QImage shot = view.snapshot().pixels();
        ASSERT_EQ(shot.size(), QSize(10, 20));
        EXPECT_EQ(shot.pixelColor(5, 2).alpha(), unflipped ? 0 : 255);
        EXPECT_EQ(shot.pixelColor(5, 17).alpha(), unflipped ? 255 : 0);
    }
    View view(QRectF(0, 0, 10, 20));
    EXPECT_EQ(view.flippedPoint(QPointF(3, 4)), QPointF(3, 16));
    EXPECT_EQ(view.flippedPath(QPainterPath(QPointF(1, 0))).currentPosition(), QPointF(1, 20));
}
