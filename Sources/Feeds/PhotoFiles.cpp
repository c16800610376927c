#include "Feeds/PhotoFiles.h"

#include "Extensions/DownloadsManager.h"
#include "Platform/CacheName.h"
#include "Platform/PathComponent.h"

#include <QFileInfo>
#include <QImageReader>
#include <QVariantMap>

QString PhotoFiles::pathForURL(const QString& folder, const QString& url)
{
    return url.isEmpty() ? QString() : PathComponent::child(folder, cacheNameForURL(url));
}

Image PhotoFiles::imageForURL(const QString& folder, const QString& url)
{
    return imageAtPath(pathForURL(folder, url));
}

Image PhotoFiles::imageAtPath(const QString& path)
{
    if (path.isEmpty())
        return {};
    QImageReader reader(path);
    reader.setAllocationLimit(MaxDecodedMegabytes);
    const QSize size = reader.size();
    if (size.width() > MaxSide || size.height() > MaxSide)
        return {};
    const QImage pixels = reader.read();
    // The form every picture of the program draws from.
    return pixels.isNull() ? Image() : Image(pixels.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

void PhotoFiles::queueMissing(const QVariantList& photos, const QString& key, const QString& folder)
{
    for (const QVariant& photo : photos) {
        const QString url = photo.toMap().value(key).toString();
        const QString path = pathForURL(folder, url);
        if (!path.isEmpty() && !QFileInfo::exists(path))
            DownloadsManager::sharedManager().addImageToDownload(url, folder);
    }
}
