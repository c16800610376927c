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
#include <condition_variable>
#include <cstdlib>
#include <future>
#include <map>
#include <mutex>
#include <new>
#include <thread>

#include <pthread.h>

namespace {
namespace backgroundwork {

// A job that ends within this time is waited for plainly: the event loop
// does not turn under the caller for it. Kept short, as a long job's wait
// adds it whole to the pause the caller has made before it (a large save's
// copy of what it writes).
constexpr int kQuietMs = 10;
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

// The last job asked for under each key, and the jobs without a key, until
// they end. Each job runs on a thread of its own, whose handle is held here
// while the job runs. A thread whose job has ended still has its exit to
// make (the allocator tidies the heap it used, tens of milliseconds for a
// large read): nobody waits for that on the window's thread. The ended
// thread leaves its handle for the next one that ends, which joins it; the
// last one is joined when the running jobs are counted, or as the program
// ends, once every job has ended. Any thread may start jobs.
struct Jobs {
    std::mutex mutex;
    QHash<QString, std::shared_future<void>> last;
    QList<std::shared_future<void>> unkeyed;
    // The threads whose job has not handed its handle on yet, by number.
    std::map<quint64, std::thread> running;
    quint64 started = 0;
    // The thread that ended last, perhaps still exiting.
    std::thread exited;
    std::condition_variable threadEnded;

    ~Jobs()
    {
        std::unique_lock<std::mutex> lock(mutex);
        threadEnded.wait(lock, [this] { return running.empty(); });
        std::thread lastOne = std::move(exited);
        lock.unlock();
        if (lastOne.joinable())
            lastOne.join();
    }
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

void dropEnded(Jobs& jobs)
{
    for (auto entry = jobs.last.begin(); entry != jobs.last.end();)
        entry = hasEnded(entry.value()) ? jobs.last.erase(entry) : std::next(entry);
    jobs.unkeyed.removeIf(hasEnded);
}

// glibc keeps the small blocks a thread frees apart until a large request
// reaches their heap, which then merges them all: tens of milliseconds after a
// large job, paid by whichever thread makes that request or frees one of the
// job's blocks next, often the window's. A large request made here, on the
// job's own thread before its end is told, merges them where nobody waits.
void tidyHeap()
{
#ifdef __GLIBC__
    constexpr std::size_t kLargeRequest = 64 << 10; // past the small sizes, short of a mapping of its own
    void* block = std::malloc(kLargeRequest);
    // Kept from being optimised away with its free.
    asm volatile("" : : "r"(block) : "memory");
    std::free(block);
#endif
}

// The last step of a job's thread, once its job has ended: its handle goes
// where the next one to end finds it, and the thread that ended before it is
// joined here, off every thread that waits for a job.
void handOn(quint64 thread)
{
    Jobs& held = jobs();
    std::thread before;
    {
        const std::lock_guard<std::mutex> lock(held.mutex);
        auto self = held.running.extract(thread);
        before = std::exchange(held.exited, std::move(self.mapped()));
        held.threadEnded.notify_all();
    }
    if (before.joinable())
        before.join();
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
    std::unique_lock<std::mutex> lock(jobs.mutex);
    backgroundwork::dropEnded(jobs);
    const std::shared_future<void> before = key.isEmpty() ? std::shared_future<void>() : jobs.last.value(key);
    std::shared_future<void> job;
    const quint64 number = ++jobs.started;
    // With no thread stack to be had the system refuses the worker; past
    // here that would end the program.
    try {
        std::promise<void> end;
        job = end.get_future().share();
        // Its place first: the thread hands its handle on from there, under the lock.
        std::thread& thread = jobs.running[number];
        try {
            thread = std::thread([before = before, work = std::move(work), end = std::move(end), number]() mutable {
                if (before.valid())
                    before.wait();
                failureOf(work);
                // What the work holds goes before the job is said to have ended.
                work = nullptr;
                before = {};
                backgroundwork::tidyHeap();
                end.set_value();
                backgroundwork::handOn(number);
            });
        } catch (...) {
            jobs.running.erase(number);
            throw;
        }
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
    std::thread exited;
    int running = 0;
    {
        const std::lock_guard<std::mutex> lock(jobs.mutex);
        backgroundwork::dropEnded(jobs);
        // A job's thread counts until it has handed its handle on.
        running = int(jobs.running.size());
        if (running == 0)
            exited = std::move(jobs.exited);
    }
    if (exited.joinable())
        exited.join();
    return running;
}

qint64 BackgroundWork::workerRoom()
{
    if (backgroundwork::waitsInPlace())
        return 0;
    // The stack, and a heap of 64 MB whose aligned place is found in a
    // reservation of twice that: 136 MB at the peak of a small read.
    std::size_t stack = 8 << 20;
    pthread_attr_t defaults;
    if (pthread_getattr_default_np(&defaults) == 0) {
        pthread_attr_getstacksize(&defaults, &stack);
        pthread_attr_destroy(&defaults);
    }
    constexpr qint64 kThreadHeap = 64 << 20;
    return qint64(stack) + 2 * kThreadHeap;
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
