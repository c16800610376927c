#include "Platform/DrawingThreads.h"

#include "Platform/Log.h"

#include <QThreadPool>
#include <QtGlobal>

#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>

namespace {
namespace drawingthreads {

// Past this many threads the pool's parts are not drawn any faster, and each
// holds a stack's address space for the program's whole life.
constexpr int kMostThreads = 8;

// The jobs that make the threads each wait until all have arrived, so that
// every one holds a thread of its own.
struct Arrivals {
    std::mutex mutex;
    std::condition_variable changed;
    int arrived = 0;
    bool released = false;
};

// Qt says so, and only so, when a thread of its own could not be made (its
// stack's size refused, or its creation); the pool then counts it as running
// for good.
std::atomic<bool> refused = false;
QtMessageHandler passOn = nullptr;
// Threads of the pool made and running, once makeAll ended; -1 before.
int made = -1;

void noteRefusal(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("QThread::start: Thread ")))
        refused = true;
    if (passOn)
        passOn(type, context, message);
}

} // namespace drawingthreads
} // namespace

bool DrawingThreads::makeAll()
{
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setMaxThreadCount(qMin(pool->maxThreadCount(), drawingthreads::kMostThreads));
    pool->setExpiryTimeout(-1);
    const int count = pool->maxThreadCount();
    const auto arrivals = std::make_shared<drawingthreads::Arrivals>();
    drawingthreads::refused = false;
    drawingthreads::passOn = qInstallMessageHandler(drawingthreads::noteRefusal);
    int started = 0;
    bool threw = false;
    try {
        for (; started < count && !drawingthreads::refused; ++started)
            pool->start([arrivals, count] {
                std::unique_lock<std::mutex> lock(arrivals->mutex);
                ++arrivals->arrived;
                arrivals->changed.notify_all();
                arrivals->changed.wait(lock, [&] { return arrivals->released || arrivals->arrived == count; });
            });
    } catch (const std::exception& error) { // std::bad_alloc for a thread's object
        logLine(QStringLiteral("Drawing threads not made: %1").arg(QString::fromLocal8Bit(error.what())));
        drawingthreads::refused = true;
        threw = true;
    }
    qInstallMessageHandler(drawingthreads::passOn);
    std::unique_lock<std::mutex> lock(arrivals->mutex);
    if (drawingthreads::refused) {
        // The start that was refused was counted, unless it threw.
        drawingthreads::made = threw ? started : started - 1;
        arrivals->released = true;
        arrivals->changed.notify_all();
        logLine(QStringLiteral("Drawing threads not made: the system gave %1 of %2").arg(drawingthreads::made).arg(count));
        return false;
    }
    // Every thread asked for was made, so each job arrives.
    arrivals->changed.wait(lock, [&] { return arrivals->arrived == count; });
    drawingthreads::made = count;
    return true;
}

bool DrawingThreads::canDraw()
{
    return drawingthreads::made != 0;
}
