#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>
#include <QtEndian>

// A picture of one colour, as the bytes of a PNG file.
inline QByteArray pngOfColour(const QColor& colour, const QSize& size, QImage::Format format = QImage::Format_RGB32)
{
    QImage picture(size, format);
    picture.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// A PNG file of one colour in any of the format's kinds, written byte by byte:
// the palette depths, grey with alpha and interlacing that QImageWriter never
// writes, as pictures from other programs come.
struct PngKind {
    int bitDepth = 8;
    int colourType = 2; // 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA
    QByteArray pixel;   // one pixel's bytes; below 8 bits, the sample's value in one byte
    QByteArray palette; // PLTE: RGB triples
    QByteArray transparency; // tRNS, when given
    bool interlaced = false;
};

inline QByteArray solidPng(const QSize& size, const PngKind& kind)
{
    const auto crc = [](const QByteArray& bytes) {
        quint32 c = 0xffffffffu;
        for (const char byte : bytes) {
            c ^= quint8(byte);
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
        }
        return c ^ 0xffffffffu;
    };
    const auto bigEndian = [](quint32 value) {
        QByteArray bytes(4, 0);
        qToBigEndian(value, bytes.data());
        return bytes;
    };
    QByteArray file("\x89PNG\r\n\x1a\n", 8);
    const auto chunk = [&](const char* type, const QByteArray& data) {
        const QByteArray typed = QByteArray(type) + data;
        file += bigEndian(quint32(data.size())) + typed + bigEndian(crc(typed));
    };
    // A row of the colour at the width: sub-byte samples repeat across each byte.
    const auto row = [&](int width) {
        QByteArray line(1, 0); // no filter
        if (kind.bitDepth < 8) {
            quint8 packed = 0;
            for (int bit = 0; bit < 8; bit += kind.bitDepth)
                packed = quint8(packed << kind.bitDepth) | quint8(kind.pixel.at(0));
            line += QByteArray((width * kind.bitDepth + 7) / 8, char(packed));
        } else {
            line += kind.pixel.repeated(width);
        }
        return line;
    };
    QByteArray raw;
    // Adam7's passes: first column and row, then their steps; one pass of
    // every pixel when not interlaced.
    const int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    const int plain[1][4] = {{0, 0, 1, 1}};
    const int count = kind.interlaced ? 7 : 1;
    for (int pass = 0; pass < count; ++pass) {
        const int* p = kind.interlaced ? passes[pass] : plain[0];
        const int width = size.width() > p[0] ? (size.width() - p[0] + p[2] - 1) / p[2] : 0;
        const int height = size.height() > p[1] ? (size.height() - p[1] + p[3] - 1) / p[3] : 0;
        if (width && height)
            raw += row(width).repeated(height);
    }
    QByteArray header = bigEndian(quint32(size.width())) + bigEndian(quint32(size.height()));
    header += char(kind.bitDepth);
    header += char(kind.colourType);
    header += QByteArray(2, 0); // deflate, adaptive filters
    header += char(kind.interlaced ? 1 : 0);
    chunk("IHDR", header);
    if (!kind.palette.isEmpty())
        chunk("PLTE", kind.palette);
    if (!kind.transparency.isEmpty())
        chunk("tRNS", kind.transparency);
    chunk("IDAT", qCompress(raw).mid(4)); // without Qt's length in front: a zlib stream
    chunk("IEND", {});
    return file;
}
