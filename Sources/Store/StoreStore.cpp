/*
 * Answers the shop's timetable questions and formats its address lines. Weekly opening hours are
 * matched by day of week and by minute of the day, both taken in StoreClock's zone. Dated delivery
 * and take-away hours are matched by a "yyyyMMdd" day text. buildListOfTimeWithDelay takes today's
 * bounds from hoursToday and hands each begin/end pair to timesBetweenStart, which steps through
 * quarter hours with roundToNextQuarter. Every method only reads the stored hour entries and never
 * changes them.
 */
#include "Store/StoreStore.h"

#include "Store/StoreClock.h"

namespace {

// Sets both the step between offered pickup times and the grid that roundToNextQuarter snaps to,
// so changing it changes both.
constexpr qint32 slotMinutes = 15;

// Lets every loop treat an absent list as an empty one. The empty list is a function static, so
// the returned reference stays valid after the call.
const QList<StoreOpeningHoursPtr>& entriesOf(const std::optional<QList<StoreOpeningHoursPtr>>& list)
{
    static const QList<StoreOpeningHoursPtr> none;
    return list ? *list : none;
}

// "yyyyMMdd" of the moment's day in the shop's zone, digits only, whatever the locale.
QString dayText(const QDateTime& moment)
{
    const QDate day = StoreClock::local(moment).date();
    // Zero-padded fields keep the text at eight digits, so month 3 and day 5 become "03" and "05"
    // and compare equal to the server's stringDate.
    return QString::asprintf("%04d%02d%02d", day.year(), day.month(), day.day());
}

// Concatenates the morning list and then the afternoon list of every entry dated that day, in list
// order, so two entries for one day give both sets. Null entries and absent lists add nothing;
// with no match the result is empty.
QVariantList datedTimes(const std::optional<QList<StoreOpeningHoursPtr>>& hours, const QDateTime& day)
{
    const QString text = dayText(day);
    QVariantList times;
    for (const StoreOpeningHoursPtr& entry : entriesOf(hours)) {
        if (!entry || entry->stringDate() != text)
            continue;
        times += entry->morningTimes().value_or(QVariantList());
        times += entry->afternoonTimes().value_or(QVariantList());
    }
    return times;
}

// An active period whose bounds are not both set counts as closed.
bool periodUsable(bool active, const QDateTime& begin, const QDateTime& end)
{
    return active && begin.isValid() && end.isValid();
}

// Compares only the time of day of the bounds, strictly, so the begin and end minutes themselves
// count as closed. With 09:00 to 12:00 the bounds are 540 and 720: minute 540 is closed, 541 is
// open and 720 is closed. A period whose end minute is below its begin never matches.
bool insidePeriod(bool active, const QDateTime& begin, const QDateTime& end, qint32 minute)
{
    return periodUsable(active, begin, end) && StoreStore::minutesInTime(begin) < minute
        && minute < StoreStore::minutesInTime(end);
}

// The moment of `day` at the given minute of the day, in the shop's zone.
QDateTime atMinute(const QDate& day, qint32 minute)
{
    // Minute 1425 gives 23:45 in StoreClock's zone. Callers pass values from minutesInTime, which
    // stay within 0 to 1439.
    return QDateTime(day, QTime(minute / 60, minute % 60), StoreClock::timeZone());
}

} // namespace

// Looks up the dated delivery list, not the weekly opening hours.
QVariantList StoreStore::getDeliveryHoursWithDay(const QDateTime& day) const
{
    return datedTimes(m_deliveryHours, day);
}

// Looks up the dated take-away list, not the weekly opening hours.
QVariantList StoreStore::getTakeAwayHoursWithDay(const QDateTime& day) const
{
    return datedTimes(m_takeawayHours, day);
}

// Bounds come in begin/end pairs: for each entry of today, in list order, the morning pair and
// then the afternoon pair. A period that is inactive or lacks a bound adds no pair. Two entries
// for the same day give more than four bounds.
QList<QDateTime> StoreStore::hoursToday() const
{
    const int today = StoreClock::now().date().dayOfWeek(); // Qt counts Monday 1 to Sunday 7
    QList<QDateTime> bounds;
    for (const StoreOpeningHoursPtr& entry : entriesOf(m_openingHours)) {
        if (!entry || entry->dayIndex() != today)
            continue;
        if (periodUsable(entry->morningActive(), entry->morningBegin(), entry->morningEnd()))
            bounds << entry->morningBegin() << entry->morningEnd();
        if (periodUsable(entry->afternoonActive(), entry->afternoonBegin(), entry->afternoonEnd()))
            bounds << entry->afternoonBegin() << entry->afternoonEnd();
    }
    return bounds;
}

bool StoreStore::storeIsOpenAtDate(const QDateTime& date) const
{
    // Converting first makes the day of week and the minute both come from the shop's zone,
    // whatever zone the caller's moment is in.
    const QDateTime local = StoreClock::local(date);
    const int day = local.date().dayOfWeek();
    const qint32 minute = minutesInTime(local);
    // Returns true as soon as any entry for that day holds the minute in either period. With no
    // hours or no entry for the day, the shop is closed.
    for (const StoreOpeningHoursPtr& entry : entriesOf(m_openingHours)) {
        if (!entry || entry->dayIndex() != day)
            continue;
        if (insidePeriod(entry->morningActive(), entry->morningBegin(), entry->morningEnd(), minute)
            || insidePeriod(entry->afternoonActive(), entry->afternoonBegin(), entry->afternoonEnd(), minute))
            return true;
    }
    return false;
}

bool StoreStore::storeIsNowOpen() const
{
    return storeIsOpenAtDate(StoreClock::now());
}

// Four bounds are treated as a morning period and an afternoon period. Each period is used only
// while now is still before its end minute. Any other count, including zero or six from duplicate
// entries for the day, gives no times.
QList<QDateTime> StoreStore::buildListOfTimeWithDelay(qint32 delay) const
{
    const QList<QDateTime> bounds = hoursToday();
    const qint32 now = minutesInTime(StoreClock::now());
    QList<QDateTime> times;
    if (bounds.size() == 4) {
        if (now < minutesInTime(bounds[1]))
            times += timesBetweenStart(bounds[0], bounds[1], delay);
        if (now < minutesInTime(bounds[3]))
            times += timesBetweenStart(bounds[2], bounds[3], delay);
    } else if (bounds.size() == 2 && now <= minutesInTime(bounds[1])) {
        times += timesBetweenStart(bounds[0], bounds[1], delay);
    }
    return times;
}

// Worked case: start 11:00, end 14:00, delay 30, now 10:20. Since 620 is below 660, the first time
// is 11:00 plus 30 plus 15 minutes, which is 11:45. It then steps 12:00, 12:15 and so on up to
// 13:45. The delay is counted from the opening, plus one step.
QList<QDateTime> StoreStore::timesBetweenStart(const QDateTime& start, const QDateTime& end, qint32 delay) const
{
    const QDateTime now = StoreClock::now();
    const QDate today = now.date();
    // The bounds carry only a time of day: the period is today's. Times are
    // compared as full moments, so a delay that reaches past midnight gives
    // no time rather than a run through the next day.
    const QDateTime periodEnd = atMinute(today, minutesInTime(end));
    // This is the latest start for a full step before closing; with an end of 14:00 it is 13:45.
    const QDateTime lastStart = periodEnd.addSecs(-qint64(slotMinutes) * 60);

    QDateTime time;
    // Only the time of day is compared, so the date part of start does not matter.
    if (minutesInTime(now) < minutesInTime(start)) {
        // The start keeps its seconds here, while periodEnd is built from whole minutes.
        const QDateTime periodStart(today, StoreClock::local(start).time(), StoreClock::timeZone());
        time = periodStart.addSecs((qint64(delay) + slotMinutes) * 60);
    } else {
        // Worked case: now 12:07 with delay 20 gives 12:27, which is moved on to 12:30. Any
        // seconds of now are carried into every time offered.
        time = roundToNextQuarter(now.addSecs(qint64(delay) * 60));
    }

    // Only times before the period's end can be offered: the shop is closed from then on.
    QList<QDateTime> times;
    while (time < periodEnd) {
        times.append(time);
        // Stops after the first time at or past lastStart, so the last time offered lies less than
        // one step before the end.
        if (!(time < lastStart))
            break;
        // Adding one step to a time on the grid lands on the grid again; the rounding keeps the
        // sequence on quarter minutes.
        time = roundToNextQuarter(time.addSecs(qint64(slotMinutes) * 60));
    }
    return times;
}

// Seconds are dropped, so 13:47:59 gives 827. An invalid moment, which has no valid time, counts
// as minute 0, midnight.
qint32 StoreStore::minutesInTime(const QDateTime& date)
{
    const QTime time = StoreClock::local(date).time();
    return time.isValid() ? time.hour() * 60 + time.minute() : 0;
}

// The outer modulo leaves times already on the grid unchanged. Minute 47 gives (15 - 2) % 15 = 13,
// so 13:47 becomes 14:00. Minute 45 gives 15 % 15 = 0, so 13:45 stays. The result is expressed in
// the shop's zone.
QDateTime StoreStore::roundToNextQuarter(const QDateTime& date)
{
    const QDateTime local = StoreClock::local(date);
    const qint32 minute = local.time().minute();
    const qint32 forward = (slotMinutes - minute % slotMinutes) % slotMinutes;
    return local.addSecs(qint64(forward) * 60);
}

// If the first line is absent but the second is present, the text starts with "\n". With neither
// present, the result is an empty string.
QString StoreStore::addressFromStore() const
{
    QString text("");
    if (m_address)
        text += *m_address;
    if (m_address_2)
        text += "\n" + *m_address_2;
    return text;
}

// If the zip code is absent but the city is present, the text starts with a space before the city.
QString StoreStore::cityFromStore() const
{
    QString text("");
    if (m_zipCode)
        text += *m_zipCode;
    if (m_city)
        text += " " + *m_city;
    return text;
}
