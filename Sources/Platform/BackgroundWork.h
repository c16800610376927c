#pragma once

#include <QString>
#include <functional>

class QWidget;

// Work that grows with the user's data (a catalog or a shop written or read
// whole) runs on a worker thread while the window's thread waits for it
// without freezing: its event loop goes on painting and running timers but
// takes no user input, so nothing the user does lands in the middle of the
// work, and the work may read the caller's models as they stand. Past a
// short moment a progress overlay says what runs. A job that ends at once
// never turns the loop.
//
// Off the main thread, or with no application, the work runs in place.
namespace BackgroundWork {

// The view the progress overlay covers (the main window's content); none
// when it goes.
void setProgressView(QWidget* view);

// Runs work on a worker and returns once it has ended. Files it writes
// join the AtomicFile batch open on the calling thread, so the files of one
// save are still renamed together.
void run(const QString& status, const std::function<void()>& work);

// Returns once finished() answers true; it is asked on the calling thread,
// every few milliseconds, and may move the work on itself.
void waitUntil(const QString& status, const std::function<bool()>& finished);

}
