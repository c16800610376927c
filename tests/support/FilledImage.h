#pragma once

#include <QColor>
#include <QImage>

// A picture of one colour, as a test feeds to what it draws.
inline QImage filled(int w, int h, const QColor& colour, QImage::Format format = QImage::Format_ARGB32)
{
    QImage image(w, h, format);
    image.fill(colour);
    return image;
}
