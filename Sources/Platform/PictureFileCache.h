#pragma once

#include "Platform/Image.h"

#include <QString>

// Pictures read from files of the cache and image folders, kept decoded.
//
// A list rebuilds every row at each refresh and each row reads its picture
// file again: decoding a thousand PNG files took most of a feed list's
// refresh. A file is decoded again only when its size or modification time
// has changed (a finished download replaces the file), so a picture is never
// shown stale. Missing files are not remembered: they appear when their
// download lands. The decoded pictures are capped in bytes, the least
// recently used going first. Main thread only.
namespace PictureFileCache {

// The picture of the file, as Image::fromFile reads it; null when the file
// is missing or holds no picture.
Image picture(const QString& path);

// Tests and benchmarks: forgets every picture.
void clear();

}
