#include "Platform/AddressSpace.h"

#include <QFile>

#include <limits>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

qint64 AddressSpace::room()
{
    rlimit limit{};
    // A limit beyond any address a process can have (the system takes any
    // number) bounds nothing, and would not fit the answer.
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur > rlim_t(std::numeric_limits<qint64>::max()))
        return -1;
    // The first number is the pages mapped now.
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    bool ok = false;
    const qint64 pages = statm.readLine().split(' ').value(0).toLongLong(&ok);
    if (!ok)
        return -1;
    // What the allocator holds free is room too: it is used before more is mapped.
    const qint64 held = qint64(mallinfo2().fordblks);
    return qMax<qint64>(0, qint64(limit.rlim_cur) - pages * sysconf(_SC_PAGESIZE) + held);
}
