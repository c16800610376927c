#pragma once

#include <QFile>
#include <QList>
#include <QtGlobal>

// The most memory the process has held since the last resetPeakMemory(), in
// bytes; -1 where the system does not say.
inline qint64 peakMemorySinceReset()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

// Starts a new peak from what the process holds now.
inline void resetPeakMemory()
{
    QFile clear("/proc/self/clear_refs");
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}
