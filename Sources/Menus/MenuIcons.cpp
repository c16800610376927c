#include "Menus/MenuIcons.h"

#include "Canvas/CanvasProject.h"
#include "Extensions/ImageExtensions.h"
#include "Extensions/StringExtensions.h"

#include <QHash>

namespace MenuIcons {

namespace {

struct TintKey {
    qint64 pixels;
    QRgb color;
    bool tinted;
    QSizeF size;
    bool operator==(const TintKey& other) const
    {
        return pixels == other.pixels && color == other.color && tinted == other.tinted && size == other.size;
    }
};

size_t qHash(const TintKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.pixels, key.color, key.tinted, key.size.width(), key.size.height());
}

// A menu shows a few dozen entries in two or three colours; the bound only
// keeps a long editing session (colours tried one after another) from growing it.
constexpr qsizetype maximumEntries = 512;

QHash<TintKey, Image>& cache()
{
    static QHash<TintKey, Image> tinted;
    return tinted;
}

quint64& made()
{
    static quint64 count = 0;
    return count;
}

} // namespace

Image largeIcon(const QString& uuid, const QString& identifier)
{
    if (!uuid.isEmpty()) {
        const Image byUUID = CanvasProject::imageWithName(StringExtensions::hugeImageNameWithName(uuid));
        if (!byUUID.isNull())
            return byUUID;
    }
    if (identifier.isEmpty())
        return Image();
    return CanvasProject::imageWithName(StringExtensions::hugeImageNameWithName(identifier));
}

Image tintedIcon(const Image& icon, const QColor& color, const QSizeF& size)
{
    if (icon.isNull())
        return Image();
    // The pixels of a picture never change, so their cache key names them.
    const TintKey key{icon.pixels().cacheKey(), color.isValid() ? color.rgba() : 0, color.isValid(), size};
    QHash<TintKey, Image>& tinted = cache();
    if (const auto found = tinted.constFind(key); found != tinted.cend())
        return found.value();
    if (tinted.size() >= maximumEntries)
        tinted.clear();
    // New pixels at the drawn size: the large picture is scaled down once here
    // rather than on every repaint.
    Image result = ImageExtensions::resizedImageBis(icon, size);
    if (color.isValid())
        result = ImageExtensions::blendImageWithColor(result, color);
    ++made();
    tinted.insert(key, result);
    return result;
}

quint64 tintsMade()
{
    return made();
}

void clearTintCache()
{
    cache().clear();
}

} // namespace MenuIcons
