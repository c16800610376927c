#include "App/OneCustomTheme.h"
#include "Canvas/CanvasClasses.h"
#include "Canvas/WidgetItemFixture.h"
#include "Widgets/iOSLabel.h"
#include "Widgets/iOSLabelView.h"
#include "support/IntegerValue.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<iOSLabel> label(QVariantMap item)
{
    item.insert("Type", "Label");
    auto made = canvasClasses().create("iOSLabel", item);
    return std::unique_ptr<iOSLabel>(dynamic_cast<iOSLabel*>(made.release()));
}

// The box of the text's dark pixels; empty when nothing dark is drawn.
QRect labelInk(View* view)
{
    const QImage image = view->snapshot().pixels();
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 100 && qAlpha(image.pixel(x, y)) > 200)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

} // namespace

TEST(Label, KeysReadAndWrittenBack)
{
    auto empty = label({});
    EXPECT_EQ(empty->frame(), QRectF(0, 0, 60, 30));
    const QVariantMap written = empty->dictionary();
    EXPECT_EQ(written.value("Type"), QVariant("Label"));
    EXPECT_EQ(written.value("FontSize"), integer(11));
    EXPECT_EQ(written.value("NbLines"), integer(1));
    EXPECT_EQ(written.value("FontBold"), integer(0));
    EXPECT_EQ(written.value("Alignment"), integer(0));
    for (const char* key : {"TextColor", "BackgroundColor", "Title", "FontName"})
        EXPECT_FALSE(written.contains(key)) << key;

    struct Row {
        const char* name;
        QVariantMap item;
        QVariantMap expected;
    };
    const Row rows[] = {
        {"bold", {{"FontBold", integer(1)}}, {{"FontBold", integer(1)}}},
        {"only the lowest byte is the flag", {{"FontBold", integer(256)}}, {{"FontBold", integer(0)}}},
        {"257 is on", {{"FontBold", integer(257)}}, {{"FontBold", integer(1)}}},
        {"no line count", {{"NbLines", integer(0)}}, {{"NbLines", integer(1)}}},
        {"lines", {{"NbLines", integer(3)}}, {{"NbLines", integer(3)}}},
        {"colours", {{"TextColor", "ff0000"}, {"BackgroundColor", "00FF00"}}, {{"TextColor", "FF0000"}, {"BackgroundColor", "00FF00"}}},
        {"size and mask", {{"FontSize", integer(0)}, {"AutoresizingMask", integer(7)}, {"FrameSizeHeight", integer(21)}},
         {{"FontSize", integer(0)}, {"AutoresizingMask", integer(7)}, {"FrameSizeWidth", integer(60)}, {"FrameSizeHeight", integer(21)}}},
        {"title as given", {{"Title", "One\\nTwo"}, {"FontName", "Nowhere Sans"}}, {{"Title", "One\\nTwo"}, {"FontName", "Nowhere Sans"}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const QVariantMap dictionary = label(r.item)->dictionary();
        for (auto it = r.expected.cbegin(); it != r.expected.cend(); ++it)
            EXPECT_EQ(dictionary.value(it.key()), it.value()) << it.key().toStdString();
    }
}

TEST(Label, SetSettingsTakesOnlyTheKeysPresent)
{
    auto text = label({{"Title", "Old"}, {"FontSize", integer(20)}, {"TextColor", "FF0000"}, {"Alignment", integer(2)}});
    text->setSettings({{"Title", "New"}, {"NbLines", integer(0)}});
    const QVariantMap settings = text->settings();
    const QVariantMap expected = {{"Title", "New"}, {"FontSize", integer(20)}, {"TextColor", "FF0000"},
                                  {"Alignment", integer(2)}, {"NbLines", integer(1)}, {"FontBold", integer(0)}};
    EXPECT_EQ(settings, expected);
    EXPECT_EQ(text->labelView()->title(), "New"); // refreshed
}

TEST(Label, DrawsTheBlockWhereTheAlignmentSays)
{
    struct Row {
        qint64 alignment;
        int expectedX; // where the block's box must touch
        const char* edge;
    };
    const Row rows[] = {{0, 0, "left"}, {1, 100, "centre"}, {2, 199, "right"}, {7, 199, "right"}, {-1, 199, "right"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.alignment);
        auto text = label(sized(200, 40, {{"Title", "Hello"}, {"FontSize", integer(17)}, {"BackgroundColor", "FFFF00"},
                                          {"Alignment", integer(r.alignment)}}));
        EXPECT_EQ(text->view()->snapshot().pixels().pixelColor(199, 0), QColor(255, 255, 0)); // the ground
        const QRect ink = labelInk(text->view());
        ASSERT_FALSE(ink.isEmpty());
        const int x = r.edge == std::string("left") ? ink.left() : r.edge == std::string("right") ? ink.right() : ink.center().x();
        EXPECT_NEAR(x, r.expectedX, 4) << r.edge;
        EXPECT_NEAR(ink.center().y(), 20, 3); // centred vertically
    }
}

TEST(Label, BackslashNBreaksTheLineOnlyWhenDrawn)
{
    auto one = label(sized(200, 80, {{"Title", "Top Bottom"}, {"FontSize", integer(17)}}));
    auto two = label(sized(200, 80, {{"Title", "Top\\nBottom"}, {"FontSize", integer(17)}}));
    const QRect oneInk = labelInk(one->view());
    const QRect twoInk = labelInk(two->view());
    EXPECT_GT(twoInk.height(), oneInk.height() + 10);
    EXPECT_LT(twoInk.width(), oneInk.width());
    EXPECT_NEAR(twoInk.center().y(), 40, 3);
    EXPECT_EQ(two->labelView()->title(), "Top\nBottom");
    EXPECT_EQ(two->title(), "Top\\nBottom");
    EXPECT_EQ(two->dictionary().value("Title"), QVariant("Top\\nBottom"));

    // Without a title only the ground is drawn.
    auto bare = label(sized(100, 30, {{"BackgroundColor", "FFFFFF"}}));
    EXPECT_TRUE(labelInk(bare->view()).isEmpty());
}

TEST(Label, UnknownFontFallsBack)
{
    auto text = label(sized(200, 40, {{"Title", "Hello"}, {"FontName", "Nowhere Sans"}, {"FontSize", integer(30)},
                                      {"FontBold", integer(1)}}));
    const QFont font = text->labelView()->textFont();
    const QFont fallback = OneCustomTheme::defaultFontWithSize(12);
    EXPECT_EQ(font.family(), fallback.family());
    EXPECT_EQ(font.pixelSize(), 12);
    EXPECT_FALSE(font.bold());
    EXPECT_FALSE(labelInk(text->view()).isEmpty());

    auto system = label(sized(200, 40, {{"Title", "Hello"}, {"FontSize", integer(30)}, {"FontBold", integer(1)}}));
    EXPECT_EQ(system->labelView()->textFont().pixelSize(), 30);
    EXPECT_TRUE(system->labelView()->textFont().bold());
}
