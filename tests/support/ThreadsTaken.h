#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

// Starts threads that wait until it goes, until the system refuses one or
// `most` run. In a process whose address space is capped (see
// AddressSpaceLimit.h) that leaves no room for another thread's stack: the
// stacks the system keeps for reuse, those of the parent's threads in a
// forked child among them, are taken first.
class ThreadsTaken {
public:
    explicit ThreadsTaken(std::size_t most = 1000)
    {
        m_threads.reserve(most);
        while (m_threads.size() < most) {
            try {
                m_threads.emplace_back([this] {
                    std::unique_lock<std::mutex> lock(m_mutex);
                    m_released.wait(lock, [this] { return m_release; });
                });
            } catch (const std::exception&) {
                m_refused = true;
                break;
            }
        }
    }
    ~ThreadsTaken()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_release = true;
        }
        m_released.notify_all();
        for (std::thread& thread : m_threads)
            thread.join();
    }
    ThreadsTaken(const ThreadsTaken&) = delete;
    ThreadsTaken& operator=(const ThreadsTaken&) = delete;

    // Whether the system refused a thread: no other can start now.
    bool refused() const { return m_refused; }

private:
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_release = false;
    bool m_refused = false;
    std::vector<std::thread> m_threads;
};
