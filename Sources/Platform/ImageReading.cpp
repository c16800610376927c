#include "Platform/ImageReading.h"

#include <QFileInfo>
#include <QImageReader>

namespace ImageReading {

Image fitted(const QString& path, const QSize& within)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // The header's size is before the turn, and so is the scaled size.
    const QSize full = reader.size();
    QSize box = within;
    if (reader.transformation() & QImageIOHandler::TransformationRotate90)
        box.transpose();
    if (!full.isValid() || !box.isValid() || (full.width() <= box.width() && full.height() <= box.height()))
        return Image::fromFile(path);
    reader.setScaledSize(full.scaled(box, Qt::KeepAspectRatio));
    // Room for a whole decode at eight bytes a pixel (deep colour PNG), given
    // back after.
    const int usual = QImageReader::allocationLimit();
    const qint64 needed = (qint64(full.width()) * full.height() * 8 >> 20) + 1;
    if (usual > 0 && needed > usual)
        QImageReader::setAllocationLimit(int(qMin<qint64>(needed, largestDecodeMB)));
    QImage pixels = reader.read();
    QImageReader::setAllocationLimit(usual);
    if (pixels.isNull())
        return {};
    pixels = pixels.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const bool doubled = QFileInfo(path).completeBaseName().endsWith(QLatin1String("@2x"));
    return doubled ? Image(pixels, QSizeF(pixels.size()) / 2.0) : Image(pixels);
}

}
