/*
 * Maps picture URLs to file names in a cache folder, decodes those files through PictureFileCache,
 * and queues downloads for files not yet present. Reading and queueing both use pathForURL, so a
 * picture downloaded into a folder is found under the same name.
 */
#include "Feeds/PhotoFiles.h"

#include "Extensions/DownloadsManager.h"
#include "Platform/CacheName.h"
#include "Platform/ImageReading.h"
#include "Platform/PathComponent.h"
#include "Platform/PictureFileCache.h"

#include <QFileInfo>
#include <QImageReader>
#include <QVariantMap>

QString PhotoFiles::pathForURL(const QString& folder, const QString& url)
{
    // An empty URL gives an empty path, which every caller here treats as "no picture".
    return url.isEmpty() ? QString() : PathComponent::child(folder, cacheNameForURL(url));
}

Image PhotoFiles::imageForURL(const QString& folder, const QString& url)
{
    return imageAtPath(pathForURL(folder, url));
}

namespace {

Image decode(const QString& path, int side)
{
    QImageReader reader(path);
    const QSize size = reader.size();
    // The size comes from the file header, so an oversized picture is refused before any pixels
    // are decoded.
    if (size.width() > PhotoFiles::MaxSide || size.height() > PhotoFiles::MaxSide)
        return {};
    // Scales down only when the picture is larger than side. With side 200, an 800x400 picture is
    // decoded as 200x100. An unreadable size decodes at full size.
    const bool large = side > 0 && size.isValid() && (size.width() > side || size.height() > side);
    const QImage pixels = ImageReading::read(reader, large ? size.scaled(side, side, Qt::KeepAspectRatio) : QSize(),
                                             PhotoFiles::MaxDecodedMegabytes);
    return pixels.isNull() ? Image() : Image(pixels);
}

Image decodeWithinLimits(const QString& path)
{
    return decode(path, 0);
}

Image decodeThumbnail(const QString& path)
{
    return decode(path, PhotoFiles::ThumbnailSide);
}

}

Image PhotoFiles::imageAtPath(const QString& path)
{
    // Viewers redraw at every finished download of any module: each picture
    // is decoded once, and again only when its file changes.
    return path.isEmpty() ? Image() : PictureFileCache::picture(path, &decodeWithinLimits);
}

Image PhotoFiles::thumbnailForURL(const QString& folder, const QString& url)
{
    const QString path = pathForURL(folder, url);
    return path.isEmpty() ? Image() : PictureFileCache::picture(path, &decodeThumbnail);
}

void PhotoFiles::queueMissing(const QVariantList& photos, const QString& key, const QString& folder)
{
    for (const QVariant& photo : photos) {
        const QString url = photo.toMap().value(key).toString();
        const QString path = pathForURL(folder, url);
        // Photos without the key give an empty URL and are skipped, as are files already on disk.
        // The rest are queued in list order.
        if (!path.isEmpty() && !QFileInfo::exists(path))
            DownloadsManager::sharedManager().addImageToDownload(url, folder);
    }
}
