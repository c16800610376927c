#pragma once

#include <functional>

// Hands work to the main thread's event loop. Completions and models are only
// ever touched there, whatever thread the work finished on.
namespace MainThread {

bool isMainThread();

// Queues fn on the main thread; it never runs before this call returns.
void post(std::function<void()> fn);

// Runs fn now when already on the main thread, otherwise queues it.
void run(std::function<void()> fn);

// Runs fn on the main thread after the given delay (0: the next turn of the loop).
void after(int milliseconds, std::function<void()> fn);

}
