#pragma once

#include <QByteArray>
#include <zlib.h>

// Bytes packed as a server packs an answer: gzip, a zlib stream ("deflate"
// as the standard means it) or bare deflate (as some servers send it).
enum class Packing { Gzip, Zlib, RawDeflate };

inline QByteArray packed(const QByteArray& data, Packing packing = Packing::Gzip)
{
    z_stream stream{};
    const int windowBits = packing == Packing::Gzip ? 15 + 16 : packing == Packing::Zlib ? 15 : -15;
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    QByteArray out(int(deflateBound(&stream, uLong(data.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}
