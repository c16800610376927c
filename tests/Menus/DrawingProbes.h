#pragma once

#include "support/Snapshot.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>

// The smallest rectangle holding every pixel that is not transparent.
inline QRect ink(const QImage& image, int fromY = 0)
{
    QRect box;
    for (int y = fromY; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).alpha() > 0)
                box |= QRect(x, y, 1, 1);
    return box;
}
