/*
 * Gives a test a folder it can turn read-only or full, as a small tmpfs where this process may
 * mount and as a plain folder otherwise. The plain folder is made read-only by chmod and full by a
 * zero file-size limit, and each change is undone when the disk goes. Whether mounting works is
 * probed once per process. runTestInOwnNamespace re-runs the current test in a child with its own
 * user and mount namespaces, where that child may mount whatever the parent may.
 */
#include "support/SmallDisk.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {
namespace smalldisk {

// Set in the child that runs a test in a namespace of its own.
constexpr const char* kInOwnNamespace = "ORVALIS_TEST_OWN_NAMESPACE";

// Mounts a tiny tmpfs on a throwaway folder and detaches it at once. Success is the whole answer,
// and mounts() caches it for the process.
bool probeMount()
{
    if (qEnvironmentVariableIntValue("ORVALIS_TEST_NO_MOUNT") == 1)
        return false;
    QTemporaryDir probe;
    const QByteArray path = QFile::encodeName(probe.path());
    if (!probe.isValid() || ::mount("tmpfs", path.constData(), "tmpfs", 0, "size=64k") != 0)
        return false;
    ::umount2(path.constData(), MNT_DETACH);
    return true;
}

// Only calls that are safe between fork and exec in a process with threads.
bool writeAll(const char* file, const char* text)
{
    const int fd = ::open(file, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Only open, write and close are used, all plain system calls: the caller is a forked child
    // that has not yet run execve.
    const ssize_t length = ssize_t(std::strlen(text));
    const bool written = ::write(fd, text, size_t(length)) == length;
    ::close(fd);
    return written;
}

} // namespace smalldisk
} // namespace

SmallDisk::SmallDisk(const QString& folder)
    : m_folder(folder)
{
    if (!QDir().mkpath(folder)) {
        m_error = "the folder could not be made";
        return;
    }
    // Without mounting, the plain folder is the disk and m_error stays empty, so isValid() is
    // still true.
    if (!mounts())
        return;
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=8m") != 0)
        m_error = QString("not mounted: ") + std::strerror(errno);
    else
        m_mounted = true;
}

SmallDisk::~SmallDisk()
{
    // Read-only and full are undone before unmounting, so a plain folder gets its permissions and
    // this process its file-size limit back. Each call does nothing where the state was never set.
    setReadOnly(false);
    setFull(false);
    if (m_mounted)
        ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
}

bool SmallDisk::mounts()
{
    static const bool can = smalldisk::probeMount();
    return can;
}

const char* SmallDisk::way()
{
    if (!mounts())
        return "small disks: plain folders (this process may not mount), read-only by their permissions, full by a "
               "limit on file sizes";
    return qEnvironmentVariableIsSet(smalldisk::kInOwnNamespace)
               ? "small disks: tmpfs mounts in a user and mount namespace of the test's own"
               : "small disks: tmpfs mounts, unmounted by the test";
}

bool SmallDisk::setReadOnly(bool readOnly)
{
    if (readOnly == m_readOnly)
        return true;
    m_readOnly = readOnly;
    const QByteArray path = QFile::encodeName(m_folder);
    if (m_mounted)
        return ::mount(nullptr, path.constData(), nullptr, MS_REMOUNT | (readOnly ? MS_RDONLY : 0), nullptr) == 0;
    bool done = true;
    if (readOnly) {
        m_permissions.clear();
        QDirIterator it(m_folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        // The iterator yields only what lies below the folder, so the folder itself is added.
        QStringList entries{m_folder};
        while (it.hasNext())
            entries << it.next();
        for (const QString& entry : entries) {
            struct stat status {};
            const QByteArray name = QFile::encodeName(entry);
            // Symbolic links are skipped, since chmod would follow them and change their targets.
            if (::lstat(name.constData(), &status) != 0 || S_ISLNK(status.st_mode))
                continue;
            m_permissions.append({entry, int(status.st_mode & 07777)});
            // The write bits are taken away from the permission bits, e.g. 0755 becomes 0555. A
            // failure clears done but does not stop the loop.
            done = ::chmod(name.constData(), status.st_mode & 07777 & ~mode_t(0222)) == 0 && done;
        }
    } else {
        for (const auto& [entry, mode] : std::as_const(m_permissions))
            done = ::chmod(QFile::encodeName(entry).constData(), mode_t(mode)) == 0 && done;
        m_permissions.clear();
    }
    return done;
}

bool SmallDisk::setFull(bool full)
{
    if (full == m_full)
        return true;
    m_full = full;
    const QString filler = m_folder + "/filler";
    if (m_mounted) {
        if (!full)
            return QFile::remove(filler);
        QFile fill(filler);
        if (!fill.open(QIODevice::WriteOnly))
            return false;
        const QByteArray chunk(64 * 1024, 'x');
        // Writes 64 KiB chunks until one is short or a flush fails, which happens once the 8 MB
        // tmpfs is full, after about 128 chunks. That failure is the goal, so the call returns
        // true.
        while (fill.write(chunk) == chunk.size() && fill.flush()) {
        }
        return true;
    }
    if (full) {
        // The current limit is kept so that clearing "full" restores it.
        if (::getrlimit(RLIMIT_FSIZE, &m_sizeLimit) != 0)
            return false;
        // Past the limit a write would raise SIGXFSZ, which kills the process by default. Ignored,
        // the write fails instead.
        std::signal(SIGXFSZ, SIG_IGN);
        // The soft limit goes to zero and the hard one stays, so the saved soft limit can be set
        // again later.
        const rlimit none{0, m_sizeLimit.rlim_max};
        return ::setrlimit(RLIMIT_FSIZE, &none) == 0;
    }
    const bool done = ::setrlimit(RLIMIT_FSIZE, &m_sizeLimit) == 0;
    std::signal(SIGXFSZ, SIG_DFL);
    return done;
}

std::optional<int> SmallDisk::runTestInOwnNamespace(int deadlineMs)
{
    // A child already in its own namespace, or a run told not to mount, runs the test here.
    if (qEnvironmentVariableIsSet(smalldisk::kInOwnNamespace) || qEnvironmentVariableIntValue("ORVALIS_TEST_NO_MOUNT") == 1)
        return std::nullopt;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!test)
        return std::nullopt;

    // All the child needs, made before the fork: it may only make plain
    // system calls until it runs the program again.
    const std::string program = QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
    // The filter picks only the current test, e.g. --gtest_filter=Suite.Name.
    const std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
    std::vector<char*> arguments{const_cast<char*>(program.c_str()), const_cast<char*>(filter.c_str()), nullptr};
    const std::string marker = std::string(smalldisk::kInOwnNamespace) + "=1";
    std::vector<char*> environment;
    for (char** variable = environ; *variable; ++variable)
        environment.push_back(*variable);
    environment.push_back(const_cast<char*>(marker.c_str()));
    environment.push_back(nullptr);
    // The user is root in its namespace, with the rights to mount there.
    const std::string userMap = "0 " + std::to_string(::geteuid()) + " 1";
    const std::string groupMap = "0 " + std::to_string(::getegid()) + " 1";
    // If the kernel refuses a user namespace, root can still take a mount namespace alone.
    const bool root = ::geteuid() == 0;

    // Says "refused" before the run, or closes unread as the program runs again.
    int refused[2];
    // Both ends close at a successful execve, so the parent reads end of file. One byte read means
    // the child's setup failed.
    if (::pipe2(refused, O_CLOEXEC) != 0)
        return std::nullopt;
    // Empties stdio buffers so the child does not write the same output again.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(refused[0]);
        ::close(refused[1]);
        return std::nullopt;
    }
    if (child == 0) {
        ::close(refused[0]);
        // A test stopped midway takes its child, and so the child's mounts, with it.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        bool ready = ::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0;
        if (ready)
            ready = smalldisk::writeAll("/proc/self/setgroups", "deny") && smalldisk::writeAll("/proc/self/uid_map", userMap.c_str())
                    && smalldisk::writeAll("/proc/self/gid_map", groupMap.c_str());
        else if (root)
            ready = ::unshare(CLONE_NEWNS) == 0;
        // Nothing mounted in the child reaches the namespace it came from.
        if (ready)
            ready = ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        if (ready)
            ::execve(program.c_str(), arguments.data(), environment.data());
        // Reached only when setup or execve failed.
        const char no = 'x';
        [[maybe_unused]] const ssize_t said = ::write(refused[1], &no, 1);
        ::_exit(127);
    }
    ::close(refused[1]);
    char answer = 0;
    ssize_t got;
    do
        got = ::read(refused[0], &answer, 1);
    while (got < 0 && errno == EINTR);
    ::close(refused[0]);
    // The child refused, so it is reaped and the test runs in this process.
    if (got == 1) {
        ::waitpid(child, nullptr, 0);
        return std::nullopt;
    }

    // A pidfd becomes readable when the child ends, which lets the wait honour the deadline.
    // Without a pidfd, waitpid below waits with no limit.
    const int ended = int(::syscall(SYS_pidfd_open, child, 0));
    if (ended >= 0) {
        pollfd done{ended, POLLIN, 0};
        int ready;
        do
            ready = ::poll(&done, 1, deadlineMs);
        while (ready < 0 && errno == EINTR);
        ::close(ended);
        if (ready == 0) {
            std::fprintf(stderr, "the run in a namespace of its own did not end within %d ms\n", deadlineMs);
            ::kill(child, SIGKILL);
        }
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Gives the exit code, or 128 plus the signal number, as a shell does: a child killed by
    // SIGKILL gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
