#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <limits>
#include <optional>

class QFont;
class QTextDocumentFragment;

// Operations on texts that the whole program shares. Every length, index and
// count is in UTF-16 code units, as QString holds them. Prices are integer
// hundredths of the currency unit (1999 is 19.99).
namespace StringExtensions {

// --- general ---

// A new random UUID, 36 upper-case characters ("8-4-4-4-12").
QString stringUniqueID();

// True for a text of non-zero length; false for an absent value, the null
// marker (a QVariant holding nullptr) or anything that is not a text.
bool valueIsValid(const QVariant& value);
bool valueIsValid(const QString& text);

// Calls visit with every text in value, in its lists and dictionaries at any
// depth (a dictionary's values, not its keys).
void forEachText(const QVariant& value, const std::function<void(const QString&)>& visit);

// Joins the texts, skipping null markers. Each entry is followed by the
// separator and the last code unit of the result is then dropped, which takes
// off the trailing separator when it is one character long (all callers).
QString stringWithComponents(const QVariantList& components, const QString& separatedBy);

// "45 minutes", "2h", "2h 05mn".
QString timeStringWithMinutes(int minutes);
// "2:05" for 125.
QString timeStringWithSeconds(int seconds);

// "1 KB" / "1.50 KB" and the like in binary units; below 1 KB "%i Bytes".
QString humanValueSize(quint32 size, bool withRound);

// The project image file of a module's 256-pixel menu icon.
QString hugeImageNameWithName(const QString& name);

// 1999 -> "19.99", 1200 -> "12.00".
QString stringWithPrice(int price);
// "19,99" or "19.99" -> 1999; a comma wins over a point.
int convertToPrice(const QString& text);
// Prices are stored in hundredths as int: 21474836.47 is the largest.
inline constexpr int kLargestPrice = std::numeric_limits<int>::max();
// The same as convertToPrice, or nothing for a price past what can be stored,
// which convertToPrice brings back to the largest one.
std::optional<int> convertToStorablePrice(const QString& text);

// left + padding spaces + right, so that the line is `withSize` long when it can be.
QString stringLine(const QString& left, const QString& withRightString, int withSize);
// `text` repeated `withSize` times.
QString stringLine(const QString& text, int withSize);
// Spaces before the text so that it stands centred in `withSize` columns.
QString stringLineCenteredWithSize(const QString& text, int withSize);

// The text's leading integer: white space skipped, optional sign, decimal
// digits up to the first other character; no digits give 0; out of range
// values give the nearest 32-bit limit.
int leadingInteger(QStringView text);

// --- versions ("1.2.3", "2.1b3") ---

// The third number raised by one: "1.2.3" -> "1.2.4", "1.2" -> "1.2.1".
QString updateVersion(const QString& version);
// [major, minor, patch, beta (0 or 1), beta number].
QList<int> versionParts(const QString& version);
// -1 when `version` is the newer one, 1 when `other` is, 0 when equal.
qint64 compareVersion(const QString& version, const QString& other);

// The longest prefix of the text whose drawn width with the font is at most
// `width` points (possibly empty). No ellipsis.
QString reduceToSize(const QString& text, int width, const QFont& withAttributes);

// True when the lower-cased text contains `string` as given (the argument is
// not lowered, so "Ell" never matches). An empty argument is never contained.
// This is the containment test the whole program uses on texts.
bool containsString(const QString& text, const QString& string);

// --- web addresses ---

// The address with its percent escapes decoded and then encoded again once;
// escapes of reserved characters ("%26", "%2F", "%3D", "%3F", "%2B", "%25"...)
// stay as written, so "q=a%26b" still asks for the one value "a&b". Nothing
// when an escape is malformed or decodes to invalid UTF-8.
std::optional<QString> cleanURL(const QString& url);
// The address completed with "http://" when it has no scheme; the address
// itself for http, https (and the misspellings htp, htpp); nothing for any
// other scheme, for a scheme that lost its "//" or its ":" ("http//host",
// "htp:/host"), or for leading white space before an address without "://".
std::optional<QString> convertURL(const QString& url);
// Percent-encoded as one query value: only ASCII letters, digits and "-._[]" stay.
QString URLEncodedStringValue(const QString& text);
// Percent escapes decoded as UTF-8, except those standing for "[", "]" and
// "."; the text itself when it cannot be decoded.
QString URLDecodedStringValue(const QString& text);

// A hash of the text, "%u" followed by the letter "l". Stable between runs.
QString hashString(const QString& text);

// --- HTML ---

// The fixed list of entities replaced one after the other, in order.
QString decodeHTML(const QString& text);
// The text outside tags, line feeds dropped, cut after `withSize` kept code
// units (no cut when `withSize` <= 0), then decoded with decodeHTML. Where a
// line feed or the tag of a block (a heading, a paragraph, a break) stood
// between two words, one space keeps them apart.
QString removeHTMLTagsWithSize(const QString& text, int withSize);
// The addresses written src="..." in order, once the text has any "<img".
QStringList imagesInHTMLString(const QString& html);
QStringList imagesInHTMLStringWithDoubleQuote(const QString& html);
// The same search for addresses written src='...'.
QStringList imagesInHTMLStringWithSingleQuote(const QString& html);
// The styled runs as an HTML fragment with inline styles: no document type,
// html, head or body element and no XML declaration.
QString htmlForAttributedString(const QTextDocumentFragment& attributedString);

} // namespace StringExtensions
