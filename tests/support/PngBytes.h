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

// A PNG file of the size and kind whose pixels are the zlib stream given.
inline QByteArray pngFile(const QSize& size, const PngKind& kind, const QByteArray& pixels)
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
    chunk("IDAT", pixels);
    chunk("IEND", {});
    return file;
}

inline QByteArray solidPng(const QSize& size, const PngKind& kind)
{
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
    return pngFile(size, kind, qCompress(raw).mid(4)); // without Qt's length in front: a zlib stream
}

// A non-interlaced PNG whose every byte of pixels is zero (black, or
// transparent where there is alpha), compressed as far as deflate goes: a
// thousandth of its rows' bytes, made at once even for gigabytes of rows.
// One dynamic block: a literal zero, then matches of 258 bytes at distance 1
// coded in two zero bits each, then the rest as literals.
inline QByteArray blankPng(const QSize& size, int bitDepth, int colourType)
{
    const int channels[7] = {1, 0, 3, 1, 2, 0, 4};
    const qint64 rowBytes = 1 + (qint64(size.width()) * bitDepth * channels[colourType] + 7) / 8;
    const qint64 total = rowBytes * size.height();
    QByteArray stream("\x78\x01", 2);
    quint32 bits = 0;
    int count = 0;
    const auto put = [&](quint32 value, int length) { // least significant bit first
        bits |= value << count;
        count += length;
        while (count >= 8) {
            stream += char(bits & 0xff);
            bits >>= 8;
            count -= 8;
        }
    };
    const auto code = [&](quint32 value, int length) { // Huffman codes go most significant bit first
        for (int bit = length - 1; bit >= 0; --bit)
            put((value >> bit) & 1, 1);
    };
    put(1, 1); // the last block
    put(2, 2); // dynamic codes
    put(285 - 256, 5); // literal and length codes 0..285
    put(0, 5); // one distance code
    put(18 - 4, 4); // code length codes, in their order, up to that of length 1
    const int order[18] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1};
    for (const int symbol : order)
        put(symbol == 18 ? 1 : symbol == 1 || symbol == 2 ? 2 : 0, 3);
    // Code lengths as codes: 18 is 0, 1 is 10, 2 is 11; 18 repeats zero 11 + 7 bits times.
    const auto zeros = [&](int n) {
        code(0, 1);
        put(quint32(n - 11), 7);
    };
    code(3, 2); // literal 0: 2 bits
    zeros(138);
    zeros(117); // literals 1..255: none
    code(3, 2); // end of block: 2 bits
    zeros(28);  // lengths 257..284: none
    code(2, 2); // length 258: 1 bit
    code(2, 2); // distance 1: 1 bit
    // So length 258 is 0, literal 0 is 10, end of block is 11, distance 1 is 0.
    code(2, 2); // the first byte
    // Every match is two zero bits: after the byte that holds the bits put
    // so far, four matches are a zero byte.
    const qint64 matches = (total - 1) / 258;
    qint64 left = matches;
    if (left >= 4) {
        put(0, 8);
        left -= 4;
        stream += QByteArray(qsizetype(left / 4), 0);
        left %= 4;
    }
    for (; left > 0; --left)
        put(0, 2);
    for (qint64 rest = total - 1 - matches * 258; rest > 0; --rest)
        code(2, 2);
    code(3, 2);
    if (count > 0)
        put(0, 8 - count);
    // Adler-32 of zeros: 1, and the count of bytes.
    QByteArray adler(4, 0);
    qToBigEndian(quint32(total % 65521) << 16 | 1u, adler.data());
    return pngFile(size, {bitDepth, colourType}, stream + adler);
}
