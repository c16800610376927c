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

// A whole decode of the user's own picture may take this much memory, past
// the image reader's usual allowance, for a format that scales only after
// decoding.
inline constexpr int largestDecodeMB = 1024;

// The reader's picture in the form every drawing takes (premultiplied ARGB),
// turned the way the camera was held (the EXIF orientation), scaled to size
// when it is valid (a size before the turn, as the reader's own scaled size
// is); null when it does not decode. Every decoding of a picture file or of
// a picture's bytes goes through here (Image::fromFile and Image::fromData
// too), whatever the file's kind (palette, grey, 16-bit, CMYK): a photograph
// is never drawn on its side.
QImage read(QImageReader& reader, const QSize& size = QSize());

// The picture in the file, decoded to fit within (in proportion) when the
// file's header says it is larger, else as Image::fromFile gives it. The
// camera's turn written in the file is applied. Null when the file is no
// picture.
Image fitted(const QString& path, const QSize& within);

}
