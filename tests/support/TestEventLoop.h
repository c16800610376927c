#pragma once

#include "Platform/BackgroundWork.h"
#include "Platform/HTTPClient.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <functional>
#include <memory>

// Runs the main event loop until done() holds or the time runs out.
// Gives whether done() held.
inline bool waitUntil(const std::function<bool()>& done, int timeoutMs = 5000)
{
    const QDeadlineTimer deadline(timeoutMs);
    // Looked at again after each loop: the events dispatched between the poll
    // that quit the loop and its return may have set new work going, and a
    // busy machine makes that moment long.
    while (!done()) {
        const qint64 remaining = deadline.remainingTime();
        if (remaining <= 0)
            return false;
        QEventLoop loop;
        QTimer poll;
        poll.setInterval(2);
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (done())
                loop.quit();
        });
        QTimer::singleShot(int(remaining), &loop, &QEventLoop::quit);
        poll.start();
        loop.exec();
    }
    return true;
}

// Runs the main loop until what a step set going has ended: the calls posted
// so far have run, with those they posted, no HTTP request is in flight and
// no background job (answers read, files written) runs.
// A test asserts after it that the step did nothing more (no second request,
// no second message), instead of after a fixed wait that a slow machine
// outlasts without checking anything. Gives whether it settled in time.
// heldRequests: requests the test holds unanswered on purpose, left in flight.
inline bool settle(int timeoutMs = 5000, int heldRequests = 0)
{
    const QDeadlineTimer deadline(timeoutMs);
    const auto idle = [heldRequests] {
        return HTTPClient::shared().requestsInFlight() <= heldRequests && BackgroundWork::runningJobs() == 0;
    };
    // Two quiet turns in a row (no request sent meanwhile): a completion run
    // in one turn may post work that the next one runs.
    for (int quietTurns = 0; quietTurns < 2;) {
        auto ran = std::make_shared<bool>(false);
        const quint64 sent = HTTPClient::requestsSent();
        const bool wasIdle = idle();
        QMetaObject::invokeMethod(QCoreApplication::instance(), [ran] { *ran = true; }, Qt::QueuedConnection);
        const int remaining = int(deadline.remainingTime());
        if (remaining <= 0 || !waitUntil([&] { return *ran && idle(); }, remaining)) {
            qWarning("settle: after %d ms, posted calls %s, %d HTTP requests in flight, %d background jobs",
                     timeoutMs - int(deadline.remainingTime()), *ran ? "run" : "not run",
                     HTTPClient::shared().requestsInFlight(), BackgroundWork::runningJobs());
            return false;
        }
        quietTurns = wasIdle && HTTPClient::requestsSent() == sent ? quietTurns + 1 : 0;
    }
    return true;
}

// Runs the calls posted to the main loop so far, and those they post in
// turn: for a step that leaves a request open on purpose (a server that never
// answers), where settle() would wait for it in vain.
inline bool runPostedCalls(int timeoutMs = 5000)
{
    for (int turn = 0; turn < 2; ++turn) {
        auto ran = std::make_shared<bool>(false);
        QMetaObject::invokeMethod(QCoreApplication::instance(), [ran] { *ran = true; }, Qt::QueuedConnection);
        if (!waitUntil([&] { return *ran; }, timeoutMs))
            return false;
    }
    return true;
}

// Lets the loop run for a while: only for giving a live engine time to draw,
// never before asserting that something did not happen (see settle()).
inline void spinFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}
