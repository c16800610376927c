#include "Platform/ImageReading.h"

#include "Platform/Localized.h"

#include <QFileInfo>
#include <QIODevice>
#include <QImageReader>
#include <QTransform>

#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <optional>
#include <vector>

namespace {
namespace imagereading {

// The image reader holds one allocation limit for the whole program, read by
// every thread's decode: it is set once, as the library loads and before any
// thread starts, and never changed per call. Each decode's own limit is
// checked against the file's header in read().
[[maybe_unused]] const bool programLimitSet = (QImageReader::setAllocationLimit(ImageReading::usualLimitMB), true);

// Every pixel the header claims is decoded, however small the picture is
// drawn, and a file of a few kilobytes may claim a billion: past these a fit
// would hold the window's thread more than about a second (a PNG of 32 Mi
// pixels, 8192 x 4096, fitted into a well's 4096 pixels), and no well or row
// shows more than 4096 x 4096. A JPEG made smaller is decoded at half its
// sides or less, for a quarter of the work or less, and may claim four times
// as many (a photograph of 12000 x 9000 fits).
constexpr qint64 kLargestPixels = qint64(1) << 25;
constexpr qint64 kLargestJpegPixels = qint64(1) << 27;

qint64 bytesFor(const QSize& size, int bitsPerPixel)
{
    return (qint64(size.width()) * size.height() * bitsPerPixel + 7) / 8;
}

bool thirtyTwoBit(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32
        || format == QImage::Format_ARGB32_Premultiplied;
}

// A JPEG already is the smaller kind of file: only a smaller size helps.
QString tooLarge(const QSize& pixels, const QByteArray& format)
{
    const QString key = format == "jpeg" ? QStringLiteral("PICTURE_TOO_LARGE_JPEG") : QStringLiteral("PICTURE_TOO_LARGE");
    return Localized(key).arg(pixels.width()).arg(pixels.height());
}

// Pixels decoded before the camera's turn, turned as it was held: mirrored
// first, then a quarter turn clockwise, as the image reader does.
QImage turned(QImage pixels, QImageIOHandler::Transformations turn)
{
    const bool mirror = turn & QImageIOHandler::TransformationMirror;
    const bool flip = turn & QImageIOHandler::TransformationFlip;
    if (mirror || flip)
        pixels = std::move(pixels).mirrored(mirror, flip);
    if (turn & QImageIOHandler::TransformationRotate90)
        pixels = pixels.transformed(QTransform().rotate(90));
    return pixels;
}

// Rows of one size made into a smaller picture as they come, each pixel the
// average of the area it covers, in premultiplied colour so that transparent
// pixels lend no colour. The larger picture is never held whole.
class AreaShrink {
public:
    AreaShrink(const QSize& from, const QSize& to)
        : m_from(from)
        , m_to(to)
        , m_picture(to, QImage::Format_ARGB32_Premultiplied)
        , m_yStep(double(to.height()) / from.height())
    {
        if (m_picture.isNull())
            return;
        // An input column covers a part of one output column, or the end of
        // one and the start of the next.
        const double xStep = double(to.width()) / from.width();
        m_xStep = float(xStep);
        m_column.resize(size_t(from.width()));
        m_share.resize(size_t(from.width()));
        for (int x = 0; x < from.width(); ++x) {
            const double start = x * xStep;
            const int column = std::min(int(start), to.width() - 1);
            m_column[size_t(x)] = column;
            m_share[size_t(x)] = float(std::min(start + xStep, column + 1.0) - start);
        }
        const size_t channels = size_t(to.width()) * 4;
        m_line.resize(channels);
        m_current.resize(channels);
        m_next.resize(channels);
    }

    bool isNull() const { return m_picture.isNull(); }

    // One row of from.width() pixels, as B, G, R, A bytes not premultiplied.
    void addRow(const uchar* pixels)
    {
        std::fill(m_line.begin(), m_line.end(), 0.0f);
        const int last = m_to.width() - 1;
        for (int x = 0; x < m_from.width(); ++x, pixels += 4) {
            const float alpha = pixels[3];
            const float opacity = alpha / 255.0f;
            const float colour[4] = {pixels[0] * opacity, pixels[1] * opacity, pixels[2] * opacity, alpha};
            const int column = m_column[size_t(x)];
            const float share = m_share[size_t(x)];
            float* into = &m_line[size_t(column) * 4];
            for (int c = 0; c < 4; ++c)
                into[c] += share * colour[c];
            const float rest = m_xStep - share;
            if (rest > 0 && column < last) {
                for (int c = 0; c < 4; ++c)
                    into[4 + c] += rest * colour[c];
            }
        }
        const double start = m_row * m_yStep;
        const double end = start + m_yStep;
        const int row = std::min(int(start), m_to.height() - 1);
        while (m_done < row)
            finishRow();
        const float share = float(std::min(end, row + 1.0) - start);
        const float rest = float(end - (row + 1.0));
        for (size_t i = 0; i < m_line.size(); ++i)
            m_current[i] += share * m_line[i];
        if (rest > 0 && row + 1 < m_to.height()) {
            for (size_t i = 0; i < m_line.size(); ++i)
                m_next[i] += rest * m_line[i];
        }
        ++m_row;
    }

    QImage finish()
    {
        while (m_done < m_to.height())
            finishRow();
        return m_picture;
    }

private:
    void finishRow()
    {
        auto* out = reinterpret_cast<QRgb*>(m_picture.scanLine(m_done));
        const auto channel = [](float value) { return int(std::lround(std::clamp(value, 0.0f, 255.0f))); };
        for (int x = 0; x < m_to.width(); ++x) {
            const float* sum = &m_current[size_t(x) * 4];
            const int alpha = channel(sum[3]);
            out[x] = qRgba(std::min(channel(sum[2]), alpha), std::min(channel(sum[1]), alpha),
                           std::min(channel(sum[0]), alpha), alpha);
        }
        std::swap(m_current, m_next);
        std::fill(m_next.begin(), m_next.end(), 0.0f);
        ++m_done;
    }

    QSize m_from;
    QSize m_to;
    QImage m_picture;
    double m_yStep;
    float m_xStep = 0;
    std::vector<int> m_column;  // the output column each input column starts in
    std::vector<float> m_share; // how much of it, in output pixels
    std::vector<float> m_line;  // the input row being added, shrunk across
    std::vector<float> m_current;
    std::vector<float> m_next;
    int m_row = 0;  // input rows added
    int m_done = 0; // output rows finished
};

// What libpng reads from.
struct PngSource {
    QIODevice* device = nullptr;
};

void pngRead(png_structp png, png_bytep data, size_t length)
{
    QIODevice* device = static_cast<PngSource*>(png_get_io_ptr(png))->device;
    size_t done = 0;
    while (done < length) {
        const qint64 got = device->read(reinterpret_cast<char*>(data) + done, qint64(length - done));
        if (got <= 0)
            png_error(png, "the file ends before the picture does");
        done += size_t(got);
    }
}

void pngFailed(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void pngWarned(png_structp, png_const_charp) {}

enum class PngRows { Read, Interlaced, Failed };

// Reads the header and every row into shrink. Everything that needs its
// destructor lives in the caller: a failure jumps back here.
PngRows readPngRows(png_structp png, png_infop info, const QSize& expected, std::vector<uchar>* row, AreaShrink* shrink)
{
    if (setjmp(png_jmpbuf(png)))
        return PngRows::Failed;
    png_read_info(png, info);
    // The rows of an interlaced file come in seven passes: it is decoded whole.
    if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE)
        return PngRows::Interlaced;
    if (png_get_image_width(png, info) != png_uint_32(expected.width())
        || png_get_image_height(png, info) != png_uint_32(expected.height()))
        return PngRows::Failed;
    // Every kind (palette, grey, 1 to 16 bits, with or without alpha) as
    // eight-bit B, G, R, A.
    const int kind = png_get_color_type(png, info);
    if (kind == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (kind == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    png_set_scale_16(png);
    if (kind == PNG_COLOR_TYPE_GRAY || kind == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != row->size())
        return PngRows::Failed;
    for (int y = 0; y < expected.height(); ++y) {
        png_read_row(png, row->data(), nullptr);
        shrink->addRow(row->data());
    }
    return PngRows::Read;
}

// The reader's PNG shrunk to size row by row, at the cost of size and one
// row whatever the file's own size. Nothing when it is to be decoded the
// usual way (no PNG, interlaced, a device that cannot go back): the device
// is then where it was. A null picture when the file does not decode.
std::optional<QImage> shrunkPng(QImageReader& reader, const QSize& full, const QSize& size)
{
    QIODevice* device = reader.device();
    if (!device || device->isSequential() || !device->isOpen())
        return std::nullopt;
    // The reader may have read the header already: its decoder goes on from there.
    const qint64 place = device->pos();
    png_byte signature[8];
    if (!device->seek(0) || device->read(reinterpret_cast<char*>(signature), 8) != 8
        || png_sig_cmp(signature, 0, 8) != 0) {
        device->seek(place);
        return std::nullopt;
    }
    PngSource source{device};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, pngFailed, pngWarned);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        device->seek(place);
        return std::nullopt;
    }
    png_set_read_fn(png, &source, pngRead);
    png_set_sig_bytes(png, 8);
    png_set_user_limits(png, png_uint_32(full.width()), png_uint_32(full.height()));
    AreaShrink shrink(full, size);
    std::vector<uchar> row(size_t(full.width()) * 4);
    const PngRows rows = shrink.isNull() ? PngRows::Failed : readPngRows(png, info, full, &row, &shrink);
    png_destroy_read_struct(&png, &info, nullptr);
    if (rows == PngRows::Interlaced) {
        device->seek(place);
        return std::nullopt;
    }
    return rows == PngRows::Read ? shrink.finish() : QImage();
}

} // namespace imagereading
} // namespace

namespace ImageReading {

QImage read(QImageReader& reader, const QSize& size, int limitMB, QString* why)
{
    // A phone shows a photograph the way the camera was held.
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    const QImageIOHandler::Transformations turn = reader.transformation();
    const qint64 limit = qint64(limitMB) << 20;
    if (full.isValid()
        && qint64(full.width()) * full.height() > (reader.format() == "jpeg" ? imagereading::kLargestJpegPixels : imagereading::kLargestPixels)) {
        if (why)
            *why = imagereading::tooLarge(full, reader.format());
        return {};
    }
    const bool shrinks = size.isValid() && !size.isEmpty() && full.isValid() && size != full
        && size.width() <= full.width() && size.height() <= full.height();
    // A PNG made smaller is read row by row: the image reader decodes a
    // palette, grey or 16-bit one whole, then scales it through 32 bits a
    // pixel (128 MB for a file of a few kilobytes of 8192 x 4096 pixels).
    if (shrinks && reader.format() == "png" && imagereading::bytesFor(size, 32) <= limit) {
        if (std::optional<QImage> shrunk = imagereading::shrunkPng(reader, full, size))
            return shrunk->isNull() ? QImage() : imagereading::turned(std::move(*shrunk), turn);
    }
    // A JPEG decoder scales while it decodes, for a fraction of the work. Any
    // other kind is decoded whole, and scaled here.
    const bool decoderScales = shrinks && reader.format() == "jpeg";
    if (full.isValid()) {
        // libjpeg scales by eighths: at most to an eighth of each side.
        const QSize decoded = decoderScales ? full.boundedTo(size * 2).expandedTo(full / 8) : full;
        const QImage::Format native = reader.imageFormat();
        qint64 needed = imagereading::bytesFor(decoded, native == QImage::Format_Invalid ? 32 : QImage::toPixelFormat(native).bitsPerPixel());
        // Converted to 32 bits a pixel before it is scaled or drawn.
        if (!imagereading::thirtyTwoBit(native))
            needed += imagereading::bytesFor(decoded, 32);
        if (size.isValid())
            needed += imagereading::bytesFor(size, 32);
        if (needed > limit) {
            if (why)
                *why = imagereading::tooLarge(full, reader.format());
            return {};
        }
    }
    if (decoderScales)
        reader.setScaledSize(size);
    QImage pixels = reader.read();
    if (pixels.isNull())
        return {};
    // Qt scales 32-bit pixels as they are, but a 1-bit picture into black and
    // white, its palette lost: any kind but those is converted first.
    const QImage::Format format = pixels.format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32)
        pixels = std::move(pixels).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The size is before the camera's turn, the decoded pixels after it,
    // whether the decoder scaled them or not.
    QSize turnedSize = size;
    if (turn & QImageIOHandler::TransformationRotate90)
        turnedSize.transpose();
    if (turnedSize.isValid() && pixels.size() != turnedSize)
        pixels = pixels.scaled(turnedSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return std::move(pixels).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

Image fitted(const QString& path, const QSize& within, QString* why)
{
    QImageReader reader(path);
    // The header's size is before the turn, and so is the scaled size.
    const QSize full = reader.size();
    QSize box = within;
    if (reader.transformation() & QImageIOHandler::TransformationRotate90)
        box.transpose();
    const bool larger = full.isValid() && box.isValid() && (full.width() > box.width() || full.height() > box.height());
    const QImage pixels = read(reader, larger ? full.scaled(box, Qt::KeepAspectRatio) : QSize(), usualLimitMB, why);
    if (pixels.isNull())
        return {};
    const bool doubled = QFileInfo(path).completeBaseName().endsWith(QLatin1String("@2x"));
    return doubled ? Image(pixels, QSizeF(pixels.size()) / 2.0) : Image(pixels);
}

}
