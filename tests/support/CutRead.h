#pragma once

#include "Platform/PropertyList.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

// Stands in for the reads of PropertyList::read, as a failing disk or another
// program does to one file: once `after` bytes of it are read, the next read
// fails with an I/O error until mend() (IOError), or finds the file copied
// over in place, once: cut short, then written whole again, as `cp` over it
// does (Rewritten), or finds a copy of it renamed into its place, once, as a
// save of another program does (Replaced). The file keeps its bytes; other
// files read as usual.
// One at a time; reads run on any thread.
class CutRead {
public:
    enum Fault { IOError, Rewritten, Replaced };

    CutRead(const QString& path, qint64 after, Fault fault)
    {
        State& s = state();
        s.path = QFile::encodeName(path);
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            s.bytes = file.readAll();
        struct stat info {};
        ::stat(s.path.constData(), &info);
        s.device = info.st_dev;
        s.inode = info.st_ino;
        s.after = after;
        s.fault = fault;
        s.armed = true;
        s.faults = 0;
        PropertyList::setReadCall(&CutRead::read);
    }
    ~CutRead() { PropertyList::setReadCall(nullptr); }
    CutRead(const CutRead&) = delete;
    CutRead& operator=(const CutRead&) = delete;

    // The disk mended: the file's reads go through from now on.
    void mend() { state().armed = false; }
    // How many reads met the fault.
    int faults() const { return state().faults; }
    // Whether the file holds its bytes as it was made.
    bool untouched() const
    {
        QFile file(QFile::decodeName(state().path));
        return file.open(QIODevice::ReadOnly) && file.readAll() == state().bytes;
    }

private:
    struct State {
        QByteArray path;
        QByteArray bytes;
        dev_t device = 0;
        ino_t inode = 0;
        qint64 after = 0;
        Fault fault = IOError;
        std::atomic<bool> armed{false};
        std::atomic<int> faults{0};
    };
    static State& state()
    {
        static State s;
        return s;
    }

    static ssize_t read(int fd, void* buffer, size_t size)
    {
        State& s = state();
        struct stat info {};
        const off_t at = ::lseek(fd, 0, SEEK_CUR);
        if (!s.armed || ::fstat(fd, &info) != 0 || info.st_dev != s.device || info.st_ino != s.inode || at < 0)
            return ::read(fd, buffer, size);
        if (at < s.after)
            return ::read(fd, buffer, std::min<size_t>(size, size_t(s.after - at)));
        ++s.faults;
        if (s.fault == IOError) {
            errno = EIO;
            return -1;
        }
        s.armed = false;
        if (s.fault == Replaced) {
            const QString copy = QFile::decodeName(s.path) + ".copy";
            QFile file(copy);
            if (!file.open(QIODevice::WriteOnly) || file.write(s.bytes) != s.bytes.size() || !file.flush()
                || ::rename(QFile::encodeName(copy).constData(), s.path.constData()) != 0)
                return -1;
            return ::read(fd, buffer, size);
        }
        // Copied over: cut to nothing, then written again, the read seeing
        // the file in between.
        if (::truncate(s.path.constData(), 0) != 0)
            return -1;
        const ssize_t got = ::read(fd, buffer, size);
        QFile file(QFile::decodeName(s.path));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append) || file.write(s.bytes) != s.bytes.size())
            return -1;
        return got;
    }
};
