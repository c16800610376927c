/*
 * Checks ColorExtensions' conversions between colours and hex text, 0–1 component numbers, grey
 * levels, component maps and arrays, and filled images, plus the NSFlatUIColor palette lookups.
 * Most tests loop over tables of input and expected output, and each failure message carries the
 * input. Colours are mostly compared through the six upper-case hex digits hexStringFromColor
 * writes, not component by component.
 */
#include "Extensions/ColorExtensions.h"
#include "Extensions/NSFlatUIColor.h"

#include <gtest/gtest.h>

TEST(ColorExtensions, HexTextReading)
{
    // Each row pairs an input with the digits expected after a read and a write, so the table
    // checks parsing and formatting together.
    struct Row {
        QString text;
        QString written; // empty: no colour
    };
    // Characters such as '#', 'x', '$' and '+' are skipped wherever they sit, but a leading space
    // or '-' makes the read fail. "F00" is read as 0xF00, so red 0x00, green 0x0F and blue 0x00
    // give "000F00".
    const Row rows[] = {
        {"2980B9", "2980B9"},
        {"2980b9", "2980B9"},
        {"##2980b9", "2980B9"},
        {"29#80#B9", "2980B9"},
        {"FF0000", "FF0000"},
        {"#ff0000", "FF0000"},
        {"ff0000xyz", "FF0000"},
        {"0xFF0000", "FF0000"},
        {"0XFF0000", "FF0000"},
        {"$FF0000", "FF0000"},    // currency symbol skipped
        {"+=<>^|~FF0000", "FF0000"},
        {"F00", "000F00"},        // no three-digit shorthand
        {"FF0000FF", "0000FF"},   // low 24 bits kept
        {"1FFFFFFFFFF", "FFFFFF"}, // past 32 bits the number saturates
        {" FF0000", ""},          // whitespace is not skipped
        {"", ""},
        {"xyz", ""},
        {"-FF0000", ""},
    };
    for (const Row& row : rows) {
        const QColor color = ColorExtensions::colorWithHexString(row.text);
        if (row.written.isEmpty()) {
            EXPECT_FALSE(color.isValid()) << row.text.toStdString();
            continue;
        }
        // ASSERT stops here because an invalid colour is written as "000000", which would hide the
        // real failure.
        ASSERT_TRUE(color.isValid()) << row.text.toStdString();
        EXPECT_EQ(ColorExtensions::hexStringFromColor(color), row.written) << row.text.toStdString();
        // Parsed colours are opaque; even eight digits set no alpha.
        EXPECT_EQ(color.alphaF(), 1.0f);
    }
    // No text at all is black.
    EXPECT_EQ(ColorExtensions::hexStringFromColor(ColorExtensions::colorWithHexString(QString())), "000000");
    // A null QString reads as a valid colour, while the "" row above expects an invalid one.
    EXPECT_TRUE(ColorExtensions::colorWithHexString(QString()).isValid());

    // 0x29, 0x80 and 0xB9 are 41, 128 and 185, so red() must report each of them divided by 255.
    const QColor belize = ColorExtensions::colorWithHexString("2980B9");
    double r = 0, g = 0, b = 0, a = 0;
    ASSERT_TRUE(ColorExtensions::red(belize, &r, &g, &b, &a));
    EXPECT_NEAR(r, 41 / 255.0, 1e-6);
    EXPECT_NEAR(g, 128 / 255.0, 1e-6);
    EXPECT_NEAR(b, 185 / 255.0, 1e-6);
    EXPECT_EQ(a, 1.0);
}

TEST(ColorExtensions, EverySixDigitTextRoundTrips)
{
    // The step 0x10101 * 3 + 7 = 197386 samples 85 values, from 0 to 16580424, and varies all
    // three bytes.
    for (int value = 0; value < 0x1000000; value += 0x10101 * 3 + 7) {
        const QString text = QString::asprintf("%06X", value);
        // Lower-case input must come back as upper-case %06X text.
        EXPECT_EQ(ColorExtensions::hexStringFromColor(ColorExtensions::colorWithHexString(text.toLower())), text);
    }
}

TEST(ColorExtensions, NumberFormClampsAndRounds)
{
    struct Row {
        QColor color;
        quint32 rgb;
    };
    // Components are scaled by 255, clamped and rounded: 0.5 gives 127.5, which is written as
    // 0x80. Grey levels step by 16, so level 15 is 240 (0xF0) and level 10 is 160 (0xA0).
    const Row rows[] = {
        {ColorExtensions::colorWithRed(0.5, 0, 1, 1), 0x8000FF},     // 127.5 rounds up
        {ColorExtensions::colorWithRed(-0.2, 1.3, 0.25, 1), 0x00FF40}, // clamped; 63.75 rounds to 64
        {ColorExtensions::grayColorWithComponent(1), 0xFFFFFF},
        {ColorExtensions::grayColorWithLevel(15), 0xF0F0F0},
        {ColorExtensions::grayColorWithLevel(10), 0xA0A0A0},
        {ColorExtensions::grayColorWithLevel(0), 0x000000},
        {QColor(), 0},
        {QColor::fromCmykF(0, 1, 1, 0), 0}, // not an RGB colour
    };
    for (const Row& row : rows)
        EXPECT_EQ(ColorExtensions::rgbHex(row.color), row.rgb) << ColorExtensions::hexStringFromColor(row.color).toStdString();
    EXPECT_EQ(ColorExtensions::hexStringFromColor(QColor()), "000000");

    // Grey levels are not clamped.
    EXPECT_GT(ColorExtensions::grayColorWithLevel(16).redF(), 1.0f);
    EXPECT_LT(ColorExtensions::grayColorWithLevel(-1).redF(), 0.0f);
}

TEST(ColorExtensions, ComponentsOfOtherModels)
{
    const QColor cmyk = QColor::fromCmykF(0.1f, 0.2f, 0.3f, 0.4f);
    double r = -7;
    // colorSpaceModel gives 2 for CMYK and 1 for RGB. red() refuses a non-RGB colour and leaves
    // its outputs as they were.
    EXPECT_EQ(ColorExtensions::colorSpaceModel(cmyk), 2);
    EXPECT_FALSE(ColorExtensions::red(cmyk, &r, nullptr, nullptr, nullptr));
    EXPECT_EQ(r, -7); // untouched
    EXPECT_TRUE(ColorExtensions::arrayFromRGBAComponents(cmyk).isEmpty());
    EXPECT_TRUE(ColorExtensions::dictionary(QColor()).isEmpty());
    EXPECT_EQ(ColorExtensions::colorSpaceModel(ColorExtensions::colorWithRed(0.1, 0.2, 0.3, 1)), 1);
    // Unreadable components count as 0 when modified.
    EXPECT_EQ(ColorExtensions::hexStringFromColor(ColorExtensions::modifyColor(cmyk, 51, 102, 255, 255)), "3366FF");
}

TEST(ColorExtensions, DictionaryArrayAndModify)
{
    const QColor color = ColorExtensions::colorWithRed(0.25, 0.5, 0.75, 0.5);
    const QVariantMap map = ColorExtensions::dictionary(color);
    // Components are stored as floats under one key per channel.
    EXPECT_EQ(map.value("Red").typeId(), QMetaType::Float);
    EXPECT_NEAR(map.value("Green").toFloat(), 0.5f, 1e-4); // colours keep 16 bits a component
    // The round trip is compared by hex text, and alpha within 1e-4, because the components don't
    // come back bit for bit.
    const QColor back = ColorExtensions::colorWithDictionary(map);
    EXPECT_EQ(ColorExtensions::hexStringFromColor(back), ColorExtensions::hexStringFromColor(color));
    EXPECT_NEAR(back.alphaF(), 0.5, 1e-4);
    // Missing keys read 0: transparent black.
    EXPECT_EQ(ColorExtensions::colorWithDictionary({{"Red", 1.0}}).alphaF(), 0.0f);
    EXPECT_EQ(ColorExtensions::arrayFromRGBAComponents(color).size(), 4);

    // 0x34, 0x98 and 0xDB are 52, 152 and 219, and each is lowered by 20. A zero alpha delta keeps
    // the colour opaque.
    const QColor darker = ColorExtensions::modifyColor(ColorExtensions::colorWithHexString("3498DB"), -20, -20, -20, 0);
    EXPECT_NEAR(darker.redF(), (52 - 20) / 255.0, 1e-4);
    EXPECT_NEAR(darker.greenF(), (152 - 20) / 255.0, 1e-4);
    EXPECT_NEAR(darker.blueF(), (219 - 20) / 255.0, 1e-4);
    EXPECT_EQ(darker.alphaF(), 1.0f);
    // Not clamped.
    EXPECT_LT(ColorExtensions::modifyColor(ColorExtensions::colorWithHexString("000000"), -10, 0, 0, 0).redF(), 0.0f);
}

TEST(ColorExtensions, FilledImageCopiesTheColour)
{
    // Only the rectangle's width and height matter; the origin 7, 9 plays no part in the size.
    const Image image = ColorExtensions::imageWithBounds(QColor(255, 0, 0, 128), QRectF(7, 9, 12, 6));
    EXPECT_EQ(image.size(), QSizeF(12, 6));
    EXPECT_EQ(image.pixelSize(), QSize(12, 6));
    for (QPoint p : {QPoint(0, 0), QPoint(11, 5), QPoint(6, 3)}) {
        const QColor pixel = image.pixels().pixelColor(p);
        EXPECT_EQ(pixel.alpha(), 128);
        EXPECT_EQ(pixel.red(), 255);
    }
}

TEST(NSFlatUIColor, PaletteOrderAndTypes)
{
    const char* byType[20] = {"1ABC9C", "16A085", "2ECC71", "27AE60", "3498DB", "2980B9", "9B59B6",
                              "8E56AD", "34495E", "2C3E50", "F1C40F", "F39C12", "E67E22", "D35400",
                              "E74C3C", "C0392B", "ECF0F1", "BDC3C7", "95A5A6", "7F8C8D"};
    for (int type = 0; type < 20; ++type) {
        EXPECT_EQ(ColorExtensions::hexStringFromColor(NSFlatUIColor::colorWithFlatUIColorType(type)), byType[type]) << type;
        EXPECT_EQ(ColorExtensions::hexStringFromColor(NSFlatUIColor::flatColorAtIndex(type + 40)), byType[type]) << type;
    }
    // Type 25 gives the colour of type 5, since 25 % 20 is 5.
    EXPECT_EQ(ColorExtensions::hexStringFromColor(NSFlatUIColor::colorWithFlatUIColorType(25)), "2980B9");
    EXPECT_EQ(NSFlatUIColor::colorWithFlatUIColorType(8), NSFlatUIColor::wetAsphaltColor());
    EXPECT_EQ(NSFlatUIColor::colorWithFlatUIColorType(19), NSFlatUIColor::asbestosColor());
    EXPECT_EQ(ColorExtensions::hexStringFromColor(NSFlatUIColor::belizeHoleColor()), "2980B9");
    // C++ remainders keep the sign: -1 % 20 is -1 and -23 % 20 is -3, and both give invalid
    // colours, while -20 % 20 is 0 and gives a valid one.
    EXPECT_FALSE(NSFlatUIColor::colorWithFlatUIColorType(-1).isValid());
    EXPECT_FALSE(NSFlatUIColor::colorWithFlatUIColorType(-20 - 3).isValid());
    EXPECT_TRUE(NSFlatUIColor::colorWithFlatUIColorType(-20).isValid()); // remainder 0
}
