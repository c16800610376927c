/*
 * Implements feed-date handling over QDateTime, with ICU calendars where weeks or calendar
 * differences are needed. convertDate reads text by trying fixed patterns through
 * DatePatternParser, then two zone patterns once a zone colon is dropped. Most fields and
 * comparisons reduce an instant to its local calendar day with localDay and rebuild instants with
 * localMidnight. Week questions share one per-thread calendar that weekCalendarAt clears and
 * refills, so each result must be read before the next call. Differences in calendar fields use a
 * fresh calendar in the system zone each time.
 */
#include "Extensions/DateOrvalis.h"

#include "Extensions/DatePatternParser.h"
#include "Platform/Log.h"

#include <QLocale>
#include <QTimeZone>
#include <cmath>
#include <memory>
#include <unicode/gregocal.h>
#include <unicode/timezone.h>

namespace DateOrvalis {

namespace {

constexpr qint64 secondsPerMinute = 60;
constexpr qint64 secondsPerHour = 3600;
// Because a day is always 86400 seconds here, adding days across a daylight-saving change moves
// the local clock time by an hour.
constexpr qint64 secondsPerDay = 86400;
constexpr qint64 secondsPerWeek = 604800;

QDateTime now()
{
    return QDateTime::currentDateTime();
}

QDateTime localMidnight(QDate day)
{
    return QDateTime(day, QTime(0, 0), Qt::LocalTime);
}

// The local conversion comes first: 23:30 UTC on the 1st in a zone at +02:00 gives the 2nd.
QDate localDay(const QDateTime& date)
{
    return date.toLocalTime().date();
}

// Example: 1999 ms apart gives 1 second, and -1999 ms gives -1.
qint64 secondsBetween(const QDateTime& from, const QDateTime& to)
{
    // Whole seconds, truncated toward zero.
    return (to.toMSecsSinceEpoch() - from.toMSecsSinceEpoch()) / 1000;
}

// A Gregorian calendar with the week rules (first weekday, days in the first
// week) of the user's locale, used on local calendar days only, so it runs in
// UTC and needs no time zone of its own.
icu::GregorianCalendar& weekCalendar()
{
    // Built once per thread on first use. If ICU rejects the locale name, a calendar with the
    // default locale is made instead.
    thread_local std::unique_ptr<icu::GregorianCalendar> calendar = [] {
        UErrorCode status = U_ZERO_ERROR;
        const QByteArray locale = QLocale::system().name().toLatin1();
        auto made = std::make_unique<icu::GregorianCalendar>(*icu::TimeZone::getGMT(),
                                                              icu::Locale(locale.constData()), status);
        if (U_FAILURE(status))
            made = std::make_unique<icu::GregorianCalendar>(*icu::TimeZone::getGMT(), status);
        return made;
    }();
    return *calendar;
}

// clear() wipes earlier fields so the set date is the only input; the returned reference is the
// shared calendar, changed by the next call on this thread.
icu::GregorianCalendar& weekCalendarAt(QDate day)
{
    icu::GregorianCalendar& calendar = weekCalendar();
    calendar.clear();
    calendar.set(day.year(), day.month() - 1, day.day());
    return calendar;
}

// A Gregorian calendar in the local time zone, for differences counted in
// calendar fields.
std::unique_ptr<icu::GregorianCalendar> localCalendarAt(const QDateTime& date)
{
    const QByteArray zoneId = QTimeZone::systemTimeZoneId();
    std::unique_ptr<icu::TimeZone> zone(
        icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zoneId.constData())));
    UErrorCode status = U_ZERO_ERROR;
    // The released zone is adopted by the calendar, which deletes it, so the unique_ptr must give
    // it up.
    auto calendar = std::make_unique<icu::GregorianCalendar>(zone.release(), status);
    calendar->setTime(UDate(date.toMSecsSinceEpoch()), status);
    return calendar;
}

// ICU's fieldDifference moves the calendar forward by the amount it counts, so later calls on the
// same calendar count only what remains. A failure reads 0.
qint64 fieldDifference(icu::Calendar& calendar, const QDateTime& to, UCalendarDateFields field)
{
    UErrorCode status = U_ZERO_ERROR;
    const int32_t difference = calendar.fieldDifference(UDate(to.toMSecsSinceEpoch()), field, status);
    return U_SUCCESS(status) ? difference : 0;
}

// A feed date's colon drop: the last ":" goes when it stands among the last
// four characters, so that a zone written "+01:00" reads as "+0100".
QString droppingZoneColon(const QString& text)
{
    if (text.size() < 4)
        return text;
    const qsizetype colon = text.lastIndexOf(QChar(':'));
    // Example: "2018-10-10T20:19:24+01:00" has its last colon three characters from the end, so it
    // becomes "+0100"; a colon earlier than the last four characters leaves the text unchanged.
    if (colon < 0 || colon < text.size() - 4)
        return text;
    QString dropped = text;
    dropped.remove(colon, 1);
    return dropped;
}

} // namespace

// --- made from now or from text ---

QDateTime convertDate(const QString& string)
{
    // "yyyy", not the week-based "YYYY": around New Year the week-based year
    // is not the calendar year of the date.
    static const QString patterns[] = {
        QStringLiteral("yyyy-MM-dd'T'HH:mm:ssZ"),
        QStringLiteral("EEE, dd MMM yyyy HH:mm:ss zzz"),
        QStringLiteral("dd/MM/yy"),
        QStringLiteral("EEE MM dd HH:mm:ss zzz yyyy"),
        QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.000Z"),
        QStringLiteral("yyyy-MM-dd' 'HH:mm:ss"),
        // Tweets as the relay passes them on: "Wed Oct 10 20:19:24 +0000 2018".
        QStringLiteral("EEE MMM dd HH:mm:ss Z yyyy"),
    };
    // Patterns are tried in order and the first that reads wins, so an earlier pattern takes
    // precedence where two could read the same text.
    for (const QString& pattern : patterns) {
        const QDateTime read = DatePatternParser::parse(string, pattern);
        if (read.isValid())
            return read;
    }
    // Each call drops at most one colon; the logged text is the form after both drops.
    QString text = droppingZoneColon(string);
    QDateTime read = DatePatternParser::parse(text, QStringLiteral("yyyy-MM-dd'T'HH:mm:ssZZZZ"));
    if (read.isValid())
        return read;
    text = droppingZoneColon(text);
    read = DatePatternParser::parse(text, QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.SSSZZZZ"));
    if (read.isValid())
        return read;
    logLine(QStringLiteral("Could not convert date %1").arg(text));
    return {};
}

// Steps are fixed seconds from the current local time: in one day from 12:00, across a spring
// clock change, the result reads 13:00.
QDateTime dateWithDaysFromNow(qint64 days) { return now().addSecs(days * secondsPerDay); }
QDateTime dateWithDaysBeforeNow(qint64 days) { return now().addSecs(-days * secondsPerDay); }
QDateTime dateWithHoursFromNow(qint64 hours) { return now().addSecs(hours * secondsPerHour); }
QDateTime dateWithHoursBeforeNow(qint64 hours) { return now().addSecs(-hours * secondsPerHour); }
QDateTime dateWithMinutesFromNow(qint64 minutes) { return now().addSecs(minutes * secondsPerMinute); }
QDateTime dateWithMinutesBeforeNow(qint64 minutes) { return now().addSecs(-minutes * secondsPerMinute); }
QDateTime dateTomorrow() { return dateWithDaysFromNow(1); }
QDateTime dateYesterday() { return dateWithDaysBeforeNow(1); }
QDateTime dateTodayAtMidnight() { return dateAtStartOfDay(now()); }

double midnightStartTime(double time)
{
    // 2^63 marks "no time"; values beyond any calendar are left alone too.
    if (time == 9223372036854775808.0 || !(std::fabs(time) < 1e15))
        return time;
    // Floor rather than truncation keeps -0.5 seconds on the day before 1970 instead of rounding
    // it up to 1 January.
    const QDateTime instant = QDateTime::fromMSecsSinceEpoch(qint64(std::floor(time * 1000.0)), Qt::LocalTime);
    return double(localMidnight(instant.date()).toMSecsSinceEpoch()) / 1000.0;
}

double midnightOfYearOfTime()
{
    // Today is the local date, so the year turns at local midnight.
    const QDate today = QDate::currentDate();
    return double(localMidnight(QDate(today.year(), 1, 1)).toMSecsSinceEpoch()) / 1000.0;
}

qint64 numberOfDayInMonthOfDate(const QDateTime& date) { return localDay(date).daysInMonth(); }
qint64 numberOfDayInYearOfDate(const QDateTime& date) { return localDay(date).daysInYear(); }
QDateTime dateAtMidnightForDate(const QDateTime& date) { return localMidnight(localDay(date)); }

QDateTime firstDayOfWeekForDate(const QDateTime& date)
{
    const QDate day = localDay(date);
    icu::GregorianCalendar& calendar = weekCalendarAt(day);
    UErrorCode status = U_ZERO_ERROR;
    // The week of the month follows the locale's first weekday and minimal days in the first week.
    const int32_t weekOfMonth = calendar.get(UCAL_WEEK_OF_MONTH, status);
    calendar.clear();
    calendar.set(UCAL_YEAR, day.year());
    calendar.set(UCAL_MONTH, day.month() - 1);
    calendar.set(UCAL_WEEK_OF_MONTH, weekOfMonth);
    // ICU resolves year, month, week of month and Monday together, and may land in the previous
    // month; reading the fields back gives that resolved date.
    calendar.set(UCAL_DAY_OF_WEEK, UCAL_MONDAY);
    const QDate monday(calendar.get(UCAL_YEAR, status), calendar.get(UCAL_MONTH, status) + 1,
                       calendar.get(UCAL_DATE, status));
    // status gathers the failures of every get above; any one of them gives no date.
    if (U_FAILURE(status))
        return {};
    return localMidnight(monday);
}

QDateTime firstDayOfMonthForDate(const QDateTime& date)
{
    const QDate day = localDay(date);
    return localMidnight(QDate(day.year(), day.month(), 1));
}

QDateTime firstDayOfYearForDate(const QDateTime& date)
{
    return localMidnight(QDate(localDay(date).year(), 1, 1));
}

bool date(const QDateTime& date, const QDateTime& isBetweenDate, const QDateTime& andDate)
{
    if (!date.isValid())
        return false;
    // Written as negated comparisons so that a date equal to either bound counts as inside.
    return !(date < isBetweenDate) && !(date > andDate);
}

// --- comparisons ---

bool isEqualToDateIgnoringTime(const QDateTime& date, const QDateTime& other)
{
    // Local calendar days: 23:59 and 00:01 the next day differ though two minutes apart.
    return localDay(date) == localDay(other);
}

bool isToday(const QDateTime& date) { return isEqualToDateIgnoringTime(date, now()); }
bool isTomorrow(const QDateTime& date) { return isEqualToDateIgnoringTime(date, dateTomorrow()); }
bool isYesterday(const QDateTime& date) { return isEqualToDateIgnoringTime(date, dateYesterday()); }

bool isSameWeekAsDate(const QDateTime& date, const QDateTime& other)
{
    // The week number alone would match the same week of another year.
    if (week(date) != week(other))
        return false;
    // Strictly under 604800 seconds. Two dates a year apart with the same week number fail here,
    // while six days apart within one week pass.
    return std::abs(secondsBetween(other, date)) < secondsPerWeek;
}

bool isThisWeek(const QDateTime& date) { return isSameWeekAsDate(date, now()); }
// Next week and last week are now shifted by exactly seven days, then compared as above.
bool isNextWeek(const QDateTime& date) { return isSameWeekAsDate(date, now().addSecs(secondsPerWeek)); }
bool isLastWeek(const QDateTime& date) { return isSameWeekAsDate(date, now().addSecs(-secondsPerWeek)); }

bool isSameMonthAsDate(const QDateTime& date, const QDateTime& other)
{
    const QDate mine = localDay(date);
    const QDate theirs = localDay(other);
    return mine.year() == theirs.year() && mine.month() == theirs.month();
}

bool isThisMonth(const QDateTime& date) { return isSameMonthAsDate(date, now()); }
bool isSameYearAsDate(const QDateTime& date, const QDateTime& other) { return year(date) == year(other); }
bool isThisYear(const QDateTime& date) { return year(date) == QDate::currentDate().year(); }
bool isNextYear(const QDateTime& date) { return year(date) == QDate::currentDate().year() + 1; }
bool isLastYear(const QDateTime& date) { return year(date) == QDate::currentDate().year() - 1; }
bool isEarlierThanDate(const QDateTime& date, const QDateTime& other) { return date < other; }
bool isLaterThanDate(const QDateTime& date, const QDateTime& other) { return date > other; }
bool isInFuture(const QDateTime& date) { return date > now(); }
bool isInPast(const QDateTime& date) { return date < now(); }

bool isTypicallyWeekend(const QDateTime& date)
{
    const qint64 day = weekday(date);
    // With 1 Sunday and 7 Saturday, the weekend is Saturday and Sunday whatever the locale.
    return day == 1 || day == 7;
}

bool isTypicallyWorkday(const QDateTime& date) { return !isTypicallyWeekend(date); }

// --- arithmetic ---

QDateTime dateByAddingDays(const QDateTime& date, qint64 days) { return date.addSecs(days * secondsPerDay); }
QDateTime dateBySubtractingDays(const QDateTime& date, qint64 days) { return dateByAddingDays(date, -days); }
QDateTime dateByAddingHours(const QDateTime& date, qint64 hours) { return date.addSecs(hours * secondsPerHour); }
QDateTime dateBySubtractingHours(const QDateTime& date, qint64 hours) { return dateByAddingHours(date, -hours); }
QDateTime dateByAddingMinutes(const QDateTime& date, qint64 minutes)
{
    return date.addSecs(minutes * secondsPerMinute);
}
QDateTime dateBySubtractingMinutes(const QDateTime& date, qint64 minutes)
{
    return dateByAddingMinutes(date, -minutes);
}

QDateTime dateAtStartOfDay(const QDateTime& date) { return localMidnight(localDay(date)); }

DateComponents componentsWithOffsetFromDate(const QDateTime& date, const QDateTime& other)
{
    // Each field takes what the larger ones left over, as a calendar counts.
    const std::unique_ptr<icu::GregorianCalendar> calendar = localCalendarAt(other);
    DateComponents offset;
    // Order matters: each field is counted from where the previous left the calendar, and weeks
    // before days keep the day count under seven. Example: 1 March 10:00 to 3 April 12:30 of one
    // year gives month 1, weekOfYear 0, day 2, hour 2, minute 30.
    offset.year = fieldDifference(*calendar, date, UCAL_YEAR);
    offset.month = fieldDifference(*calendar, date, UCAL_MONTH);
    offset.weekOfYear = fieldDifference(*calendar, date, UCAL_WEEK_OF_YEAR);
    offset.day = fieldDifference(*calendar, date, UCAL_DATE);
    offset.hour = fieldDifference(*calendar, date, UCAL_HOUR_OF_DAY);
    offset.minute = fieldDifference(*calendar, date, UCAL_MINUTE);
    offset.second = fieldDifference(*calendar, date, UCAL_SECOND);
    return offset;
}

qint64 minutesAfterDate(const QDateTime& date, const QDateTime& other)
{
    // Example: other at 10:00:00 and date at 11:59:59 give 7199 seconds: 119 minutes, 1 hour, 0
    // days.
    return secondsBetween(other, date) / secondsPerMinute;
}
qint64 hoursAfterDate(const QDateTime& date, const QDateTime& other)
{
    return secondsBetween(other, date) / secondsPerHour;
}
qint64 daysAfterDate(const QDateTime& date, const QDateTime& other)
{
    return secondsBetween(other, date) / secondsPerDay;
}
qint64 minutesBeforeDate(const QDateTime& date, const QDateTime& other)
{
    return secondsBetween(date, other) / secondsPerMinute;
}
qint64 hoursBeforeDate(const QDateTime& date, const QDateTime& other)
{
    return secondsBetween(date, other) / secondsPerHour;
}
qint64 daysBeforeDate(const QDateTime& date, const QDateTime& other)
{
    return secondsBetween(date, other) / secondsPerDay;
}

qint64 distanceInDaysToDate(const QDateTime& date, const QDateTime& other)
{
    const std::unique_ptr<icu::GregorianCalendar> calendar = localCalendarAt(date);
    // Counts whole local days that can be added without passing other: 23:00 to 01:00 next day is
    // 0, and a 23-hour day at a clock change still counts one.
    return fieldDifference(*calendar, other, UCAL_DATE);
}

// --- fields ---

qint64 nearestHour(const QDateTime&) { return now().addSecs(1800).time().hour(); }
qint64 hour(const QDateTime& date) { return date.toLocalTime().time().hour(); }
qint64 minute(const QDateTime& date) { return date.toLocalTime().time().minute(); }
qint64 seconds(const QDateTime& date) { return date.toLocalTime().time().second(); }
qint64 day(const QDateTime& date) { return localDay(date).day(); }
qint64 month(const QDateTime& date) { return localDay(date).month(); }

qint64 week(const QDateTime& date)
{
    UErrorCode status = U_ZERO_ERROR;
    // Weeks as ICU counts them under the locale, so early January days can fall in week 52 or 53.
    return weekCalendarAt(localDay(date)).get(UCAL_WEEK_OF_YEAR, status);
}

// Qt numbers Monday 1 to Sunday 7; the modulo maps Sunday 7 to 1, Monday 1 to 2 and Saturday 6 to
// 7.
qint64 weekday(const QDateTime& date) { return localDay(date).dayOfWeek() % 7 + 1; }
// Example: the 8th gives (8 - 1) / 7 + 1 = 2, and the 29th gives 5.
qint64 nthWeekday(const QDateTime& date) { return (localDay(date).day() - 1) / 7 + 1; }
qint64 year(const QDateTime& date) { return localDay(date).year(); }

// --- written forms ---

QString formattedShortDateString(const QDateTime& date)
{
    return QLocale::system().toString(date.toLocalTime(), QStringLiteral("HH:mm"));
}

QString formattedLongDateString(const QDateTime& date)
{
    return QLocale::system().toString(date.toLocalTime(), QStringLiteral("d MMMM"));
}

QString formattedFullDateString(const QDateTime& date)
{
    return QLocale::system().toString(date.toLocalTime(), QStringLiteral("d MMMM yy"));
}

QString humanReadable(const QDateTime& date)
{
    const QLocale locale = QLocale::system();
    // All four wordings end with this one local time text.
    const QString time = locale.toString(date.toLocalTime(), QStringLiteral("HH:mm"));
    if (isToday(date))
        return QStringLiteral("Aujourd'hui à %1").arg(time);
    if (isYesterday(date))
        return QStringLiteral("Hier à %1").arg(time);
    if (isTomorrow(date))
        return QStringLiteral("Demain à %1").arg(time);
    return QStringLiteral("Le %1 à %2").arg(locale.toString(date.toLocalTime(), QStringLiteral("dd/MM/yyyy")), time);
}

QString relativeDate(const QDateTime& date)
{
    // A future date reads as an age too ("2 hours ago" for in two hours).
    const float distance = std::fabs(float(double(now().toMSecsSinceEpoch() - date.toMSecsSinceEpoch()) / 1000.0));
    if (distance < 60.0f)
        return QStringLiteral("Just now");
    const float minutes = distance / 60.0f;
    // int() truncates: 150 seconds is 2.5 minutes and reads "2 minutes ago".
    if (minutes < 60.0f)
        return QString::asprintf("%d minutes ago", int(minutes));
    const float hours = minutes / 60.0f;
    if (hours < 24.0f)
        return QString::asprintf("%d hours ago", int(hours));
    // Reached only past 24 hours away, so today and yesterday catch a few dates near the start of
    // a long day.
    if (isToday(date))
        return QStringLiteral("At %1").arg(formattedShortDateString(date));
    if (isYesterday(date))
        return QStringLiteral("Yesterday at %1").arg(formattedShortDateString(date));
    // Dates after this year's 1 January local midnight drop the year; earlier ones keep a
    // two-digit year.
    if (double(date.toMSecsSinceEpoch()) / 1000.0 > midnightOfYearOfTime())
        return QStringLiteral("The %1").arg(formattedLongDateString(date));
    return QStringLiteral("The %1").arg(formattedFullDateString(date));
}

} // namespace DateOrvalis
