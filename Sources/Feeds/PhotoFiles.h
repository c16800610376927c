#pragma once

#include "Platform/Image.h"

#include <QString>
#include <QVariantList>

// The pictures of the photo feeds: each downloaded into a folder under the
// cache name of its address, and read back from there.
namespace PhotoFiles {

// Pictures larger than this are not decoded: a file from a server must not
// be able to take the memory of the program.
constexpr int MaxSide = 8192;
constexpr int MaxDecodedMegabytes = 128;

// Thumbnails are decoded to at most this many pixels on their longer side.
// The photo viewers draw tiles of less than half of it, and every photo of
// several pages of hundreds must stay decoded between two redraws.
constexpr int ThumbnailSide = 160;

// The file of that address in the folder; empty when the address or the folder is.
QString pathForURL(const QString& folder, const QString& url);
// The picture of that address in the folder; null when the address is empty,
// the file is absent or is no picture within the limits.
Image imageForURL(const QString& folder, const QString& url);
// The picture in that file, within the same limits.
Image imageAtPath(const QString& path);
// The picture of that address in the folder reduced to ThumbnailSide
// (never enlarged); null as for imageForURL.
Image thumbnailForURL(const QString& folder, const QString& url);

// Queues with the download manager, in list order, the address under `key`
// of every photo whose file is not in the folder yet.
void queueMissing(const QVariantList& photos, const QString& key, const QString& folder);

}
