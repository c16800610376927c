#include "Platform/BackgroundWork.h"

#include "Platform/AtomicFile.h"
#include "Platform/Localized.h"
#include "Platform/Log.h"
#include "Platform/MainThread.h"
#include "Platform/ProgressOverlay.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QEventLoop>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <future>
#include <mutex>
#include <new>
#include <thread>

namespace {
namespace backgroundwork {

// A job that ends within this time is waited for plainly: the event loop
// does not turn under the caller for it.
constexpr int kQuietMs = 20;
// A call of the question that takes this long did work of its own.
constexpr int kWorkingCallMs = 2;
// The overlay comes only for a job that is still running after this.
constexpr int kOverlayMs = 300;

QPointer<QWidget>& progressView()
{
    static QPointer<QWidget> view;
    return view;
}

bool waitsInPlace()
{
    return !QCoreApplication::instance() || !MainThread::isMainThread();
}

// The last job asked for under each key, and the jobs without a key, held
// until they end: a job's future that goes waits for it. Any thread may start
// jobs. Held to the end, they are waited for before the program's other
// statics go.
struct Jobs {
    std::mutex mutex;
    QHash<QString, std::shared_future<void>> last;
    QList<std::shared_future<void>> unkeyed;
};

Jobs& jobs()
{
    static Jobs held;
    return held;
}

// How many waits turn the event loop on the main thread now.
int waiting = 0;

bool hasEnded(const std::shared_future<void>& job)
{
    return !job.valid() || job.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// Takes the jobs that have ended out of the lists, for the caller to let go
// once it no longer holds the lock: the last hold of a job joins its thread
// and destroys its work, whose captures may start jobs of their own. A
// thread is joined as soon as anyone asks, so an ended job's thread is not
// kept meanwhile (nor its handle, which names nothing in a forked process).
QList<std::shared_future<void>> takeEnded(Jobs& jobs)
{
    QList<std::shared_future<void>> ended;
    for (auto entry = jobs.last.begin(); entry != jobs.last.end();) {
        if (!hasEnded(entry.value())) {
            ++entry;
            continue;
        }
        ended.append(entry.value());
        entry = jobs.last.erase(entry);
    }
    for (auto job = jobs.unkeyed.begin(); job != jobs.unkeyed.end();) {
        if (!hasEnded(*job)) {
            ++job;
            continue;
        }
        ended.append(*job);
        job = jobs.unkeyed.erase(job);
    }
    return ended;
}

} // namespace backgroundwork
} // namespace

void BackgroundWork::setProgressView(QWidget* view)
{
    backgroundwork::progressView() = view;
}

void BackgroundWork::waitUntil(const QString& status, const std::function<bool()>& finished)
{
    using namespace std::chrono_literals;
    QElapsedTimer clock;
    clock.start();
    // A short wait passes without turning the window's loop. A question that
    // works rather than looks (a slice of work at each call) turns it from its
    // first long call, so that the window runs between the slices.
    for (;;) {
        QElapsedTimer call;
        call.start();
        if (finished())
            return;
        if (!backgroundwork::waitsInPlace()
            && (call.elapsed() >= backgroundwork::kWorkingCallMs || clock.elapsed() >= backgroundwork::kQuietMs))
            break;
        std::this_thread::sleep_for(500us);
    }

    // What runs meanwhile is not part of the caller's save.
    const AtomicFile::Batch::Suspension suspended;
    ++backgroundwork::waiting;
    const auto ended = qScopeGuard([] { --backgroundwork::waiting; });
    QPointer<ProgressOverlay> overlay;
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(2);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (finished()) {
            loop.quit();
            return;
        }
        QWidget* view = backgroundwork::progressView();
        if (!overlay && view && view->isVisible() && clock.elapsed() >= backgroundwork::kOverlayMs)
            overlay = ProgressOverlay::showOverlay(view, status);
    });
    poll.start();
    // A quit asked for meanwhile ends every running loop, this one too: the
    // wait goes on, and the quit follows once it returns.
    // No input and no sockets (another instance's open requests come that
    // way): nothing may change what the work reads.
    while (!finished())
        loop.exec(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
    if (overlay)
        overlay->dismiss();
}

bool BackgroundWork::isWaiting()
{
    return MainThread::isMainThread() && backgroundwork::waiting > 0;
}

std::optional<QString> BackgroundWork::failureOf(const std::function<void()>& work)
{
    QString why;
    bool outOfMemory = false;
    try {
        work();
        return std::nullopt;
    } catch (const std::bad_alloc&) {
        outOfMemory = true;
        why = QStringLiteral("out of memory");
    } catch (const std::exception& e) {
        why = QString::fromLocal8Bit(e.what());
    } catch (...) {
        why = QStringLiteral("unknown exception");
    }
    // Said only now, once the work's memory is let go.
    logLine(QStringLiteral("Work stopped: %1").arg(why));
    return outOfMemory ? Localized("BackgroundWorkOutOfMemory") : Localized("BackgroundWorkFailed").arg(why);
}

QString BackgroundWork::failureToStart(const std::exception& error)
{
    logLine(QStringLiteral("Work not started: %1").arg(QString::fromLocal8Bit(error.what())));
    return Localized("BackgroundWorkNotStarted");
}

std::shared_future<void> BackgroundWork::start(const QString& file, std::function<void()> work,
                                               const std::function<void(const QString& why)>& notStarted)
{
    // One file named through a linked folder is still one file.
    const QString key = file.isEmpty() ? QString() : AtomicFile::realPath(file);
    backgroundwork::Jobs& jobs = backgroundwork::jobs();
    QList<std::shared_future<void>> ended; // let go after the lock
    std::unique_lock<std::mutex> lock(jobs.mutex);
    ended = backgroundwork::takeEnded(jobs);
    const std::shared_future<void> before = key.isEmpty() ? std::shared_future<void>() : jobs.last.value(key);
    std::shared_future<void> job;
    // With no thread stack to be had the system refuses the worker; past
    // here that would end the program.
    try {
        job = std::async(std::launch::async, [before, work = std::move(work)] {
                  if (before.valid())
                      before.wait();
                  failureOf(work);
              }).share();
    } catch (const std::exception& error) { // std::system_error, or std::bad_alloc for the job's state
        lock.unlock();
        const QString why = failureToStart(error);
        if (notStarted)
            notStarted(why);
        // An ended job, for callers that wait for it or ask whether it runs.
        std::promise<void> ended;
        ended.set_value();
        return ended.get_future().share();
    }
    if (key.isEmpty())
        jobs.unkeyed.append(job);
    else
        jobs.last.insert(key, job);
    return job;
}

int BackgroundWork::runningJobs()
{
    backgroundwork::Jobs& jobs = backgroundwork::jobs();
    QList<std::shared_future<void>> ended; // let go after the lock
    const std::lock_guard<std::mutex> lock(jobs.mutex);
    ended = backgroundwork::takeEnded(jobs);
    return int(jobs.last.size() + jobs.unkeyed.size());
}

std::optional<QString> BackgroundWork::run(const QString& status, const std::function<void()>& work, const QString& key)
{
    if (backgroundwork::waitsInPlace())
        return failureOf(work);
    const bool batched = AtomicFile::Batch::isOpen();
    QList<AtomicFile::Batch::StagedFile> staged;
    std::optional<QString> failure;
    const std::shared_future<void> job = start(
        key,
        [&] {
            failure = failureOf([&] {
                if (!batched) {
                    work();
                    return;
                }
                // Work that ends early leaves its files here: the batch drops them.
                AtomicFile::Batch batch;
                work();
                staged = AtomicFile::Batch::takeStaged();
                batch.commit();
            });
        },
        [&failure](const QString& why) { failure = why; });
    waitUntil(status, [&job] { return backgroundwork::hasEnded(job); });
    job.get();
    if (batched && !failure)
        AtomicFile::Batch::adoptStaged(staged);
    return failure;
}
