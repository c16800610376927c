#pragma once

#include <QString>

// While one lives, flock(2) on a file under `folder` answers ENOLCK ("No locks
// available"), as an NFS mount without its lock manager or a FUSE disk that
// refuses locks does; every other lock is the system's. The test program's
// own flock stands in for the C library's: the core library reaches it
// through the program's symbols, as it would a preloaded one.
class RefusedLocks {
public:
    explicit RefusedLocks(const QString& folder);
    ~RefusedLocks();
    RefusedLocks(const RefusedLocks&) = delete;
    RefusedLocks& operator=(const RefusedLocks&) = delete;

    // How many locks were refused so far: none means the stand-in is not the
    // flock the program calls.
    static int refused();
};
