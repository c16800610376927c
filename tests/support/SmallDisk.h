#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <sys/resource.h>

// A small disk of a test's own that it makes read-only or full, as a user's
// disk can be, for any user. Where this process may mount, a tmpfs of 8 MB
// (unmounted when the disk goes); elsewhere a plain folder, made read-only by
// its permissions and full by a limit on the size of every file this process
// writes (the limit refuses a write as a full disk does; SIGXFSZ is ignored
// meanwhile). ORVALIS_TEST_NO_MOUNT=1 takes the second way where mounting
// would work, to try it.
class SmallDisk {
public:
    explicit SmallDisk(const QString& folder);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // Made, and mounted where disks are mounted here; otherwise why not.
    bool isValid() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }

    bool setReadOnly(bool readOnly);
    bool setFull(bool full);

    // Whether this process mounts its disks, and the way they refuse in words.
    static bool mounts();
    static const char* way();

    // Runs the test under way again in a child process with a user and mount
    // namespace of its own, where any user may mount and every mount ends
    // with the child, even a killed one. Gives the child's exit status, or
    // nothing where the kernel gives no such namespace (or this process is
    // that child already): the test then runs here.
    static std::optional<int> runTestInOwnNamespace(int deadlineMs);

private:
    QString m_folder;
    QString m_error;
    bool m_mounted = false;
    bool m_readOnly = false;
    bool m_full = false;
    QList<std::pair<QString, int>> m_permissions; // as they were before read-only
    rlimit m_sizeLimit{};
};
