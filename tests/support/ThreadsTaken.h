#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <pthread.h>
#include <sys/mman.h>
#include <thread>
#include <utility>
#include <vector>

// Starts threads that wait until it goes, until the system refuses one or
// `most` run. In a process whose address space is capped (see
// AddressSpaceLimit.h) that leaves no room for another thread's stack: the
// stacks the system keeps for reuse, those of the parent's threads in a
// forked child among them, are taken first. The system may refuse a thread
// before the room runs out (no task free for a moment on a busy machine), so
// the room left is then taken whole, and made half a thread's stack: the
// caller has some for its own allocations, and still none for a thread,
// whatever made the system refuse.
class ThreadsTaken {
public:
    explicit ThreadsTaken(std::size_t most = 1000)
    {
        m_threads.reserve(most);
        m_blocks.reserve(1024);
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
        if (!m_refused)
            return;
        std::size_t stack = 8 << 20;
        pthread_attr_t defaults;
        if (pthread_getattr_default_np(&defaults) == 0) {
            pthread_attr_getstacksize(&defaults, &stack);
            pthread_attr_destroy(&defaults);
        }
        // Address space only: nothing of it is ever touched. Large blocks
        // first, then halves, down to the smallest.
        for (std::size_t size = kLargestBlock; size >= kBlock; size /= 2) {
            while (m_blocks.size() < m_blocks.capacity()) {
                void* block = mmap(nullptr, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
                if (block == MAP_FAILED)
                    break;
                m_blocks.push_back({block, size});
            }
        }
        // Given back from the end of the last blocks (the smallest).
        for (std::size_t left = stack / 2; left > 0 && !m_blocks.empty();) {
            auto& [start, size] = m_blocks.back();
            const std::size_t part = std::min(left, size);
            munmap(static_cast<char*>(start) + (size - part), part);
            size -= part;
            left -= part;
            if (size == 0)
                m_blocks.pop_back();
        }
    }
    ~ThreadsTaken()
    {
        for (const auto& [start, size] : m_blocks)
            munmap(start, size);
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
    static constexpr std::size_t kBlock = 256 << 10;
    static constexpr std::size_t kLargestBlock = 64 << 20;

    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_release = false;
    bool m_refused = false;
    std::vector<std::thread> m_threads;
    std::vector<std::pair<void*, std::size_t>> m_blocks; // start and size
};
