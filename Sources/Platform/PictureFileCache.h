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

// The same with a reader of the caller's (one with limits of its own); a
// picture kept from another reader is read again.
using Decoder = Image (*)(const QString& path);
Image picture(const QString& path, Decoder decode);

// The picture decoded no larger than it takes to cover the box (pixels, as
// Image::fromFile's covering), keeping the whole file's size in points: a
// list's rows show photographs at a fraction of their size. A kept picture
// serves every box it covers; a larger box decodes the file again for both.
Image picture(const QString& path, const QSize& covering);

// Tests and benchmarks: how many files were decoded since the program began.
quint64 decodes();

// Tests and benchmarks: forgets every picture.
void clear();

}
