/*
 * Reads dates by translating strftime-like formats into Unicode date patterns and trying them
 * through DatePatternParser in a fixed order, the first valid result winning. Two altered forms of
 * the text follow, and then the current time.
 */
#include "Extensions/CalendarDateExtensions.h"

#include "Extensions/DatePatternParser.h"

namespace CalendarDateExtensions {

namespace {

// The Unicode date pattern that reads what a strftime-like format reads.
QString unicodePattern(const QString& format)
{
    QString pattern;
    QString literal;
    // Literal runs are quoted, with apostrophes doubled as the pattern syntax requires: " à "
    // becomes "' à '".
    auto flushLiteral = [&] {
        if (literal.isEmpty())
            return;
        pattern += QLatin1Char('\'') + QString(literal).replace(QLatin1String("'"), QLatin1String("''"))
                   + QLatin1Char('\'');
        literal.clear();
    };
    for (qsizetype i = 0; i < format.size(); ++i) {
        // Ordinary characters and a trailing lone % go into the literal text.
        if (format[i] != QLatin1Char('%') || i + 1 >= format.size()) {
            literal += format[i];
            continue;
        }
        flushLiteral();
        // An unknown specifier keeps only its letter as literal, dropping the %. Example:
        // "%Y-%m-%d" becomes "yyyy'-'MM'-'dd".
        switch (format[++i].unicode()) {
        case 'Y': pattern += QLatin1String("yyyy"); break;
        case 'm': pattern += QLatin1String("MM"); break;
        case 'd': pattern += QLatin1String("dd"); break;
        case 'H': pattern += QLatin1String("HH"); break;
        case 'I': pattern += QLatin1String("hh"); break;
        case 'M': pattern += QLatin1String("mm"); break;
        case 'S': pattern += QLatin1String("ss"); break;
        case 'p': pattern += QLatin1String("a"); break;
        case 'z': pattern += QLatin1String("Z"); break;
        case 'Z': pattern += QLatin1String("zzz"); break;
        case 'B': pattern += QLatin1String("MMMM"); break;
        case 'b': pattern += QLatin1String("MMM"); break;
        case 'a': pattern += QLatin1String("EEE"); break;
        default: literal += format[i]; break;
        }
    }
    flushLiteral();
    return pattern;
}

QDateTime read(const QString& text, const QString& format)
{
    return DatePatternParser::parse(text, unicodePattern(format));
}

} // namespace

QDateTime convertDate(const QString& string)
{
    // Order matters: the first format that reads the text decides the date.
    static const QString formats[] = {
        QStringLiteral("%Y-%m-%dT%H:%M:%S%z"),     QStringLiteral("%Y-%m-%dT%H:%M%Z"),
        QStringLiteral("%Y-%m-%dT%H:%M:%S%Z"),     QStringLiteral("%Y-%m-%dT%H:%M:%S-%z"),
        QStringLiteral("%B %d %Y %H:%M:%S"),       QStringLiteral("%B, %d %b %Y %H:%M:%S %Z"),
        QStringLiteral("%a, %d %b %Y %H:%M %Z"),   QStringLiteral("%a, %d %b %Y %H:%M:%S %Z"),
        QStringLiteral("%a, %d %B %Y %H:%M:%S %Z"), QStringLiteral("%Y-%m-%d %H:%M"),
        QStringLiteral("%Y-%m-%d"),                QStringLiteral("%d/%m/%Y à %H:%M"),
        QStringLiteral("%d-%m-%Y à %H:%M"),
    };
    for (const QString& format : formats) {
        const QDateTime date = read(string, format);
        if (date.isValid())
            return date;
    }
    // Every '@' is removed and the format has two spaces before the hour, so "12/25/2014 @ 10:30
    // PM" reads as "12/25/2014  10:30 PM".
    QString withoutAt = string;
    withoutAt.remove(QChar('@'));
    QDateTime date = read(withoutAt, QStringLiteral("%m/%d/%Y  %I:%M %p"));
    if (date.isValid())
        return date;
    // "25/12/2014 a 10:30": whatever stands between the date and the time.
    if (string.size() > 13) {
        // The three characters after a ten-character dd/mm/yyyy date become one space: "25/12/2014
        // a 10:30" reads as "25/12/2014 10:30". The size check ensures something follows them.
        date = read(QString(string).replace(10, 3, QChar(' ')), QStringLiteral("%d/%m/%Y %H:%M"));
        if (date.isValid())
            return date;
    }
    // The fallback keeps the result valid even when nothing matched.
    return QDateTime::currentDateTime();
}

} // namespace CalendarDateExtensions
