#include "Platform/PictureFileCache.h"

#include <QFile>
#include <QHash>

#include <sys/stat.h>

namespace PictureFileCache {

namespace {

constexpr qint64 MaxBytes = 96ll * 1024 * 1024;

// What tells a file's versions apart: a download replaces the file (a new
// inode), an edit in place changes its time or size.
struct Stamp {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    bool operator==(const Stamp&) const = default;
};

struct Entry {
    Stamp stamp;
    Decoder decode = nullptr;
    Image image;
    qint64 bytes = 0;
    quint64 lastUse = 0;
};

struct Cache {
    QHash<QString, Entry> entries;
    qint64 bytes = 0;
    quint64 clock = 0;

    void remove(QHash<QString, Entry>::iterator it)
    {
        bytes -= it->bytes;
        entries.erase(it);
    }

    void trim()
    {
        while (bytes > MaxBytes && !entries.isEmpty()) {
            auto oldest = entries.begin();
            for (auto it = entries.begin(); it != entries.end(); ++it)
                if (it->lastUse < oldest->lastUse)
                    oldest = it;
            remove(oldest);
        }
    }
};

Cache& cache()
{
    static Cache shared;
    return shared;
}

} // namespace

Image picture(const QString& path)
{
    return picture(path, [](const QString& file) { return Image::fromFile(file); });
}

Image picture(const QString& path, Decoder decode)
{
    Cache& c = cache();
    auto it = c.entries.find(path);
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) {
        if (it != c.entries.end())
            c.remove(it);
        return Image();
    }
    const Stamp stamp{quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size),
                      qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
    if (it != c.entries.end() && it->stamp == stamp && it->decode == decode) {
        it->lastUse = ++c.clock;
        return it->image;
    }
    if (it != c.entries.end())
        c.remove(it);
    const Image image = decode(path);
    if (image.isNull())
        return image;
    Entry entry{stamp, decode, image, image.pixels().sizeInBytes(), ++c.clock};
    c.bytes += entry.bytes;
    c.entries.insert(path, entry);
    c.trim();
    return image;
}

void clear()
{
    cache().entries.clear();
    cache().bytes = 0;
}

}
