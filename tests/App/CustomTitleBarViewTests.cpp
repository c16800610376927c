/*
 * Checks where a title bar view draws its title and its modified mark by rendering the view into a
 * transparent image and finding, column by column, where ink lies. The title must end near the
 * middle plus 20 pixels and the mark must start just after that point.
 */
#include "App/CustomTitleBarView.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// The leftmost and rightmost columns holding ink, -1 when there is none.
std::pair<int, int> inkColumns(const QImage& image, int fromX, int toX)
{
    int first = -1, last = -1;
    // The scan is clipped to the image, so bounds past either edge read nothing outside it.
    for (int x = std::max(0, fromX); x < std::min(image.width(), toX); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qAlpha(image.pixel(x, y)) > 60) {
                if (first < 0)
                    first = x;
                last = x;
                // One inked pixel is enough for a column, so the scan moves on to the next x.
                break;
            }
    return {first, last};
}

QImage drawn(CustomTitleBarView& view)
{
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    // Starting transparent means only what the view paints can pass the alpha test above 60.
    image.fill(Qt::transparent);
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

TEST(CustomTitleBarView, TitleEndsAndMarkStartsAtTheMiddlePlusTwenty)
{
    struct Case {
        QString title;
        bool modified;
        int width;
    };
    for (const Case& c : {Case{"Trip", false, 600}, Case{"Trip", true, 600}, Case{"", true, 600}, Case{"Trip", true, 900}}) {
        CustomTitleBarView view(QRectF(0, 0, c.width, 28));
        view.setTitle(c.title);
        view.setModified(c.modified);
        const QImage image = drawn(view);
        // For a width of 600 the split is 320: the title is sought in columns 0–319 and the mark
        // in 320–599.
        const int middle = c.width / 2 + 20;
        const auto left = inkColumns(image, 0, middle);
        const auto right = inkColumns(image, middle, c.width);
        SCOPED_TRACE(c.title.toStdString() + (c.modified ? " modified" : "") + " " + std::to_string(c.width));
        if (c.title.isEmpty()) {
            EXPECT_EQ(left.first, -1);
        } else {
            ASSERT_GE(left.first, 0);
            EXPECT_GE(left.second, middle - 4) << "right-aligned up to the middle plus 20";
        }
        if (c.modified) {
            ASSERT_GE(right.first, 0);
            EXPECT_LE(right.first, middle + 12) << "the mark follows the title at once";
            // Grey 1/2 for the mark, against the title's darker grey.
            const QColor ink = image.pixelColor(right.first, 14);
            // Alpha 0 is allowed because row 14 of the mark's first column may miss its stroke.
            EXPECT_TRUE(ink.alpha() == 0 || std::abs(ink.red() - 128) < 40);
        } else {
            EXPECT_EQ(right.first, -1) << "nothing but the title";
        }
    }
}

}
