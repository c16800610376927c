#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>

// The bytes of a JPEG of picture as a phone camera writes it: the pixels as
// the sensor saw them and an EXIF orientation (6: turn a quarter clockwise
// to show, 8: a quarter anticlockwise) that says how the phone was held.
// Qt writes no EXIF, so the APP1 segment is put in by hand after the SOI.
inline QByteArray turnedJpeg(const QImage& picture, int orientation)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG", 95);
    // Big-endian TIFF header, one IFD of one entry: tag 0x0112, SHORT, count 1.
    QByteArray exif("Exif\0\0" "MM\0\x2a\0\0\0\x08" "\0\x01" "\x01\x12\0\x03\0\0\0\x01", 24);
    exif += char(0);
    exif += char(orientation);
    exif += QByteArray(2, 0); // the value's padding
    exif += QByteArray(4, 0); // no next IFD
    const int length = int(exif.size()) + 2;
    QByteArray segment("\xff\xe1", 2);
    segment += char(length >> 8);
    segment += char(length & 0xff);
    return jpeg.left(2) + segment + exif + jpeg.mid(2);
}

// Writes turnedJpeg(picture, orientation) to path; gives whether all of it was written.
inline bool writeTurnedJpeg(const QString& path, const QImage& picture, int orientation)
{
    QFile file(path);
    const QByteArray bytes = turnedJpeg(picture, orientation);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}
