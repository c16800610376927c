#include "Platform/BlurredBackgroundView.h"

#include <gtest/gtest.h>

TEST(BlurredBackgroundView, BlursAndSaturates)
{
    QImage flat(40, 30, QImage::Format_ARGB32_Premultiplied);
    flat.fill(QColor(200, 100, 50));
    QImage step = flat;
    for (int y = 0; y < 30; ++y)
        for (int x = 20; x < 40; ++x)
            step.setPixelColor(x, y, QColor(0, 0, 255));

    // A flat picture stays flat to its edges: they extend, they do not darken.
    const QImage blurredFlat = BlurredBackgroundView::blurred(flat, 5, 1);
    for (const auto& [x, y] : {std::pair{0, 0}, {39, 29}, {20, 15}})
        EXPECT_EQ(blurredFlat.pixelColor(x, y), QColor(200, 100, 50)) << x << "," << y;

    // An edge spreads over a few pixels either side, evenly, and no further.
    const QImage soft = BlurredBackgroundView::blurred(step, 5, 1);
    EXPECT_EQ(soft.pixelColor(2, 15), QColor(200, 100, 50));
    EXPECT_EQ(soft.pixelColor(37, 15), QColor(0, 0, 255));
    EXPECT_NEAR(soft.pixelColor(19, 15).blue() + soft.pixelColor(20, 15).blue(), 50 + 255, 3);
    EXPECT_GT(soft.pixelColor(16, 15).blue(), 60);
    EXPECT_LT(soft.pixelColor(16, 15).blue(), 152);

    // No radius: the picture as it was; no saturation: its greys.
    EXPECT_EQ(BlurredBackgroundView::blurred(step, 0, 1), step);
    const QColor grey = BlurredBackgroundView::blurred(flat, 0, 0).pixelColor(5, 5);
    EXPECT_EQ(grey.red(), grey.green());
    EXPECT_EQ(grey.green(), grey.blue());
    EXPECT_NEAR(grey.red(), 0.2126 * 200 + 0.7152 * 100 + 0.0722 * 50, 1);
}
