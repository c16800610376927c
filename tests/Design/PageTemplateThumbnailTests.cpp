// The wireframe thumbnails: cells of elements, stacked copies, the page around them.
#include "Design/PageTemplateCell.h"
#include "Design/PageTemplateContentView.h"
#include "Design/PageTemplateView.h"

#include <QImage>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QColor kRed(255, 0, 0), kBlue(0, 0, 255), kGreen(0, 255, 0);

QImage draw(PageTemplateCell& cell)
{
    return cell.snapshot().pixels();
}

QVariantMap element(int type, const QRectF& rect, const QColor& color = kBlue)
{
    return {{"Type", type}, {"Color", color},          {"OriginX", rect.x()},
            {"OriginY", rect.y()}, {"Width", rect.width()}, {"Height", rect.height()}};
}

TEST(PageTemplateCell, BuildersKeepTheirKindAndCutTheRectangleTowardZero)
{
    using Builder = std::function<void(PageTemplateCell&, const QRectF&)>;
    const struct {
        int type;
        Builder add;
    } rows[] = {
        {1, [](PageTemplateCell& c, const QRectF& r) { c.block(r, kRed); }},
        {2, [](PageTemplateCell& c, const QRectF& r) { c.frame(r, 3, kRed); }},
        {3, [](PageTemplateCell& c, const QRectF& r) { c.circle(r, kRed); }},
        {4, [](PageTemplateCell& c, const QRectF& r) { c.arrowLeft(r, kRed); }},
        {5, [](PageTemplateCell& c, const QRectF& r) { c.arrowRight(r, kRed); }},
        {6, [](PageTemplateCell& c, const QRectF& r) { c.imageInBlock(r, kRed); }},
    };
    for (const auto& row : rows) {
        PageTemplateCell cell(QRectF(0, 0, 100, 50));
        row.add(cell, QRectF(4.9, 2.5, 10.99, -0.5));
        ASSERT_EQ(cell.cellElements().size(), 1);
        const QVariantMap e = cell.cellElements().first().toMap();
        SCOPED_TRACE(row.type);
        EXPECT_EQ(e.value("Type").toInt(), row.type);
        EXPECT_EQ(e.value("Color").value<QColor>(), kRed);
        EXPECT_EQ(e.value("OriginX").toInt(), 4);
        EXPECT_EQ(e.value("OriginY").toInt(), 2);
        EXPECT_EQ(e.value("Width").toInt(), 10);
        EXPECT_EQ(e.value("Height").toInt(), 0);
        EXPECT_EQ(e.contains("LineWidth"), row.type == 2);
    }
}

// Every kind at a few points fully inside or outside its shape (edges are antialiased).
TEST(PageTemplateCell, ShapesCoverTheirAreas)
{
    const struct {
        const char* what;
        QVariantMap element;
        QList<QPoint> inside;
        QList<QPoint> outside;
    } rows[] = {
        {"block", element(1, {10, 10, 20, 20}), {{10, 10}, {29, 29}}, {{9, 10}, {30, 29}}},
        {"frame lies inside its rectangle",
         [] { auto e = element(2, {10, 10, 20, 20}); e.insert("LineWidth", 3); return e; }(),
         {{10, 10}, {12, 20}, {29, 29}, {20, 27}},
         {{9, 9}, {13, 13}, {20, 20}, {30, 30}}},
        {"circle", element(3, {10, 10, 20, 20}), {{20, 20}, {11, 20}}, {{10, 10}, {29, 29}}},
        // Corners (19, 60) and (19, 90), apex (4, 75).
        {"left arrow", element(4, {4, 60, 15, 30}), {{18, 62}, {18, 88}, {5, 74}, {5, 75}}, {{5, 62}, {20, 75}, {17, 91}, {3, 75}}},
        // Corners (80, 60) and (80, 90), apex (95, 75).
        {"right arrow", element(5, {80, 60, 15, 30}), {{80, 62}, {80, 88}, {93, 75}}, {{94, 62}, {79, 75}, {96, 75}}},
        // The symbol's frame runs down its left side; above it the symbol is empty.
        {"picture stretched", element(6, {0, 0, 64, 64}), {{6, 30}}, {{30, 4}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        PageTemplateCell cell(QRectF(0, 0, 100, 100));
        cell.setCellElements({row.element});
        const QImage image = draw(cell);
        for (const QPoint& p : row.inside)
            EXPECT_EQ(image.pixelColor(p), kBlue) << p.x() << "," << p.y();
        for (const QPoint& p : row.outside)
            EXPECT_EQ(image.pixelColor(p).alpha(), 0) << p.x() << "," << p.y();
    }
}

TEST(PageTemplateCell, UnknownKindsDrawNothingAndMissingKeysReadZero)
{
    PageTemplateCell cell(QRectF(0, 0, 40, 40));
    QVariantMap noType = element(1, {0, 0, 40, 40}, kRed);
    noType.remove("Type");
    QVariantMap noColour = element(1, {0, 0, 40, 40});
    noColour.remove("Color");
    // No origin: the block lies at (0, 0).
    const QVariantMap noOrigin{{"Type", 1}, {"Color", kBlue}, {"Width", 10}, {"Height", 10}};
    cell.setCellElements({element(7, {0, 0, 40, 40}, kRed), element(0, {0, 0, 40, 40}, kRed), noType, noColour,
                          noOrigin, element(1, {30, 30, 10, 10}, kGreen)});
    const QImage image = draw(cell);
    EXPECT_EQ(image.pixelColor(5, 5), kBlue);
    EXPECT_EQ(image.pixelColor(20, 20).alpha(), 0);
    EXPECT_EQ(image.pixelColor(35, 35), kGreen);
}

TEST(PageTemplateContentView, CopiesStackFromTheTopAtTheIntegerPartOfTheSum)
{
    const struct {
        QList<double> heights;
        QList<int> ys;
        int end;
    } rows[] = {
        {{50, 50, 50, 50, 50, 50}, {0, 50, 100, 150, 200, 250}, 300},
        {{40, 40, 40, 40, 40, 40}, {0, 40, 80, 120, 160, 200}, 240},
        {{55, 26, 26, 26, 26, 26}, {0, 55, 81, 107, 133, 159}, 185},
        {{10.7, 10.7, 10.7}, {0, 10, 20}, 30},
    };
    for (const auto& row : rows) {
        PageTemplateContentView content(QRectF(2, 2, 100, 150));
        for (double h : row.heights) {
            PageTemplateCell cell(QRectF(0, 0, 100, h));
            content.addTemplateCell(&cell);
        }
        const QList<View*> copies = content.subviews();
        ASSERT_EQ(copies.size(), row.ys.size());
        for (int i = 0; i < copies.size(); ++i) {
            EXPECT_EQ(copies[i]->frame(), QRectF(0, row.ys[i], 100, row.heights[i])) << i;
        }
        EXPECT_EQ(content.currentY(), row.end);
    }
}

// The page colour frames the content area and shows wherever the copies leave it
// unpainted; a copy reaching past the area's bottom is cut there.
TEST(PageTemplateView, PageShowsAroundAndBetweenTheCopies)
{
    PageTemplateView thumbnail(QRectF(0, 0, 104, 154));
    thumbnail.setColor(kGreen);
    PageTemplateCell header(QRectF(0, 0, 100, 55));
    header.setColor(kRed);
    thumbnail.addTemplateCell(&header);
    PageTemplateCell empty(QRectF(0, 0, 100, 20));
    thumbnail.addTemplateCell(&empty);
    PageTemplateCell row(QRectF(0, 0, 100, 26));
    row.block({0, 0, 100, 24}, kBlue);
    for (int i = 0; i < 4; ++i)
        thumbnail.addTemplateCell(&row);
    // Rows at 75, 101, 127 and 153: the third is cut after 23 points, the fourth is not seen.
    const QImage image = thumbnail.picture().pixels();
    ASSERT_EQ(image.size(), QSize(104, 154));
    const struct {
        QPoint at;
        QColor colour;
    } probes[] = {
        {{0, 0}, kGreen},    {{103, 80}, kGreen}, {{1, 153}, kGreen}, // the 2-point border
        {{50, 2}, kRed},     {{50, 56}, kRed},                        // the header
        {{50, 57}, kGreen},  {{50, 76}, kGreen},                      // the empty cell
        {{50, 77}, kBlue},   {{50, 101}, kGreen},                     // a row, then its gap
        {{50, 151}, kBlue},  {{50, 152}, kGreen},                     // cut at the area's edge
    };
    for (const auto& probe : probes)
        EXPECT_EQ(image.pixelColor(probe.at), probe.colour) << probe.at.x() << "," << probe.at.y();
}

TEST(PageTemplateView, CopiesAreSnapshotsOfTheCell)
{
    PageTemplateView thumbnail(QRectF(0, 0, 104, 154));
    PageTemplateCell cell(QRectF(0, 0, 100, 50));
    cell.setColor(kRed);
    thumbnail.addTemplateCell(&cell);
    cell.block({0, 0, 100, 50}, kBlue);
    cell.setColor(kGreen);

    const QImage image = thumbnail.picture().pixels();
    EXPECT_EQ(image.pixelColor(50, 20), kRed);
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0); // no page colour: the border stays unpainted
    auto* copy = qobject_cast<PageTemplateCell*>(thumbnail.contentView()->subviews().first());
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->cellElements().isEmpty());
}

TEST(PageTemplateView, PictureFollowsChangesMadeAfterItWasDrawn)
{
    PageTemplateView thumbnail(QRectF(0, 0, 104, 154));
    thumbnail.setColor(kGreen);
    EXPECT_EQ(thumbnail.picture().pixels().pixelColor(50, 50), kGreen);
    PageTemplateCell cell(QRectF(0, 0, 100, 150));
    cell.setColor(kRed);
    thumbnail.addTemplateCell(&cell);
    EXPECT_EQ(thumbnail.picture().pixels().pixelColor(50, 50), kRed);
    thumbnail.setColor(kBlue);
    EXPECT_EQ(thumbnail.picture().pixels().pixelColor(0, 0), kBlue);
}

} // namespace
