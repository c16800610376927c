#include "Platform/ImageReading.h"

#include <QFileInfo>
#include <QImageReader>

namespace ImageReading {

QImage read(QImageReader& reader, const QSize& size)
{
    // A phone shows a photograph the way the camera was held.
    reader.setAutoTransform(true);
    // A JPEG decoder scales while it decodes, for a fraction of the work. Any
    // other kind is decoded whole anyway, and scaled here.
    const bool scalesWhileDecoding = reader.format() == "jpeg";
    if (size.isValid() && scalesWhileDecoding)
        reader.setScaledSize(size);
    QImage pixels = reader.read();
    if (pixels.isNull())
        return {};
    // Qt scales 32-bit pixels as they are, but a 1-bit picture into black and
    // white, its palette lost: any kind but those is converted first.
    const QImage::Format format = pixels.format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32)
        pixels = pixels.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The size is before the camera's turn, the decoded pixels after it,
    // whether the decoder scaled them or not.
    QSize turned = size;
    if (reader.transformation() & QImageIOHandler::TransformationRotate90)
        turned.transpose();
    if (turned.isValid() && pixels.size() != turned)
        pixels = pixels.scaled(turned, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return pixels.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

Image fitted(const QString& path, const QSize& within)
{
    QImageReader reader(path);
    // The header's size is before the turn, and so is the scaled size.
    const QSize full = reader.size();
    QSize box = within;
    if (reader.transformation() & QImageIOHandler::TransformationRotate90)
        box.transpose();
    if (!full.isValid() || !box.isValid() || (full.width() <= box.width() && full.height() <= box.height()))
        return Image::fromFile(path);
    // Room for a whole decode at eight bytes a pixel (deep colour PNG), given
    // back after.
    const int usual = QImageReader::allocationLimit();
    const qint64 needed = (qint64(full.width()) * full.height() * 8 >> 20) + 1;
    if (usual > 0 && needed > usual)
        QImageReader::setAllocationLimit(int(qMin<qint64>(needed, largestDecodeMB)));
    const QImage pixels = read(reader, full.scaled(box, Qt::KeepAspectRatio));
    QImageReader::setAllocationLimit(usual);
    if (pixels.isNull())
        return {};
    const bool doubled = QFileInfo(path).completeBaseName().endsWith(QLatin1String("@2x"));
    return doubled ? Image(pixels, QSizeF(pixels.size()) / 2.0) : Image(pixels);
}

}
