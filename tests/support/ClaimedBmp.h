#pragma once

#include <QByteArray>
#include <QSize>

// The bytes of a BMP file whose header claims a 24-bit picture of that size
// while the file holds sixteen bytes of pixels: a reader that trusts the
// header before the size is checked takes the memory of the whole picture.
inline QByteArray claimedBmp(const QSize& size)
{
    QByteArray bmp("BM", 2);
    const auto little = [&bmp](quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            bmp += char((value >> (8 * i)) & 0xff);
    };
    little(54 + 16, 4), little(0, 4), little(54, 4);
    little(40, 4), little(quint32(size.width()), 4), little(quint32(size.height()), 4), little(1, 2), little(24, 2);
    little(0, 4), little(16, 4), little(2835, 4), little(2835, 4), little(0, 4), little(0, 4);
    return bmp + QByteArray(16, char(0x7f));
}
