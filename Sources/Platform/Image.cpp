#include "Platform/Image.h"

#include "Platform/DeferredViewWork.h"
#include "Platform/ImageReading.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QWidget>
#include <QtMath>

#include <algorithm>

namespace {

QImage::Format drawingFormat()
{
    return QImage::Format_ARGB32_Premultiplied;
}

QSize pixelsFor(const QSizeF& size, qreal scale)
{
    if (!(size.width() > 0) || !(size.height() > 0) || !(scale > 0))
        return {};
    return QSize(qCeil(size.width() * scale - 1e-9), qCeil(size.height() * scale - 1e-9));
}

} // namespace

Image::Image(const QImage& pixels)
    : m_pixels(pixels)
    , m_size(pixels.size())
{
}

Image::Image(const QImage& pixels, const QSizeF& size)
    : m_pixels(pixels)
    , m_size(size)
{
}

Image Image::transparent(const QSizeF& size, qreal scale)
{
    const QSize px = pixelsFor(size, scale);
    if (px.isEmpty())
        return Image(QImage(), size.expandedTo(QSizeF(0, 0)));
    QImage pixels(px, drawingFormat());
    pixels.fill(Qt::transparent);
    return Image(pixels, size);
}

Image Image::render(const QSizeF& size, const std::function<void(QPainter&)>& draw, qreal scale)
{
    Image image = transparent(size, scale);
    if (image.isNull())
        return image;
    QPainter painter(&image.m_pixels);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(image.m_pixels.width() / size.width(), image.m_pixels.height() / size.height());
    draw(painter);
    painter.end();
    return image;
}

Image Image::fromWidget(QWidget* widget, const QRectF& area)
{
    if (!widget)
        return Image(QImage(), QSizeF(0, 0));
    const QRectF rect = area.isEmpty() ? QRectF(QPointF(0, 0), QSizeF(widget->size())) : area;
    Image image = transparent(rect.size());
    if (image.isNull())
        return image;
    // What waits to be drawn (rows of a list page off view) is made first.
    DeferredViewWork::runUnder(widget);
    // Only the widget's own drawing and its children: no window background, so
    // what the widget leaves untouched stays transparent.
    widget->render(&image.m_pixels, QPoint(), QRegion(rect.toAlignedRect()), QWidget::DrawChildren);
    return image;
}

Image Image::fromFile(const QString& path, const QSize& covering)
{
    // A picture of a megabyte or less is read whole: shrinking it while
    // reading costs more than it saves (a feed's thumbnails).
    constexpr qint64 smallPixels = 512 * 512;
    QImageReader reader(path);
    QSize full = covering.isEmpty() ? QSize() : reader.size();
    if (full.isValid() && qint64(full.width()) * full.height() <= smallPixels)
        full = QSize();
    // The box is as the picture stands, the file's size before the camera's turn.
    const bool turned = full.isValid() && (reader.transformation() & QImageIOHandler::TransformationRotate90);
    QSize box = covering;
    if (turned)
        box.transpose();
    const QSize scaled = full.isValid() ? full.scaled(box, Qt::KeepAspectRatioByExpanding) : QSize();
    const bool shrinks = scaled.isValid() && !scaled.isEmpty() && scaled.width() < full.width() && scaled.height() < full.height();
    const QImage pixels = ImageReading::read(reader, shrinks ? scaled : QSize());
    if (pixels.isNull())
        return {};
    // The whole file's size as it stands: the decoded size is rounded to
    // whole pixels, so it is not scaled back from them.
    const QSize points = !shrinks ? pixels.size() : turned ? full.transposed() : full;
    const bool doubled = QFileInfo(path).completeBaseName().endsWith(QLatin1String("@2x"));
    return Image(pixels, QSizeF(points) / (doubled ? 2.0 : 1.0));
}

Image Image::fromData(const QByteArray& data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QImage pixels = ImageReading::read(reader);
    return pixels.isNull() ? Image() : Image(pixels);
}

QPainter::CompositionMode Image::compositionMode(Composite op)
{
    switch (op) {
    case Composite::Copy:
        return QPainter::CompositionMode_Source;
    case Composite::SourceAtop:
        return QPainter::CompositionMode_SourceAtop;
    case Composite::Overlay:
        return QPainter::CompositionMode_Overlay;
    case Composite::SourceOver:
        break;
    }
    return QPainter::CompositionMode_SourceOver;
}

void Image::draw(QPainter& painter, const QRectF& dest, const QRectF& source, Composite op, qreal fraction) const
{
    if (isNull() || !(m_size.width() > 0) || !(m_size.height() > 0) || dest.isEmpty())
        return;
    const QRectF points = source.isEmpty() ? QRectF(QPointF(0, 0), m_size) : source;
    const qreal sx = m_pixels.width() / m_size.width();
    const qreal sy = m_pixels.height() / m_size.height();
    const QRectF pixelSource(points.x() * sx, points.y() * sy, points.width() * sx, points.height() * sy);
    painter.save();
    painter.setCompositionMode(compositionMode(op));
    painter.setOpacity(painter.opacity() * fraction);
    // Pixels that land one for one on whole device pixels are copied as they
    // are: the smoothing path gives the same pixels but takes many times longer
    // (it blends line by line, through a thread pool on large pictures).
    const QTransform& device = painter.deviceTransform();
    const QRectF target = device.mapRect(dest);
    const bool unscaled = device.type() <= QTransform::TxTranslate && target.size() == pixelSource.size()
        && target.topLeft() == target.topLeft().toPoint() && pixelSource.topLeft() == pixelSource.topLeft().toPoint();
    if (unscaled) {
        painter.drawImage(dest.topLeft(), m_pixels, pixelSource);
    } else {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(dest, m_pixels, pixelSource);
    }
    painter.restore();
}

void Image::drawInRect(QPainter& painter, const QRectF& dest) const
{
    draw(painter, dest, QRectF(), Composite::Copy, 1.0);
}

void Image::drawAtPoint(QPainter& painter, const QPointF& point, const QRectF& source, Composite op, qreal fraction) const
{
    const QRectF points = source.isEmpty() ? QRectF(QPointF(0, 0), m_size) : source;
    draw(painter, QRectF(point, points.size()), points, op, fraction);
}

void Image::compositeToPoint(QPainter& painter, const QPointF& point) const
{
    draw(painter, QRectF(QPointF(point.x(), point.y() - m_size.height()), m_size));
}
