/*
 * Hands functions to the thread of the QCoreApplication instance through queued calls: queued
 * outright, run at once when already there, or after a timer delay.
 */
#include "Platform/MainThread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <QTimer>

namespace MainThread {

bool isMainThread()
{
    auto* app = QCoreApplication::instance();
    // With no application object there is no main thread, so the answer is false.
    return app && QThread::currentThread() == app->thread();
}

void post(std::function<void()> fn)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(fn), Qt::QueuedConnection);
}

void run(std::function<void()> fn)
{
    if (isMainThread())
        fn();
    else
        post(std::move(fn));
}

void after(int milliseconds, std::function<void()> fn)
{
    auto* app = QCoreApplication::instance();
    // From another thread the call reposts itself, so the timer starts on the main thread and the
    // delay counts from then.
    if (!isMainThread()) {
        post([milliseconds, fn = std::move(fn)]() mutable { after(milliseconds, std::move(fn)); });
        return;
    }
    QTimer::singleShot(milliseconds, app, std::move(fn));
}

}
