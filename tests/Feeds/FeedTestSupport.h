#pragma once

#include "Feeds/DataManager.h"
#include "support/TestEventLoop.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QTimeZone>

// Counts what a feed manager tells its module.
struct RecordingDelegate : QObject, DataManagerDelegate {
    int received = 0;
    QList<Error> errors;
    void dataReceived(DataManager*) override { ++received; }
    void dataManager(DataManager*, const Error& error) override { errors << error; }
    int calls() const { return received + int(errors.size()); }
};

// Starts the manager and waits for its one report, then for the end of what
// it set going, so that a second report would be counted.
inline void startAndWait(DataManager& manager, RecordingDelegate& delegate, int timeoutMs = 5000)
{
    manager.setDelegate(&delegate);
    const int before = delegate.calls();
    manager.start();
    waitUntil([&] { return delegate.calls() > before; }, timeoutMs);
    EXPECT_TRUE(settle());
}

inline QDateTime utc(int year, int month, int day, int hour = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, 0), QTimeZone::utc());
}
