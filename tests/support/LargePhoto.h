#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

// A photograph of 48 megapixels in one colour, in the format its file name
// ends with: decoded whole it needs 192 MB, past the image reader's usual
// allowance of 128 MB. Made at run time; nothing this large is kept in the
// repository.
inline const QSize largePhotoSize(8000, 6000);

inline bool writeLargePhoto(const QString& path, const QColor& colour, const QSize& size = largePhotoSize)
{
    QImage photo(size, QImage::Format_RGB888);
    photo.fill(colour);
    return photo.save(path, nullptr, 90);
}
