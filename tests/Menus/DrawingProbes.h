#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>

// Writes the picture under ORVALIS_SNAPSHOT_DIR, when set, for a person to look at.
inline void saveSnapshot(const QImage& image, const QString& name)
{
    if (const QByteArray dir = qgetenv("ORVALIS_SNAPSHOT_DIR"); !dir.isEmpty())
        image.save(QString::fromLocal8Bit(dir) + "/" + name);
}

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
