#pragma once

#include "Platform/Image.h"

#include <QSize>
#include <QString>

// Reading a picture file no larger than it is needed: a photograph of many
// megapixels shown in a well or a list row is decoded straight to the size
// it is drawn at.
namespace ImageReading {

// A whole decode of the user's own picture may take this much memory, past
// the image reader's usual allowance, for a format that scales only after
// decoding.
inline constexpr int largestDecodeMB = 1024;

// The picture in the file, decoded to fit within (in proportion) when the
// file's header says it is larger, else as Image::fromFile gives it. The
// camera's turn written in the file is applied. Null when the file is no
// picture.
Image fitted(const QString& path, const QSize& within);

}
