#pragma once

#include <QDateTime>
#include <QString>

// Dates of feeds and their day arithmetic. A date is an instant (QDateTime);
// an invalid QDateTime stands for "no date". Calendar fields are those of the
// local time zone. Days, hours and minutes are fixed amounts of seconds
// (86400, 3600, 60), whatever daylight-saving change lies in between.
namespace DateOrvalis {

// The calendar difference between two dates, field by field.
struct DateComponents {
    qint64 year = 0;
    qint64 month = 0;
    qint64 day = 0;
    qint64 hour = 0;
    qint64 minute = 0;
    qint64 second = 0;
    qint64 weekday = 0;
    qint64 weekdayOrdinal = 0;
    qint64 weekOfYear = 0;

    bool operator==(const DateComponents&) const = default;
};

// --- made from now or from text ---

// The date a feed gives as text, read with a fixed list of patterns; invalid
// (and one log line) when none reads the whole text.
QDateTime convertDate(const QString& string);

QDateTime dateWithDaysFromNow(qint64 days);
QDateTime dateWithDaysBeforeNow(qint64 days);
QDateTime dateWithHoursFromNow(qint64 hours);
QDateTime dateWithHoursBeforeNow(qint64 hours);
QDateTime dateWithMinutesFromNow(qint64 minutes);
QDateTime dateWithMinutesBeforeNow(qint64 minutes);
QDateTime dateTomorrow();
QDateTime dateYesterday();
QDateTime dateTodayAtMidnight();

// Seconds since 1970 of local midnight of that instant's day; 2^63 (the
// "no time" marker) is given back as it is.
double midnightStartTime(double time);
// Seconds since 1970 of 1 January 00:00 local time of the current year.
double midnightOfYearOfTime();

qint64 numberOfDayInMonthOfDate(const QDateTime& date);
qint64 numberOfDayInYearOfDate(const QDateTime& date);
QDateTime dateAtMidnightForDate(const QDateTime& date);
// The Monday of the date's week of the month, at 00:00 (weeks as the user's
// locale counts them).
QDateTime firstDayOfWeekForDate(const QDateTime& date);
QDateTime firstDayOfMonthForDate(const QDateTime& date);
QDateTime firstDayOfYearForDate(const QDateTime& date);
// Whether the date lies between begin and end, both included; false for no date.
bool date(const QDateTime& date, const QDateTime& isBetweenDate, const QDateTime& andDate);

// --- comparisons ---

bool isEqualToDateIgnoringTime(const QDateTime& date, const QDateTime& other);
bool isToday(const QDateTime& date);
bool isTomorrow(const QDateTime& date);
bool isYesterday(const QDateTime& date);
// Same week of the year and less than seven days apart.
bool isSameWeekAsDate(const QDateTime& date, const QDateTime& other);
bool isThisWeek(const QDateTime& date);
bool isNextWeek(const QDateTime& date);
bool isLastWeek(const QDateTime& date);
bool isSameMonthAsDate(const QDateTime& date, const QDateTime& other);
bool isThisMonth(const QDateTime& date);
bool isSameYearAsDate(const QDateTime& date, const QDateTime& other);
bool isThisYear(const QDateTime& date);
bool isNextYear(const QDateTime& date);
bool isLastYear(const QDateTime& date);
bool isEarlierThanDate(const QDateTime& date, const QDateTime& other);
bool isLaterThanDate(const QDateTime& date, const QDateTime& other);
bool isInFuture(const QDateTime& date);
bool isInPast(const QDateTime& date);
bool isTypicallyWeekend(const QDateTime& date);
bool isTypicallyWorkday(const QDateTime& date);

// --- arithmetic ---

QDateTime dateByAddingDays(const QDateTime& date, qint64 days);
QDateTime dateBySubtractingDays(const QDateTime& date, qint64 days);
QDateTime dateByAddingHours(const QDateTime& date, qint64 hours);
QDateTime dateBySubtractingHours(const QDateTime& date, qint64 hours);
QDateTime dateByAddingMinutes(const QDateTime& date, qint64 minutes);
QDateTime dateBySubtractingMinutes(const QDateTime& date, qint64 minutes);
// 00:00:00 local time of the date's day.
QDateTime dateAtStartOfDay(const QDateTime& date);
// The calendar difference from `other` to `date` (weekday fields stay 0).
DateComponents componentsWithOffsetFromDate(const QDateTime& date, const QDateTime& other);
// (date - other) in whole minutes, hours or days, truncated toward zero.
qint64 minutesAfterDate(const QDateTime& date, const QDateTime& other);
qint64 hoursAfterDate(const QDateTime& date, const QDateTime& other);
qint64 daysAfterDate(const QDateTime& date, const QDateTime& other);
// (other - date) likewise.
qint64 minutesBeforeDate(const QDateTime& date, const QDateTime& other);
qint64 hoursBeforeDate(const QDateTime& date, const QDateTime& other);
qint64 daysBeforeDate(const QDateTime& date, const QDateTime& other);
// Whole calendar days from `date` to `other`.
qint64 distanceInDaysToDate(const QDateTime& date, const QDateTime& other);

// --- fields (local time) ---

// The hour of now + 30 minutes; the date is not read.
qint64 nearestHour(const QDateTime& date);
qint64 hour(const QDateTime& date);
qint64 minute(const QDateTime& date);
qint64 seconds(const QDateTime& date);
qint64 day(const QDateTime& date);
qint64 month(const QDateTime& date);
// Week of the year, as the user's locale counts weeks.
qint64 week(const QDateTime& date);
// 1 is Sunday, 7 Saturday.
qint64 weekday(const QDateTime& date);
// Which occurrence of its weekday in the month the day is (1 to 5).
qint64 nthWeekday(const QDateTime& date);
qint64 year(const QDateTime& date);

// --- written forms (user's locale, local time) ---

QString formattedShortDateString(const QDateTime& date); // "HH:mm"
QString formattedLongDateString(const QDateTime& date);  // "d MMMM"
QString formattedFullDateString(const QDateTime& date);  // "d MMMM yy"
// "Aujourd'hui à 09:05", "Hier à ...", "Demain à ...", "Le dd/MM/yyyy à HH:mm".
QString humanReadable(const QDateTime& date);
// "Just now", "5 minutes ago", "2 hours ago", "At 09:05", ... — by the
// distance from now, in the past or in the future alike.
QString relativeDate(const QDateTime& date);

} // namespace DateOrvalis
