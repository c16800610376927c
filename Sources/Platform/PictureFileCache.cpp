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
    Decoder decode = nullptr; // none: decoded to cover a box
    QSize covering;           // that box, in pixels
    Image image;
    qint64 bytes = 0;
    quint64 lastUse = 0;
};

struct Cache {
    QHash<QString, Entry> entries;
    qint64 bytes = 0;
    quint64 clock = 0;
    quint64 decodes = 0;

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

// The kept picture while the file and the way of decoding are the same and
// the kept one covers the box; else the file decoded again.
Image kept(const QString& path, Decoder decode, const QSize& covering)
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
    QSize box = covering;
    if (it != c.entries.end() && it->stamp == stamp && it->decode == decode) {
        if (box.boundedTo(it->covering) == box) {
            it->lastUse = ++c.clock;
            return it->image;
        }
        // Read for both boxes, so that rows of two sizes do not take turns.
        box = box.expandedTo(it->covering);
    }
    if (it != c.entries.end())
        c.remove(it);
    ++c.decodes;
    const Image image = decode ? decode(path) : Image::fromFile(path, box);
    if (image.isNull())
        return image;
    Entry entry{stamp, decode, box, image, image.pixels().sizeInBytes(), ++c.clock};
    c.bytes += entry.bytes;
    c.entries.insert(path, entry);
    c.trim();
    return image;
}

} // namespace

Image picture(const QString& path)
{
    return picture(path, [](const QString& file) { return Image::fromFile(file); });
}

Image picture(const QString& path, Decoder decode)
{
    return kept(path, decode, QSize());
}

Image picture(const QString& path, const QSize& covering)
{
    return kept(path, nullptr, covering);
}

quint64 decodes()
{
    return cache().decodes;
}

void clear()
{
    cache().entries.clear();
    cache().bytes = 0;
}

}
