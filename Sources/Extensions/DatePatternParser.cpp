#include "Extensions/DatePatternParser.h"

#include <memory>
#include <unordered_map>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

namespace {

struct Formatter {
    std::unique_ptr<icu::SimpleDateFormat> format;
    bool readsZone = false;
};

// Whether an unquoted zone letter stands in the pattern.
bool patternReadsZone(const QString& pattern)
{
    bool quoted = false;
    for (const QChar c : pattern) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && QStringView(u"zZOvVXx").contains(c))
            return true;
    }
    return false;
}

Formatter makeFormatter(const QString& pattern)
{
    Formatter formatter;
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString icuPattern(reinterpret_cast<const UChar*>(pattern.utf16()), int32_t(pattern.size()));
    auto format = std::make_unique<icu::SimpleDateFormat>(icuPattern, icu::Locale("en_US_POSIX"), status);
    if (U_FAILURE(status))
        return formatter;
    format->setLenient(false);
    // Zone-less texts are read as UTC wall-clock fields and placed in local
    // time afterwards by Qt, so that they follow the same time zone rules as
    // every other local date of the program.
    format->setTimeZone(*icu::TimeZone::getGMT());
    formatter.format = std::move(format);
    formatter.readsZone = patternReadsZone(pattern);
    return formatter;
}

const Formatter& formatterFor(const QString& pattern)
{
    thread_local std::unordered_map<QString, Formatter> formatters;
    auto it = formatters.find(pattern);
    if (it == formatters.end())
        it = formatters.emplace(pattern, makeFormatter(pattern)).first;
    return it->second;
}

} // namespace

QDateTime DatePatternParser::parse(const QString& text, const QString& pattern)
{
    const Formatter& formatter = formatterFor(pattern);
    if (!formatter.format || text.isEmpty())
        return {};
    const icu::UnicodeString icuText(false, reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
    icu::ParsePosition position(0);
    const UDate millis = formatter.format->parse(icuText, position);
    if (position.getErrorIndex() >= 0 || position.getIndex() != icuText.length())
        return {};
    const QDateTime read = QDateTime::fromMSecsSinceEpoch(qint64(millis), Qt::UTC);
    if (formatter.readsZone)
        return read;
    return QDateTime(read.date(), read.time(), Qt::LocalTime);
}
