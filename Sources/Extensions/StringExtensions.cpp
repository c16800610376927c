/*
 * Implements the shared text helpers declared in the header: time, size and price formatting,
 * integer, price and version parsing, web address clean-up and percent coding, and HTML decoding,
 * stripping, image source search and rich text export. Private helpers carry the shared work.
 * percentDecode and percentEncode, steered by ASCII lookup tables, underlie cleanURL and the query
 * value pair. leadingInteger and clampToInt keep every parsed number inside int. replacedAll,
 * tagBreaksText, charStyle, blockStyle and runText serve the HTML functions. No state lives
 * between calls apart from function-local static tables and regular expressions built on first
 * use.
 */
#include "Extensions/StringExtensions.h"

#include "Platform/CacheName.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QStringDecoder>
#include <QUuid>
#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

namespace StringExtensions {

namespace {

using AsciiSet = std::array<bool, 128>;

// Builds the lookup table at compile time from every ASCII letter and digit plus each character of
// extra, which must be ASCII because its code indexes the 128 entries.
constexpr AsciiSet asciiSet(const char* extra)
{
    AsciiSet set{};
    for (char c = '0'; c <= '9'; ++c)
        set[size_t(c)] = true;
    for (char c = 'a'; c <= 'z'; ++c)
        set[size_t(c)] = true;
    for (char c = 'A'; c <= 'Z'; ++c)
        set[size_t(c)] = true;
    for (const char* p = extra; *p; ++p)
        set[size_t(*p)] = true;
    return set;
}

// Characters that stay as they are in a cleaned address, with the percent
// sign of the escapes kept from the original address.
constexpr AsciiSet addressSafeKeepingEscapes = asciiSet("!$&'()*+,-./:;=?@_~%");
// Reserved characters (and the percent sign): their escapes mean something
// else than the character itself ("a%26b" is one query value), so they stay.
constexpr char reservedInAddress[] = ":/?#[]@!$&'()*+,;=%";
// Characters that stay as they are in a query value.
constexpr AsciiSet queryValueSafe = asciiSet("-._[]");

// Gives 0 to 15 for one hexadecimal digit in either case, or -1, which percentDecode treats as a
// malformed escape.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Returns true when a high surrogate has no low one after it, or when a low surrogate stands
// alone.
bool hasLoneSurrogate(const QString& text)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate()) {
            if (i + 1 >= n || !text.at(i + 1).isLowSurrogate())
                return true;
            // Skips the low half of a valid pair so that the next pass does not take it for a lone
            // one.
            ++i;
        } else if (c.isLowSurrogate()) {
            return true;
        }
    }
    return false;
}

// Escapes UTF-8 bytes, not UTF-16 units: 'é' is the bytes C3 A9 and so '%C3%A9'. A byte of 128 or
// more is always escaped, whatever the set holds.
QString percentEncode(const QString& text, const AsciiSet& safe)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    const QByteArray bytes = text.toUtf8();
    QString out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 128 && safe[b]) {
            out.append(QChar(b));
        } else {
            out.append(QChar('%'));
            // Writes the high nibble, then the low nibble, in upper case, so byte 0x2F gives
            // '%2F'.
            out.append(QChar(hex[b >> 4]));
            out.append(QChar(hex[b & 15]));
        }
    }
    return out;
}

// Decodes every "%XX" as one byte and reads the bytes as UTF-8. Escapes that
// stand for a character of `keep` are left as written. Nothing when an escape
// is malformed or the bytes are not valid UTF-8.
std::optional<QString> percentDecode(const QString& text, const char* keep = "")
{
    // Without a percent sign the text comes back as it is, with no UTF-8 round trip.
    if (!text.contains(QChar('%')))
        return text;
    // Works on the bytes so that decoded escapes and literal non-ASCII characters join into one
    // sequence before the single UTF-8 decode.
    const QByteArray in = text.toUtf8();
    QByteArray out;
    out.reserve(in.size());
    const qsizetype n = in.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = in[i];
        if (c != '%') {
            out.append(c);
            continue;
        }
        // An escape needs two more bytes after the '%': with n = 3, '%41' passes at i = 0, while a
        // '%4' at the end fails.
        if (i + 2 >= n)
            return std::nullopt;
        const int high = hexValue(in[i + 1]);
        const int low = hexValue(in[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        const char byte = char(high * 16 + low);
        // The zero test is needed because strchr also finds the terminating NUL of keep, which
        // would keep every '%00' as written. A kept escape is copied with its original hex case.
        if (byte != 0 && std::strchr(keep, byte))
            out.append(in.constData() + i, 3);
        else
            out.append(byte);
        // Steps over the two hex digits; the loop's own increment passes the '%'.
        i += 2;
    }
    // Decodes the whole buffer at once; hasError reports invalid UTF-8, such as a lone '%FF'.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = decoder.decode(out);
    if (decoder.hasError())
        return std::nullopt;
    return decoded;
}

// Formats hundredths with two decimals: 1205 splits into whole 12 and cents 5, giving '12.05'. A
// negative price is a sign before its absolute value, so -1999 gives '-19.99'.
QString priceText(qint64 price)
{
    if (price < 0)
        return QStringLiteral("-") + priceText(-price);
    const qint64 whole = price / 100;
    const qint64 cents = price - whole * 100;
    if (cents == 0)
        return QString::asprintf("%lld.00", whole);
    return QString::asprintf("%lld.%02lld", whole, cents);
}

// Saturates instead of wrapping, so an overflow in the parsers gives the nearest limit.
int clampToInt(qint64 value)
{
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

// --- general ---

QString stringUniqueID()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

bool valueIsValid(const QVariant& value)
{
    // Only a QString value counts; a number holding digits is not valid either.
    return value.typeId() == QMetaType::QString && !value.toString().isEmpty();
}

bool valueIsValid(const QString& text)
{
    return !text.isEmpty();
}

void forEachText(const QVariant& value, const std::function<void(const QString&)>& visit)
{
    // Recurses through lists and map values; numbers and every other type are never visited.
    switch (value.typeId()) {
    case QMetaType::QString:
        visit(value.toString());
        break;
    case QMetaType::QVariantList:
        for (const QVariant& item : value.toList())
            forEachText(item, visit);
        break;
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            forEachText(it.value(), visit);
        break;
    }
    default:
        break;
    }
}

QString stringWithComponents(const QVariantList& components, const QString& separatedBy)
{
    QString joined;
    for (const QVariant& entry : components) {
        // A null marker adds neither text nor separator; other values, numbers among them, go
        // through toString.
        if (entry.typeId() == QMetaType::Nullptr)
            continue;
        joined += entry.toString();
        joined += separatedBy;
    }
    // ['a', null, 'b'] with ',' builds 'a,b,' and chops it to 'a,b'; on an empty list chop leaves
    // the empty string.
    joined.chop(1);
    return joined;
}

QString timeStringWithMinutes(int minutes)
{
    // 125 minutes gives 2 hours and a rest of 5, so '2h 05mn'; 120 gives '2h'; 45 gives '45
    // minutes'.
    const int hours = minutes / 60;
    const int rest = minutes - hours * 60;
    if (hours == 0)
        return QString::asprintf("%d minutes", rest);
    if (rest == 0)
        return QString::asprintf("%dh", hours);
    return QString::asprintf("%dh %.2dmn", hours, rest);
}

QString timeStringWithSeconds(int seconds)
{
    // Minutes are never split into hours: 3725 gives '62:05'.
    return QString::asprintf("%d:%.2d", seconds / 60, seconds % 60);
}

QString humanValueSize(quint32 size, bool withRound)
{
    // The quotients are single precision on purpose: one byte short of 1 GB
    // rounds up to 1.0 and is shown as "1 GB".
    struct Unit {
        double divisor;
        const char* name;
    };
    // Units are tried from the largest down, so the first quotient of at least one picks the unit.
    // For 1536 the result is '1.50 KB', or '1 KB' when rounding, since int() truncates.
    static constexpr Unit units[] = {{1073741824.0, "GB"}, {1048576.0, "MB"}, {1024.0, "KB"}};
    for (const Unit& unit : units) {
        const float quotient = float(double(size) / unit.divisor);
        if (quotient >= 1.0f) {
            if (withRound)
                return QString::asprintf("%i %s", int(quotient), unit.name);
            return QString::asprintf("%.2f %s", double(quotient), unit.name);
        }
    }
    return QString::asprintf("%i Bytes", int(size));
}

QString hugeImageNameWithName(const QString& name)
{
    return name + QStringLiteral("_256.png");
}

QString stringWithPrice(int price)
{
    // The int widens to qint64, so negating int's smallest value in priceText does not overflow.
    return priceText(price);
}

namespace {
namespace stringprice {

// The price in hundredths, out of int's range where the text is: the whole
// units stop at int's largest value, which in hundredths is already past it.
qint64 hundredths(const QString& text)
{
    QStringView whole(text);
    QStringView decimals;
    // The comma is searched first. '1.2,3' therefore splits at the comma: its whole part '1.2'
    // reads as 1 and its decimals are '3', giving 130.
    for (const QChar separator : {QChar(','), QChar('.')}) {
        const qsizetype first = text.indexOf(separator);
        if (first < 0)
            continue;
        whole = QStringView(text).left(first);
        decimals = QStringView(text).mid(first + 1);
        // A second separator of the same kind ends the decimals, so '1,2,3' keeps '2'.
        const qsizetype second = decimals.indexOf(separator);
        if (second >= 0)
            decimals = decimals.left(second);
        break;
    }
    const qint64 units = leadingInteger(whole);
    qint64 hundredths = 0;
    // One decimal digit means tenths, so '1.5' gives 150. Otherwise only the first two digits
    // count, so '12,345' gives 1234. No decimals give 0 through leadingInteger.
    if (decimals.size() == 1)
        hundredths = qint64(leadingInteger(decimals)) * 10;
    else
        hundredths = leadingInteger(decimals.left(2));
    // units is at most int's largest value, so multiplying by 100 still fits in qint64.
    return units * 100 + hundredths;
}

}
}

int convertToPrice(const QString& text)
{
    // '30000000' gives 3000000000 hundredths, which clamps to 2147483647.
    return clampToInt(stringprice::hundredths(text));
}

std::optional<int> convertToStorablePrice(const QString& text)
{
    const qint64 price = stringprice::hundredths(text);
    // A value that clamping changes lies outside int and cannot be stored.
    if (price != clampToInt(price))
        return std::nullopt;
    return int(price);
}

QString stringLine(const QString& left, const QString& withRightString, int withSize)
{
    // Computed in qsizetype: 'ab', 'cd' and 6 give a padding of 2, so 'ab  cd'. Texts already too
    // long are never cut.
    const qsizetype padding = qsizetype(withSize) - left.size() - withRightString.size();
    QString line = left;
    if (padding > 0)
        line += QString(padding, QChar(' '));
    return line + withRightString;
}

QString stringLine(const QString& text, int withSize)
{
    // A count of zero or below gives an empty string.
    return withSize > 0 ? text.repeated(withSize) : QString();
}

QString stringLineCenteredWithSize(const QString& text, int withSize)
{
    // Pads on the left only, rounding down: 'ab' in 7 columns gets (7 - 2) / 2 = 2 spaces and no
    // trailing padding.
    const qsizetype padding = (qsizetype(withSize) - text.size()) / 2;
    if (padding <= 0)
        return text;
    return QString(padding, QChar(' ')) + text;
}

int leadingInteger(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    qint64 value = 0;
    for (; i < n && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
        value = value * 10 + (text[i].unicode() - '0');
        // Caps the magnitude at int's largest value plus one, so long digit runs stay within
        // qint64. '-2147483648' still gives int's smallest value exactly, while a positive capped
        // value clamps to int's largest.
        if (value > qint64(std::numeric_limits<int>::max()) + 1)
            value = qint64(std::numeric_limits<int>::max()) + 1; // saturate; clamped below
    }
    return clampToInt(negative ? -value : value);
}

// --- versions ---

QString updateVersion(const QString& version)
{
    // '1.2' splits into ['1', '2']; the fallthrough fills minor and then major, leaving patch 0,
    // so the result is '1.2.1'. Four or more parts give '0.0.1'.
    const QStringList parts = version.split(QChar('.'));
    int major = 0, minor = 0, patch = 0;
    switch (parts.size()) {
    case 3:
        patch = leadingInteger(parts[2]);
        [[fallthrough]];
    case 2:
        minor = leadingInteger(parts[1]);
        [[fallthrough]];
    case 1:
        major = leadingInteger(parts[0]);
        break;
    default: // four numbers or more are not a version we raise
        break;
    }
    return QString::asprintf("%d.%d.%d", major, minor, patch + 1);
}

QList<int> versionParts(const QString& version)
{
    enum { Major, Minor, Patch, Beta, BetaNumber };
    QList<int> result(5, 0);
    const QStringList parts = version.split(QChar('.'));
    // split always gives at least one part, so parts[0] exists even for an empty text.
    result[Major] = leadingInteger(parts[0]);
    const QString second = parts.size() > 1 ? parts[1] : QStringLiteral("0");
    // A 'b' in the second part ends the parse: '2.1b3' gives minor 1, beta 1 and beta number 3,
    // and any third part is ignored.
    if (second.contains(QChar('b'))) {
        const QStringList pieces = second.split(QChar('b'));
        result[Minor] = leadingInteger(pieces[0]);
        result[Beta] = 1;
        // The text holds a 'b', so the split gives at least two pieces.
        result[BetaNumber] = leadingInteger(pieces[1]);
        return result;
    }
    result[Minor] = leadingInteger(second);
    if (parts.size() > 2) {
        const QString& third = parts[2];
        if (third.contains(QChar('b'))) {
            const QStringList pieces = third.split(QChar('b'));
            result[Patch] = leadingInteger(pieces[0]);
            result[Beta] = 1;
            result[BetaNumber] = leadingInteger(pieces[1]);
        } else {
            result[Patch] = leadingInteger(third);
        }
    }
    return result;
}

qint64 compareVersion(const QString& version, const QString& other)
{
    const QList<int> mine = versionParts(version);
    const QList<int> theirs = versionParts(other);
    if (mine == theirs)
        return 0;
    // The first of major, minor and patch that differs decides, so '1.3' against '1.2.9' gives -1.
    for (int i = 0; i < 3; ++i) {
        if (mine[i] != theirs[i])
            return mine[i] > theirs[i] ? -1 : 1;
    }
    // Same number: a release is newer than any of its betas.
    const bool mineBeta = mine[3] != 0;
    const bool theirsBeta = theirs[3] != 0;
    if (!mineBeta && theirsBeta)
        return -1;
    if (mineBeta && !theirsBeta)
        return 1;
    // Reached only with two betas of one number that differ in beta number, since equal lists
    // returned earlier. '2.1b4' against '2.1b3' gives -1.
    return mine[4] > theirs[4] ? -1 : 1;
}

QString reduceToSize(const QString& text, int width, const QFont& withAttributes)
{
    const QFontMetricsF metrics(withAttributes);
    QString prefix = text;
    // Drops one code unit at a time from the end and measures again, so the cost grows with the
    // length cut.
    while (!prefix.isEmpty() && metrics.horizontalAdvance(prefix) > width)
        prefix.chop(1);
    return prefix;
}

bool containsString(const QString& text, const QString& string)
{
    if (string.isEmpty())
        return false;
    // Only the text is lowered and the match is exact, so an argument holding capitals never
    // matches.
    return text.toLower().contains(string, Qt::CaseSensitive);
}

// --- web addresses ---

std::optional<QString> cleanURL(const QString& url)
{
    // After decoding, every "%" left starts an escape kept as written.
    const std::optional<QString> decoded = percentDecode(url, reservedInAddress);
    // A malformed escape or invalid UTF-8 fails the whole address.
    if (!decoded)
        return std::nullopt;
    // '%' is in the safe set, so kept escapes pass through: 'a%20b%26c' decodes to 'a b%26c' and
    // encodes back to 'a%20b%26c'.
    return percentEncode(*decoded, addressSafeKeepingEscapes);
}

namespace {
namespace addresses {

// "http//host", "htp:/host", "http:host": a scheme that lost its "//" or its
// ":". A host with a port ("localhost:8080/feed") is none.
bool slippedScheme(const QString& url)
{
    static const QRegularExpression word(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*$"));
    // A colon is looked for only before the first slash.
    const qsizetype slash = url.indexOf(QLatin1Char('/'));
    const QString head = slash < 0 ? url : url.left(slash);
    const qsizetype colon = head.indexOf(QLatin1Char(':'));
    if (colon >= 0) {
        const QString port = head.mid(colon + 1);
        static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
        // 'htp:/host' has the head 'htp:' with an empty port, so it slipped; 'localhost:8080/feed'
        // has the all-digit port '8080'.
        return word.match(head.left(colon)).hasMatch() && !digits.match(port).hasMatch();
    }
    // 'http//host' has its slash at 4, '//' after it and a dotless word before it. A dotted head
    // such as 'example.com' is taken as a host.
    return slash > 0 && url.mid(slash).startsWith(QLatin1String("//")) && !head.contains(QLatin1Char('.'))
        && word.match(head).hasMatch();
}

} // namespace addresses
} // namespace

std::optional<QString> convertURL(const QString& url)
{
    if (url.startsWith(QLatin1String("http://")))
        return url;
    qsizetype start = 0;
    // The scheme is read after leading white space, but slippedScheme and the completion below see
    // the untrimmed address.
    while (start < url.size() && url.at(start).isSpace())
        ++start;
    const qsizetype separator = url.indexOf(QLatin1String("://"), start);
    const QString scheme = separator < 0 ? url.mid(start) : url.mid(start, separator - start);
    if (separator < 0 && addresses::slippedScheme(url))
        return std::nullopt;
    if (scheme.isEmpty() || scheme == url)
        return QStringLiteral("http://") + url;
    // The misspellings are let through as typed, not mended.
    static const QStringList accepted = {QStringLiteral("http"), QStringLiteral("https"),
                                         QStringLiteral("htp"), QStringLiteral("htpp")};
    if (accepted.contains(scheme))
        return url;
    return std::nullopt;
}

QString URLEncodedStringValue(const QString& text)
{
    // A lone surrogate has no UTF-8 form, so such a text comes back unencoded.
    if (hasLoneSurrogate(text))
        return text;
    return percentEncode(text, queryValueSafe);
}

QString URLDecodedStringValue(const QString& text)
{
    // '%5B', '%5D' and '%2E' stay as written; on a failure the input comes back unchanged.
    return percentDecode(text, "[].").value_or(text);
}

QString hashString(const QString& text)
{
    return QString::number(cacheHash(text)) + QLatin1Char('l');
}

// --- HTML ---

namespace {

struct Entity {
    const char16_t* entity;
    const char16_t* text;
};

// Applied one after the other in this order: a later step sees what an
// earlier one produced ("&amp;lt;" ends as "<", "&amp;agrave;" as "&agrave;").
constexpr Entity entities[] = {
    {u"&#x2018;", u"\u2018"}, {u"&#x2019;", u"'"},      {u"&#x201C;", u"\u201C"},
    {u"&#x201D;", u"\u201D"}, {u"&#8211;", u"-"},       {u"&#8212;", u"-"},
    {u"&#8217;", u"'"},       {u"&#8220;", u"\""},      {u"&#8221;", u"\""},
    {u"&#8230;", u" "},       {u"&#8249;", u"<"},       {u"&#8250;", u">"},
    {u"&#8364;", u"\u20AC"},  {u"&agrave;", u"\u00E0"}, {u"&amp;", u"&"},
    {u"&bull;", u"\u2022"},   {u"&eacute;", u"\u00E9"}, {u"&egrave;", u"\u00E8"},
    {u"&gt;", u">"},          {u"&lt;", u"<"},          {u"&mdash;", u"-"},
    {u"&nbsp;", u"\r\n"},     {u"&quot;", u"\""},       {u"&pound;", u"\u00A3"},
    {u"&rsquo;", u"'"},       {u"&trade;", u"\u2122"},  {u"&uuml;", u"\u00FC"},
};

// One left-to-right pass without overlaps, in linear time (QString::replace
// moves the whole tail once per block of matches).
QString replacedAll(const QString& text, QStringView before, QStringView after)
{
    // Without a match the input is returned and no copy is built.
    qsizetype at = text.indexOf(before);
    if (at < 0)
        return text;
    QString out;
    out.reserve(text.size());
    qsizetype from = 0;
    // Searching resumes after each replacement, so inserted text is never searched again. before
    // must not be empty, and no entity is.
    while (at >= 0) {
        out.append(text.constData() + from, at - from);
        out.append(after);
        from = at + before.size();
        at = text.indexOf(before, from);
    }
    out.append(text.constData() + from, text.size() - from);
    return out;
}

QStringList sourcesInHTML(const QString& html, QChar quote)
{
    QStringList sources;
    const QString opener = QStringLiteral("src=") + quote;
    // The search goes on while some "<img" stands in what is left of the
    // text; the source taken is the next opener, whatever tag holds it.
    const qsizetype lastImage = html.lastIndexOf(QLatin1String("<img"));
    qsizetype from = 0;
    // Once from passes the last '<img', no more sources are taken; with no '<img' at all,
    // lastImage is -1 and the list stays empty.
    while (lastImage >= from) {
        const qsizetype open = html.indexOf(opener, from);
        if (open < 0)
            break;
        const qsizetype start = open + opener.size();
        const qsizetype close = html.indexOf(quote, start);
        // An unclosed quote ends the search, and that last source is not taken.
        if (close < 0)
            break;
        sources.append(html.mid(start, close - start));
        from = close + 1;
    }
    return sources;
}

QString charStyle(const QTextCharFormat& format)
{
    QStringList style;
    // Only the first family is written, HTML-escaped, inside single quotes.
    if (format.hasProperty(QTextFormat::FontFamilies)) {
        const QStringList families = format.fontFamilies().toStringList();
        if (!families.isEmpty())
            style << QStringLiteral("font-family:'%1'").arg(families.first().toHtmlEscaped());
    }
    // Prefers point size; a pixel size is written only when no point size is set.
    if (format.hasProperty(QTextFormat::FontPointSize))
        style << QStringLiteral("font-size:%1pt").arg(format.fontPointSize());
    else if (format.hasProperty(QTextFormat::FontPixelSize))
        style << QStringLiteral("font-size:%1px").arg(format.intProperty(QTextFormat::FontPixelSize));
    if (format.hasProperty(QTextFormat::FontWeight))
        style << QStringLiteral("font-weight:%1").arg(format.fontWeight());
    if (format.hasProperty(QTextFormat::FontItalic))
        style << (format.fontItalic() ? QStringLiteral("font-style:italic") : QStringLiteral("font-style:normal"));
    QStringList decorations;
    // Read without a property check; both default to false, so they add nothing then.
    if (format.fontUnderline())
        decorations << QStringLiteral("underline");
    if (format.fontStrikeOut())
        decorations << QStringLiteral("line-through");
    if (!decorations.isEmpty())
        style << QStringLiteral("text-decoration:") + decorations.join(QChar(' '));
    // QColor::name gives '#rrggbb', so alpha is not kept.
    if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush)
        style << QStringLiteral("color:") + format.foreground().color().name();
    if (format.hasProperty(QTextFormat::BackgroundBrush) && format.background().style() != Qt::NoBrush)
        style << QStringLiteral("background-color:") + format.background().color().name();
    return style.join(QStringLiteral("; "));
}

QString blockStyle(const QTextBlockFormat& format)
{
    // No alignment property means no style, and the caller writes a bare '<p>'.
    if (!format.hasProperty(QTextFormat::BlockAlignment))
        return {};
    const Qt::Alignment horizontal = format.alignment() & Qt::AlignHorizontal_Mask;
    // Right is tested first, then centre, then justify; anything else counts as left.
    if (horizontal & Qt::AlignRight)
        return QStringLiteral("text-align:right");
    if (horizontal & Qt::AlignHCenter)
        return QStringLiteral("text-align:center");
    if (horizontal & Qt::AlignJustify)
        return QStringLiteral("text-align:justify");
    return QStringLiteral("text-align:left");
}

QString runText(const QString& text)
{
    QString html;
    html.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '<': html += QLatin1String("&lt;"); break;
        case '>': html += QLatin1String("&gt;"); break;
        case '&': html += QLatin1String("&amp;"); break;
        case '"': html += QLatin1String("&quot;"); break;
        // QTextDocument holds a line break inside a paragraph as U+2028.
        case QChar::LineSeparator: html += QLatin1String("<br />"); break;
        case QChar::ObjectReplacementCharacter: break; // inline objects have no text to keep
        default: html += c;
        }
    }
    return html;
}

// A tag that ends a line or a block (a heading, a paragraph, a break, a
// cell): the text before it and the text after it are apart. The tag's text
// runs from its name, after "<" and a "/" of an end tag.
bool tagBreaksText(QStringView tag)
{
    static const QStringList blocks{
        QStringLiteral("address"), QStringLiteral("article"), QStringLiteral("aside"), QStringLiteral("blockquote"),
        QStringLiteral("br"), QStringLiteral("caption"), QStringLiteral("dd"), QStringLiteral("div"),
        QStringLiteral("dl"), QStringLiteral("dt"), QStringLiteral("figcaption"), QStringLiteral("figure"),
        QStringLiteral("footer"), QStringLiteral("h1"), QStringLiteral("h2"), QStringLiteral("h3"),
        QStringLiteral("h4"), QStringLiteral("h5"), QStringLiteral("h6"), QStringLiteral("header"),
        QStringLiteral("hr"), QStringLiteral("li"), QStringLiteral("main"), QStringLiteral("nav"),
        QStringLiteral("ol"), QStringLiteral("p"), QStringLiteral("pre"), QStringLiteral("section"),
        QStringLiteral("table"), QStringLiteral("td"), QStringLiteral("th"), QStringLiteral("tr"),
        QStringLiteral("ul")};
    // Drops the '/' of an end tag, so '/p' reads as 'p'.
    if (tag.startsWith(QLatin1Char('/')))
        tag = tag.mid(1);
    qsizetype end = 0;
    // The name ends at the first character that is not a letter or digit: 'br/' gives 'br' and 'h1
    // class=x' gives 'h1'. A comment '!--' gives an empty name, which matches nothing.
    while (end < tag.size() && tag[end].isLetterOrNumber())
        ++end;
    const QStringView name = tag.left(end);
    return std::any_of(blocks.cbegin(), blocks.cend(),
                       [name](const QString& block) { return name.compare(block, Qt::CaseInsensitive) == 0; });
}

} // namespace

QString decodeHTML(const QString& text)
{
    QString decoded = text;
    // Every entity starts with "&" and no replacement brings one in.
    if (!decoded.contains(QChar('&')))
        return decoded;
    // Each pass rebuilds the whole text, and the table's order decides chained results.
    for (const Entity& entry : entities)
        decoded = replacedAll(decoded, QStringView(entry.entity), QStringView(entry.text));
    return decoded;
}

QString removeHTMLTagsWithSize(const QString& text, int withSize)
{
    QString plain;
    plain.reserve(withSize > 0 ? qMin<qsizetype>(withSize, text.size()) : text.size());
    qsizetype tagStart = -1; // inside a tag: where its text starts
    // A line feed or a block's tag passed since the last character kept: the
    // next word is set apart by a space, counted as kept.
    bool apart = false;
    qsizetype kept = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Inside a tag every character is dropped until '>', so a '<' with no '>' after it drops
        // the rest.
        if (tagStart >= 0) {
            if (c == QLatin1Char('>')) {
                // apart stays set across tags, so '</p><p>' makes one space.
                apart = apart || tagBreaksText(QStringView(text).mid(tagStart, i - tagStart));
                tagStart = -1;
            }
            continue;
        }
        if (c == QLatin1Char('<')) {
            tagStart = i + 1;
            continue;
        }
        // A line feed is dropped but marks a break; a carriage return is kept.
        if (c == QLatin1Char('\n')) {
            apart = true;
            continue;
        }
        // The space goes only between two non-space characters and counts toward withSize.
        // '<p>a</p><p>b</p>' gives 'a b'. A limit reached on the space stops before the next
        // character.
        if (apart && !plain.isEmpty() && !plain.back().isSpace() && !c.isSpace()) {
            plain.append(QLatin1Char(' '));
            if (++kept == withSize)
                break;
        }
        // Any kept character, white space included, ends the pending break.
        apart = false;
        plain.append(c);
        // kept is positive here, so a withSize of zero or below never stops the loop.
        if (++kept == withSize)
            break;
    }
    // The cut comes before decoding, so '&amp;' counts as five kept units.
    return decodeHTML(plain);
}

QStringList imagesInHTMLString(const QString& html)
{
    return imagesInHTMLStringWithDoubleQuote(html);
}

QStringList imagesInHTMLStringWithDoubleQuote(const QString& html)
{
    return sourcesInHTML(html, QChar('"'));
}

QStringList imagesInHTMLStringWithSingleQuote(const QString& html)
{
    return sourcesInHTML(html, QChar('\''));
}

QString htmlForAttributedString(const QTextDocumentFragment& attributedString)
{
    QTextDocument document;
    // Copies the fragment into a private document so that its blocks and fragments can be walked.
    QTextCursor(&document).insertFragment(attributedString);
    if (document.isEmpty())
        return {};
    QString html;
    // Every block, even an empty one, becomes one paragraph.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString paragraphStyle = blockStyle(block.blockFormat());
        html += paragraphStyle.isEmpty() ? QStringLiteral("<p>")
                                         : QStringLiteral("<p style=\"%1\">").arg(paragraphStyle);
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat format = fragment.charFormat();
            const QString style = charStyle(format);
            // arg with two arguments fills both places in one pass, so a '%1' or '%2' in the run's
            // text is not filled again.
            QString run = style.isEmpty() ? runText(fragment.text())
                                          : QStringLiteral("<span style=\"%1\">%2</span>")
                                                .arg(style, runText(fragment.text()));
            if (format.isAnchor() && !format.anchorHref().isEmpty())
                run = QStringLiteral("<a href=\"%1\">%2</a>").arg(format.anchorHref().toHtmlEscaped(), run);
            html += run;
        }
        html += QLatin1String("</p>");
    }
    return html;
}

} // namespace StringExtensions
