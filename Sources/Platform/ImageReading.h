#pragma once

#include "Platform/Image.h"

#include <QImage>
#include <QSize>
#include <QString>

class QImageReader;

// Reading a picture file no larger than it is needed: a photograph of many
// megapixels shown in a well or a list row is decoded straight to the size
// it is drawn at.
namespace ImageReading {

// The most memory one decode may take unless its caller allows less: a
// photograph of 64 megapixels decoded whole. The image reader's own limit,
// one for the whole program, is set to this once, before any decode.
inline constexpr int usualLimitMB = 256;

// The reader's picture in the form every drawing takes (premultiplied ARGB),
// turned the way the camera was held (the EXIF orientation), scaled to size
// when it is valid (a size before the turn, as the reader's own scaled size
// is); null when it does not decode. Every decoding of a picture file or of
// a picture's bytes goes through here (Image::fromFile and Image::fromData
// too), whatever the file's kind (palette, grey, 16-bit, CMYK): a photograph
// is never drawn on its side.
// A decode that would take more than limitMB megabytes, or a picture of
// more pixels than one fit decodes in about a second (32 Mi; a JPEG, which
// is decoded smaller, 128 Mi), by the size the file's header gives, is not
// made: null, and why says so in words for the user. A picture made smaller
// than the file's own size costs what the smaller size needs where the
// format allows it (JPEG, PNG that is not interlaced).
QImage read(QImageReader& reader, const QSize& size = QSize(), int limitMB = usualLimitMB, QString* why = nullptr);

// The picture in the file, decoded to fit within (in proportion) when the
// file's header says it is larger, else as Image::fromFile gives it. The
// camera's turn written in the file is applied. Null when the file is no
// picture or is too large to read, why then saying so when it can.
Image fitted(const QString& path, const QSize& within, QString* why = nullptr);

}
