/*
 * Table-driven tests fix the exact output of the StringExtensions text helpers: unique IDs,
 * joining, durations, byte sizes, prices in hundredths, version texts, fixed-width lines, URL
 * cleaning and completion, query escaping and a hash. Each row pairs an input with its expected
 * result, including empty or malformed text, integer limits and single-precision rounding.
 * nullMarker is a value holding a null pointer, which joining skips and the validity check
 * rejects. QtPrinters makes failing QString comparisons print as quoted text.
 */
#include "Extensions/StringExtensions.h"
#include "QtPrinters.h"

#include <QFont>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <limits>

namespace {

// A QVariant holding nullptr, which is distinct from an empty QVariant; the helpers must treat
// both as no value.
const QVariant nullMarker = QVariant::fromValue(nullptr);

} // namespace

TEST(StringExtensions, UniqueIDIsANewUpperCaseUUIDEachTime)
{
    // Eight, four, four, four and twelve hex digits, upper case only.
    const QRegularExpression form(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    const QString first = StringExtensions::stringUniqueID();
    EXPECT_TRUE(form.match(first).hasMatch()) << first.toStdString();
    // Two calls must give different IDs.
    EXPECT_NE(first, StringExtensions::stringUniqueID());
}

TEST(StringExtensions, ValueIsValidOnlyForNonEmptyTexts)
{
    EXPECT_FALSE(StringExtensions::valueIsValid(QVariant()));
    EXPECT_FALSE(StringExtensions::valueIsValid(nullMarker));
    EXPECT_FALSE(StringExtensions::valueIsValid(QVariant(QString())));
    // A number is not a text, so 5 is invalid.
    EXPECT_FALSE(StringExtensions::valueIsValid(QVariant(5)));
    EXPECT_TRUE(StringExtensions::valueIsValid(QVariant(QStringLiteral("a"))));
    EXPECT_FALSE(StringExtensions::valueIsValid(QString()));
    // Only emptiness is checked, so a single space counts as valid.
    EXPECT_TRUE(StringExtensions::valueIsValid(QStringLiteral(" ")));
}

TEST(StringExtensions, JoiningSkipsNullMarkersAndDropsTheLastCodeUnit)
{
    const QVariantList withNull = {QStringLiteral("a"), nullMarker, QStringLiteral("b")};
    // The null marker is skipped entirely, leaving no doubled separator.
    EXPECT_EQ(StringExtensions::stringWithComponents(withNull, QStringLiteral(",")), QStringLiteral("a,b"));
    EXPECT_EQ(StringExtensions::stringWithComponents({}, QStringLiteral(",")), QString());
    // Without any text, the join yields a null QString.
    EXPECT_EQ(StringExtensions::stringWithComponents({nullMarker}, QStringLiteral(",")), QString());
    // Only one code unit goes, so a longer separator keeps its first part.
    EXPECT_EQ(StringExtensions::stringWithComponents({QStringLiteral("a"), QStringLiteral("b")}, QStringLiteral(", ")),
              QStringLiteral("a, b,"));
}

TEST(StringExtensions, DurationsAndSmallFormats)
{
    const struct {
        int minutes;
        const char* text;
    } minuteRows[] = {{45, "45 minutes"}, {1, "1 minutes"}, {0, "0 minutes"},
                      {60, "1h"},         {120, "2h"},      {125, "2h 05mn"}};
    // Below an hour the text is plain minutes, with no singular form. Whole hours drop the
    // minutes. Otherwise the minutes are padded to two digits, so 125 becomes 2h 05mn.
    for (const auto& row : minuteRows)
        EXPECT_EQ(StringExtensions::timeStringWithMinutes(row.minutes), QLatin1String(row.text)) << row.minutes;

    EXPECT_EQ(StringExtensions::timeStringWithSeconds(125), QStringLiteral("2:05"));
    EXPECT_EQ(StringExtensions::timeStringWithSeconds(59), QStringLiteral("0:59"));
    // Minutes are never folded into hours, so 3600 seconds is 60:00.
    EXPECT_EQ(StringExtensions::timeStringWithSeconds(3600), QStringLiteral("60:00"));

    // The suffix _256.png is appended to the name exactly as given.
    EXPECT_EQ(StringExtensions::hugeImageNameWithName(QStringLiteral("UUID-ModuleNewsRSS_1")),
              QStringLiteral("UUID-ModuleNewsRSS_1_256.png"));
}

TEST(StringExtensions, ByteSizesInBinaryUnitsWithSinglePrecisionQuotients)
{
    // Units step by 1024. round asks for a whole number, otherwise two decimals are shown, and
    // plain bytes never get decimals; 1536 / 1024 = 1.5 shows as 1 KB when rounded and 1.50 KB
    // otherwise.
    const struct {
        quint32 size;
        bool round;
        const char* text;
    } rows[] = {
        {1536, true, "1 KB"},
        {1536, false, "1.50 KB"},
        {1048576, true, "1 MB"},
        {1048576, false, "1.00 MB"},
        {500, false, "500 Bytes"},
        {1, false, "1 Bytes"},
        {0, true, "0 Bytes"},
        {1023, true, "1023 Bytes"},
        {1024, false, "1.00 KB"},
        {1073741824u - 1, true, "1 GB"}, // the float quotient rounds up to 1
        {1073741824u - 1, false, "1.00 GB"},
        {1048576u - 1, true, "1023 KB"}, // exact in single precision: below 1 MB
        {3221225472u, false, "3.00 GB"},
        {4294967295u, true, "4 GB"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(StringExtensions::humanValueSize(row.size, row.round), QLatin1String(row.text)) << row.size << " " << row.round;
}

TEST(StringExtensions, PricesToText)
{
    // A price is an int in hundredths; its text is the units, a point and exactly two digits, and
    // convertToPrice reads each text back to the same number.
    const struct {
        int price;
        const char* text;
    } rows[] = {{1200, "12.00"}, {1201, "12.01"}, {1210, "12.10"}, {1999, "19.99"},
                {105, "1.05"},   {50, "0.50"},    {5, "0.05"},     {0, "0.00"},
                {std::numeric_limits<int>::max(), "21474836.47"}};
    // The largest int, 2147483647, prints as 21474836.47 and reads back without overflow.
    for (const auto& row : rows) {
        EXPECT_EQ(StringExtensions::stringWithPrice(row.price), QLatin1String(row.text)) << row.price;
        EXPECT_EQ(StringExtensions::convertToPrice(QLatin1String(row.text)), row.price) << row.text;
    }
}

TEST(StringExtensions, PricesFromText)
{
    // A comma or a point ends the units. One character after it is tenths and two are hundredths,
    // so 1.5 is 150 but 7,5€ is 705; more are cut, so 1.999 is 199. Leading spaces are skipped,
    // and text with no leading digit gives 0.
    const struct {
        const char* text;
        int price;
    } rows[] = {
        {"19,99", 1999}, {"19.99", 1999}, {"1.5", 150},   {"1.05", 105},   {"12", 1200},
        {"12.", 1200},   {"1.999", 199},  {"abc", 0},     {"", 0},         {"0,5", 50},
        {"0,05", 5},     {" 3", 300},     {"3.x", 300},   {"1.234,56", 156}, // a comma wins over a point
        {"1,2,3", 120},  {"-", 0},        {"7,5€", 705}, // two characters after the comma are hundredths
    };
    for (const auto& row : rows)
        EXPECT_EQ(StringExtensions::convertToPrice(QString::fromUtf8(row.text)), row.price) << row.text;
}

TEST(StringExtensions, PriceRoundTripsForEveryNonNegativePrice)
{
    // Every seventh value from 0 to 99999 must survive a round trip through text; ASSERT stops at
    // the first failure.
    for (int price = 0; price < 100000; price += 7)
        ASSERT_EQ(StringExtensions::convertToPrice(StringExtensions::stringWithPrice(price)), price);
}

TEST(StringExtensions, LeadingInteger)
{
    // Leading whitespace and one sign are skipped, and digits are read up to the first other
    // character. Values beyond the int range clamp to its limits, and a space between the sign and
    // the digits gives 0.
    const struct {
        const char* text;
        int value;
    } rows[] = {
        {"42", 42},   {"  42abc", 42}, {"-7", -7},  {"+3", 3},   {"abc", 0},
        {"", 0},      {"- 3", 0},      {"\t\n5", 5}, {"99999999999", std::numeric_limits<int>::max()},
        {"-99999999999", std::numeric_limits<int>::min()},
    };
    for (const auto& row : rows)
        EXPECT_EQ(StringExtensions::leadingInteger(QString::fromUtf8(row.text)), row.value) << row.text;
}

TEST(StringExtensions, FixedWidthLines)
{
    // The gap fills the width with 12 - 5 - 4 = 3 spaces; when the texts already exceed the width,
    // they are joined with no space.
    EXPECT_EQ(StringExtensions::stringLine(QStringLiteral("Total"), QStringLiteral("9.99"), 12), QStringLiteral("Total   9.99"));
    EXPECT_EQ(StringExtensions::stringLine(QStringLiteral("Total"), QStringLiteral("9.99"), 5), QStringLiteral("Total9.99"));
    // The two-argument form repeats the text count times; a zero or negative count gives a null
    // QString.
    EXPECT_EQ(StringExtensions::stringLine(QStringLiteral("-"), 3), QStringLiteral("---"));
    EXPECT_EQ(StringExtensions::stringLine(QStringLiteral("-"), 0), QString());
    EXPECT_EQ(StringExtensions::stringLine(QStringLiteral("-"), -2), QString());
    // Centring pads only on the left, with (8 - 3) / 2 = 2 spaces; a width below the text's length
    // adds nothing.
    EXPECT_EQ(StringExtensions::stringLineCenteredWithSize(QStringLiteral("abc"), 8), QStringLiteral("  abc"));
    EXPECT_EQ(StringExtensions::stringLineCenteredWithSize(QStringLiteral("abc"), 2), QStringLiteral("abc"));
    // Lengths are UTF-16 code units: "é" is one, an emoji two.
    EXPECT_EQ(StringExtensions::stringLineCenteredWithSize(QString::fromUtf8("\xF0\x9F\x98\x80"), 6), QStringLiteral("  ") +
              QString::fromUtf8("\xF0\x9F\x98\x80"));
}

TEST(StringExtensions, VersionRaise)
{
    // The third part is raised by one and missing parts become 0; each part is read as its leading
    // integer, so 2.0b1.3 becomes 2.0.4. More than three parts starts over at 0.0.1.
    const struct {
        const char* version;
        const char* raised;
    } rows[] = {{"1.2.3", "1.2.4"}, {"1.2", "1.2.1"}, {"7", "7.0.1"},       {"", "0.0.1"},
                {"1.2.3.4", "0.0.1"}, {"1.9.9", "1.9.10"}, {"2.0b1.3", "2.0.4"}};
    for (const auto& row : rows)
        EXPECT_EQ(StringExtensions::updateVersion(QLatin1String(row.version)), QLatin1String(row.raised)) << row.version;
}

TEST(StringExtensions, VersionParts)
{
    // The parts are major, minor and patch, then a flag for the b marker and the number after it,
    // with missing parts set to 0; anything after that number, such as .9 in 2.1b3.9, is ignored.
    const struct {
        const char* version;
        QList<int> parts;
    } rows[] = {
        {"2.1", {2, 1, 0, 0, 0}},     {"2.1.4", {2, 1, 4, 0, 0}}, {"2.1b3", {2, 1, 0, 1, 3}},
        {"2.1.4b2", {2, 1, 4, 1, 2}}, {"2", {2, 0, 0, 0, 0}},     {"2.1b3.9", {2, 1, 0, 1, 3}},
        {"", {0, 0, 0, 0, 0}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(StringExtensions::versionParts(QLatin1String(row.version)), row.parts) << row.version;
}

TEST(StringExtensions, VersionCompareGivesMinusOneWhenTheReceiverIsNewer)
{
    // A version without b is newer than its own b versions, so 2.0 against 2.0b5 gives -1; parts
    // compare as numbers, so 10.0 beats 9.9, and a missing patch equals 0.
    const struct {
        const char* version;
        const char* other;
        qint64 result;
    } rows[] = {
        {"2.0", "2.0", 0},     {"2.1", "2.0", -1},     {"2.0", "2.1", 1},     {"2.0", "2.0b5", -1},
        {"2.0b5", "2.0", 1},   {"2.0b5", "2.0b6", 1},  {"2.0b6", "2.0b5", -1}, {"3", "2.9.9", -1},
        {"2.0.1", "2.0", -1},  {"2.0", "2.0.0", 0},    {"10.0", "9.9", -1},
    };
    for (const auto& row : rows)
        EXPECT_EQ(StringExtensions::compareVersion(QLatin1String(row.version), QLatin1String(row.other)), row.result)
            << row.version << " vs " << row.other;
}

TEST(StringExtensions, ReduceToSizeKeepsTheLongestPrefixThatFits)
{
    QFont font;
    font.setPixelSize(14);
    const QFontMetricsF metrics(font);
    const QString title = QStringLiteral("A rather long module title");
    // full is the title's width rounded up, so the whole title fits at that limit.
    const int full = int(std::ceil(metrics.horizontalAdvance(title)));
    EXPECT_EQ(StringExtensions::reduceToSize(title, full, font), title);

    const int limit = full / 2;
    const QString cut = StringExtensions::reduceToSize(title, limit, font);
    ASSERT_FALSE(cut.isEmpty());
    EXPECT_TRUE(title.startsWith(cut));
    EXPECT_LE(metrics.horizontalAdvance(cut), limit);
    // One more character would exceed the limit, so the prefix is the longest that fits.
    EXPECT_GT(metrics.horizontalAdvance(title.left(cut.size() + 1)), limit);

    // A negative width gives an empty result.
    EXPECT_EQ(StringExtensions::reduceToSize(title, -5, font), QString());
}

TEST(StringExtensions, ContainsStringLowersOnlyTheReceiver)
{
    // Only the receiver is lowered, so a part with upper-case letters, such as Ell, never matches;
    // an empty part is never contained.
    const struct {
        const char* text;
        const char* part;
        bool contained;
    } rows[] = {
        {"Hello", "ell", true}, {"Hello", "Ell", false}, {"Hello", "hello", true},
        {"HELLO", "ell", true}, {"Hello", "", false},    {"", "a", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(StringExtensions::containsString(QLatin1String(row.text), QLatin1String(row.part)), row.contained)
            << row.text << " / " << row.part;
}

TEST(StringExtensions, CleanURLEscapesExactlyOnce)
{
    // Reserved marks and existing reserved escapes stay as written, including lower-case %2c.
    // Spaces, unsafe marks and non-ASCII text are escaped, and escaped non-ASCII bytes come back
    // in upper case. %41 is decoded to A. A lone %, bad hex digits, a short escape or bytes that
    // are not UTF-8 give no result, and empty text gives a null QString.
    const struct {
        const char* url;
        std::optional<QString> cleaned;
    } rows[] = {
        {"a%20b c", QStringLiteral("a%20b%20c")},
        {"a b c", QStringLiteral("a%20b%20c")},
        {"http://x.com/p?a=1&b=2", QStringLiteral("http://x.com/p?a=1&b=2")},
        {"http://x.com/a b/c.jpg", QStringLiteral("http://x.com/a%20b/c.jpg")},
        {"!$&'()*+,-./:;=?@_~", QStringLiteral("!$&'()*+,-./:;=?@_~")},
        {"#[]{}|\\^`\"<>", QStringLiteral("%23%5B%5D%7B%7D%7C%5C%5E%60%22%3C%3E")},
        {"100%25", QStringLiteral("100%25")},
        {"http://x.com/s?q=a%26b&n=1", QStringLiteral("http://x.com/s?q=a%26b&n=1")},
        {"a%2Fb%3Dc%3Fd%2Be%23f%40g%2c", QStringLiteral("a%2Fb%3Dc%3Fd%2Be%23f%40g%2c")},
        {"a%41%20%26 b", QStringLiteral("aA%20%26%20b")},
        {"caf\xC3\xA9", QStringLiteral("caf%C3%A9")},
        {"caf%c3%a9", QStringLiteral("caf%C3%A9")},
        {"http://x.com/50%", std::nullopt},
        {"%zz", std::nullopt},
        {"%4", std::nullopt},
        {"%FF", std::nullopt},
        {"", QString()},
    };
    for (const auto& row : rows)
        EXPECT_EQ(StringExtensions::cleanURL(QString::fromUtf8(row.url)), row.cleaned) << row.url;
}

TEST(StringExtensions, ConvertURLCompletesOnlyAddressesWithoutAScheme)
{
    const struct {
        const char* url;
        std::optional<QString> converted;
    } rows[] = {
        {"http://a.com/feed", QStringLiteral("http://a.com/feed")},
        {"https://a.com/feed", QStringLiteral("https://a.com/feed")},
        {"a.com/feed", QStringLiteral("http://a.com/feed")},
        {"htp://a.com", QStringLiteral("htp://a.com")},
        {"htpp://a.com", QStringLiteral("htpp://a.com")},
        {"ftp://a.com", std::nullopt},
        {"feed://a.com", std::nullopt},
        {"HTTP://a.com", std::nullopt},
        {" a.com", std::nullopt},
        {" http://a.com", QStringLiteral(" http://a.com")},
        {"", QStringLiteral("http://")},
        {"   ", QStringLiteral("http://   ")},
        {"://a.com", QStringLiteral("http://://a.com")},
        // A scheme that lost its "//" or its ":" is no address to complete.
        {"http//host/feed.xml", std::nullopt},
        {"htp:/bad address", std::nullopt},
        {"https:/a.com/feed", std::nullopt},
        {"http:a.com", std::nullopt},
        {"localhost:8080/feed.xml", QStringLiteral("http://localhost:8080/feed.xml")},
        {"a.com//feed", QStringLiteral("http://a.com//feed")},
    };
    for (const auto& row : rows)
        EXPECT_EQ(StringExtensions::convertURL(QString::fromUtf8(row.url)), row.converted) << '"' << row.url << '"';
}

TEST(StringExtensions, QueryValueEncodingKeepsOnlyLettersDigitsAndFiveMarks)
{
    // Letters, digits and - . _ [ ] stay as they are; every other character, ~ and space included,
    // is percent-escaped from its UTF-8 bytes.
    EXPECT_EQ(StringExtensions::URLEncodedStringValue(QStringLiteral("aZ09-._[]")), QStringLiteral("aZ09-._[]"));
    EXPECT_EQ(StringExtensions::URLEncodedStringValue(QStringLiteral(":/?&=;+!@#$()~',* ")),
              QStringLiteral("%3A%2F%3F%26%3D%3B%2B%21%40%23%24%28%29%7E%27%2C%2A%20"));
    EXPECT_EQ(StringExtensions::URLEncodedStringValue(QString::fromUtf8("\xC3\xA9%")), QStringLiteral("%C3%A9%25"));
    // A lone surrogate cannot be encoded, so it comes back unchanged.
    const QString loneSurrogate(QChar(0xD800));
    EXPECT_EQ(StringExtensions::URLEncodedStringValue(loneSurrogate), loneSurrogate);
}

TEST(StringExtensions, QueryValueDecodingKeepsBracketAndDotEscapes)
{
    // Escapes of [, ] and . stay escaped in either case, + is not turned into a space, and
    // malformed or non-UTF-8 input returns the text unchanged.
    const struct {
        const char* text;
        const char* decoded;
    } rows[] = {
        {"a%20b", "a b"},
        {"%5B%5d%2E%2e", "%5B%5d%2E%2e"},
        {"%C3%A9", "\xC3\xA9"},
        {"a+b", "a+b"},
        {"%zz", "%zz"},     // malformed: the text itself
        {"a%20%FF", "a%20%FF"}, // not UTF-8: the text itself
        {"%2", "%2"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(StringExtensions::URLDecodedStringValue(QString::fromUtf8(row.text)), QString::fromUtf8(row.decoded)) << row.text;
    // Encoding and then decoding gives back text holding a space, & and =.
    EXPECT_EQ(StringExtensions::URLDecodedStringValue(StringExtensions::URLEncodedStringValue(QStringLiteral("a b&c=d"))), QStringLiteral("a b&c=d"));
}

TEST(StringExtensions, HashStringIsStableDecimalWithTrailingL)
{
    // The hash is decimal digits followed by a lower-case l; it is the same for equal input and
    // different for these two addresses.
    const QString hash = StringExtensions::hashString(QStringLiteral("http://a.com/x.png"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]+l$")).match(hash).hasMatch()) << hash.toStdString();
    EXPECT_EQ(hash, StringExtensions::hashString(QStringLiteral("http://a.com/x.png")));
    EXPECT_NE(hash, StringExtensions::hashString(QStringLiteral("http://a.com/y.png")));
}
