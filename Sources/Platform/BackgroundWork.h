#pragma once

#include <QString>
#include <QtGlobal>
#include <exception>
#include <functional>
#include <future>
#include <optional>

class QWidget;

// Work that grows with the user's data (a catalog or a shop written or read
// whole) runs on a worker thread while the window's thread waits for it
// without freezing. The wait turns the event loop: it takes no user input,
// but timers, posted calls and network answers run meanwhile and may change
// any model. So a job never reads a live model: it works on a copy of plain
// values taken on the window's thread before it starts (cheap, the values
// being implicitly shared), and its results are applied there after it ends.
// Past a short moment a progress overlay says what runs. A job that ends at
// once never turns the loop.
//
// Jobs of one key (the path of the file they write or read, compared by
// where the file really lies) run one after another in the order they were
// asked for, so a save asked for while
// another writes the same file lands after it, and the newest data stays.
//
// Off the main thread, or with no application, the work runs in place.
namespace BackgroundWork {

// The view the progress overlay covers (the main window's content); none
// when it goes.
void setProgressView(QWidget* view);

// Runs work and says, in a sentence for the user, why it ended early when
// it threw: memory ran out, or another exception. Every job on a worker
// goes through it: an exception that leaves a worker's thread ends the
// program. The failure is logged.
std::optional<QString> failureOf(const std::function<void()>& work);

// Why no worker could be started (the system gave no thread: memory for
// its stack ran out, or too many run), in a sentence for the user. The
// system's reason is logged.
QString failureToStart(const std::exception& error);

// Starts work on a worker, after every job of the same key asked for
// before it, and returns at once. Work that throws ends there; the job
// then sets no result of its own, so its results start as a failure.
// When no worker can be started, the work does not run: notStarted is
// told why on the calling thread before start returns, and the job has
// ended. Any thread may start work; the caller may let the returned future
// go, the job runs on to its end.
std::shared_future<void> start(const QString& key, std::function<void()> work,
                               const std::function<void(const QString& why)>& notStarted = {});

// How many jobs started here have not ended yet (any thread): tests wait
// until what a step set going has ended. When none runs, the thread of the
// last job to end is joined here (it may still be exiting), so that no
// thread of a job is left after.
int runningJobs();

// The address space a job run() starts now takes beside what the work
// itself allocates: its thread's stack and the heap the allocator reserves
// for a new thread. None where the work runs in place.
qint64 workerRoom();

// Starts work as start() does and returns once it has ended, with why it
// ended early (see failureOf) or did not start, or nothing. Files it writes join the
// AtomicFile batch open on the calling thread, so the files of one save are
// still renamed together, and none of them lands when it ends early; a
// write made by others during the wait lands at once.
std::optional<QString> run(const QString& status, const std::function<void()>& work, const QString& key = QString());

// Whether a wait of waitUntil() or run() turns the event loop on this thread
// now: what may not run inside one (opening a project) waits until it ends.
bool isWaiting();

// Returns once finished() answers true; it is asked on the calling thread,
// every few milliseconds, and may move the work on itself. This thread's
// AtomicFile batch is set aside while the loop turns.
void waitUntil(const QString& status, const std::function<bool()>& finished);

}
