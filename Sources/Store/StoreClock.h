#pragma once

#include <QDateTime>
#include <QTimeZone>
#include <functional>
#include <optional>

// The clock and time zone that the shop's hour logic reads: the system's by
// default. Tests put a fixed moment and zone in their place, so the pickup
// times do not depend on when or where they run.
class StoreClock {
public:
    StoreClock() = delete;

    // The current moment, expressed in timeZone().
    static QDateTime now();
    static QTimeZone timeZone();
    // A moment expressed in timeZone(), where its hour and minute are read.
    static QDateTime local(const QDateTime& moment);

    // An empty function or zone brings back the system's.
    static void setNow(std::function<QDateTime()> now);
    static void setTimeZone(std::optional<QTimeZone> zone);
};
