#pragma once

#include "Platform/BackgroundWork.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QtGlobal>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <malloc.h>
#include <new>
#include <poll.h>
#include <string>
#include <thread>
#include <vector>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs `body` in a child process that may map at most `bytes` beyond what
// this process maps now, less the free room the allocator holds already (the
// child would use that first), and says how it ended: "exit N" (N is what body
// answered), "out of memory" when an allocation failed, "signal N", or
// "no end within N ms" (the child is then killed). The limit bounds every
// allocation, touched or not, so a reader that reserves far more than it
// uses fails here as it would on a machine without that much memory.
// What the process maps now, in bytes; -1 where the system does not say.
inline qint64 mappedBytes()
{
    QFile status("/proc/self/status");
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmSize:"))
                return line.mid(7).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

// Inside such a child: the allocator may hold room of its own beyond the cap
// (freed blocks of other arenas, a raised trim threshold). All of it is
// taken, then about `leave` bytes given back in small blocks, so what the
// body allocates meets the cap. The blocks are never freed: the child ends.
inline void useUpHeldRoom(std::size_t leave)
{
    std::vector<std::pair<void*, std::size_t>> taken;
    taken.reserve(1 << 16);
    for (std::size_t block = 64 << 20; block >= (64 << 10); block /= 2)
        while (taken.size() < taken.capacity())
            if (void* p = std::malloc(block))
                taken.push_back({p, block});
            else
                break;
    for (std::size_t given = 0; given < leave && !taken.empty() && taken.back().second <= (1 << 20);) {
        given += taken.back().second;
        std::free(taken.back().first);
        taken.pop_back();
    }
}

inline std::string runWithinAddressSpace(qint64 bytes, int deadlineMs, const std::function<int()>& body)
{
    // The child has none of this process's threads: a job running here would
    // never end there, and the handle of one that ended here unjoined would
    // name a thread the child starts in its place.
    const QDeadlineTimer jobsDeadline(30000);
    while (BackgroundWork::runningJobs() > 0) {
        if (jobsDeadline.hasExpired())
            return "background jobs still running";
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const qint64 mapped = mappedBytes();
    if (mapped <= 0)
        return "the system does not say how much the process maps";

    int ended[2];
    if (pipe(ended) != 0)
        return "no pipe";
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        close(ended[0]);
        close(ended[1]);
        return "no child";
    }
    if (child == 0) {
        close(ended[0]);
        const qint64 room = mapped + bytes - qint64(mallinfo2().fordblks);
        const rlimit limit{rlim_t(room), rlim_t(room)};
        setrlimit(RLIMIT_AS, &limit);
        int code = 0;
        try {
            code = body();
        } catch (const std::bad_alloc&) {
            _exit(100);
        }
        _exit(code);
    }
    close(ended[1]);
    // The pipe's write end closes when the child ends, however it ends.
    pollfd done{ended[0], POLLIN, 0};
    int ready;
    do
        ready = poll(&done, 1, deadlineMs);
    while (ready < 0 && errno == EINTR);
    close(ended[0]);
    if (ready == 0)
        kill(child, SIGKILL);
    int wstatus = 0;
    while (waitpid(child, &wstatus, 0) < 0 && errno == EINTR) {
    }
    if (ready == 0)
        return "no end within " + std::to_string(deadlineMs) + " ms";
    if (WIFSIGNALED(wstatus))
        return "signal " + std::to_string(WTERMSIG(wstatus));
    if (WEXITSTATUS(wstatus) == 100)
        return "out of memory";
    return "exit " + std::to_string(WEXITSTATUS(wstatus));
}
