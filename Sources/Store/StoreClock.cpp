/*
 * The moment and zone overrides live in function-local statics; now(), timeZone() and local() use
 * an override when one is set and the system's values otherwise.
 */
#include "Store/StoreClock.h"

namespace {

std::function<QDateTime()>& nowOverride()
{
    static std::function<QDateTime()> function;
    return function;
}

std::optional<QTimeZone>& zoneOverride()
{
    static std::optional<QTimeZone> zone;
    return zone;
}

} // namespace

QDateTime StoreClock::now()
{
    // An empty std::function tests false, so with no override set the system's current time is
    // used. Either way the moment passes through local().
    return local(nowOverride() ? nowOverride()() : QDateTime::currentDateTime());
}

QTimeZone StoreClock::timeZone()
{
    return zoneOverride().value_or(QTimeZone::systemTimeZone());
}

QDateTime StoreClock::local(const QDateTime& moment)
{
    // An invalid moment is returned unchanged, not converted.
    return moment.isValid() ? moment.toTimeZone(timeZone()) : moment;
}

void StoreClock::setNow(std::function<QDateTime()> now)
{
    nowOverride() = std::move(now);
}

void StoreClock::setTimeZone(std::optional<QTimeZone> zone)
{
    zoneOverride() = std::move(zone);
}
