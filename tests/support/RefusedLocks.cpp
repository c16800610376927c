/*
 * Stands in for flock: while a RefusedLocks lives, a lock on any descriptor whose resolved path
 * starts with its folder fails with ENOLCK and is counted, and every other call goes on to the
 * next flock in symbol lookup order. The constructor sets the shared folder and the destructor
 * clears it, under the same mutex the check reads it under.
 */
#include "support/RefusedLocks.h"

#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <dlfcn.h>
#include <mutex>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace {
namespace refusedlocks {

std::mutex mutex;
std::string folder; // with its trailing slash; empty while locks are the system's
std::atomic<int> refused{0};

bool isUnderRefusedFolder(int handle)
{
    char link[64];
    char path[4096] = {};
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", handle);
    if (::readlink(link, path, sizeof path - 1) <= 0)
        return false;
    const std::lock_guard<std::mutex> lock(mutex);
    // A prefix test; the trailing slash keeps a folder /a/b from matching a file under /a/bc.
    return !folder.empty() && std::string(path).rfind(folder, 0) == 0;
}

}
}

extern "C" int flock(int handle, int operation) noexcept
{
    using Flock = int (*)(int, int);
    static const Flock system = reinterpret_cast<Flock>(::dlsym(RTLD_NEXT, "flock"));
    if (refusedlocks::isUnderRefusedFolder(handle)) {
        ++refusedlocks::refused;
        errno = ENOLCK;
        return -1;
    }
    return system(handle, operation);
}

RefusedLocks::RefusedLocks(const QString& folder)
{
    const std::lock_guard<std::mutex> lock(refusedlocks::mutex);
    // As the system names an open file: every link resolved.
    const QString real = QFileInfo(folder).canonicalFilePath();
    refusedlocks::folder = QFile::encodeName(real.isEmpty() ? folder : real).toStdString() + '/';
}

RefusedLocks::~RefusedLocks()
{
    const std::lock_guard<std::mutex> lock(refusedlocks::mutex);
    refusedlocks::folder.clear();
}

int RefusedLocks::refused()
{
    return refusedlocks::refused;
}
