#include "Extensions/ImageExtensions.h"

#include "Extensions/CircleView.h"
#include "Extensions/ColorView.h"
#include "Extensions/GeometryFunctions.h"

#include <QBuffer>
#include <QImageWriter>
#include <QSaveFile>
#include <cmath>

namespace ImageExtensions {

namespace {

QByteArray jpeg(const QImage& pixels, int quality)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    if (!writer.write(pixels))
        return {};
    return data;
}

} // namespace

Image imageWithColor(const QColor& color, const QRectF& rect)
{
    const QSizeF size = rect.size();
    // The colour view covers (0, 0, w, h) in its own y-up coordinates; the
    // picture shows the area rect of it, whose top-left pixel is at view
    // (x, y + h). In the picture's top-left coordinates the view lands at (-x, y).
    const QRectF covered = QRectF(-rect.x(), rect.y(), size.width(), size.height())
                               .intersected(QRectF(QPointF(0, 0), size));
    return Image::render(size, [&](QPainter& painter) { ColorView::fill(painter, covered, color); });
}

Image imageFlatButtonWithColor(const QColor& color, const QColor&, const QRectF& rect)
{
    return imageWithColor(color, rect);
}

Image imageWithView(QWidget* view)
{
    return Image::fromWidget(view);
}

Image circleImageWithColor(const QColor& color, const QRectF& rect)
{
    const QRectF bounds(QPointF(0, 0), rect.size());
    return Image::render(bounds.size(), [&](QPainter& painter) { CircleView::fillCircle(painter, bounds, color); });
}

Image circleMaskWithRect(const QRectF& rect)
{
    const QImage mask = CircleMaskImageForRect(rect);
    return Image(mask.convertToFormat(QImage::Format_ARGB32_Premultiplied), rect.size());
}

Image blendImageWithColor(const Image& image, const QColor& color)
{
    const QSizeF size = image.size();
    const QRectF bounds(QPointF(0, 0), size);
    const Image tint = imageWithColor(color, bounds);
    Image result = Image::render(size, [&](QPainter& painter) {
        image.drawInRect(painter, bounds);
        tint.draw(painter, bounds, QRectF(), Image::Composite::SourceAtop);
    });
    return result;
}

Image resizedImage(const Image& image, const QSizeF& size)
{
    Image copy = image;
    copy.setSize(size);
    return copy;
}

Image resizedImageBis(const Image& image, const QSizeF& size)
{
    // The whole picture, whatever the screen's pixel density: only its pixels
    // are made smaller (the size-capped JPEG depends on it).
    return Image::render(size, [&](QPainter& painter) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        image.drawInRect(painter, QRectF(QPointF(0, 0), size));
    });
}

Image imageByScalingToFillWidth(const Image& image, qint64 width)
{
    const double w = image.size().width();
    const double h = image.size().height();
    const qint32 height = w > 0 ? trunc32(double(width) * h / w) : 0;
    return resizedImage(image, QSizeF(double(width), height));
}

Image imageByScalingToFillToSize(const Image& image, const QSizeF& size)
{
    return resizedImage(image, size);
}

Image imageByScalingProportionallyToFitSize(const Image& image, const QSizeF& size)
{
    QSizeF fit = AspectFitSize(image.size().width(), image.size().height(), size.width(), size.height());
    if (fit.width() == 0)
        fit.setWidth(1);
    if (fit.height() == 0)
        fit.setHeight(1);
    return resizedImage(image, fit);
}

FillCrop proportionalFillCrop(const QSizeF& imageSize, const QSizeF& targetSize)
{
    const double w = imageSize.width(), h = imageSize.height();
    const double W = targetSize.width(), H = targetSize.height();
    double sw = 0, sh = 0;
    if (w >= W && h < H) {
        const float f = float(H) / float(h);
        sw = w * double(f);
        sh = H;
    } else {
        const float r = float(w / h);
        const float t = float(W / H);
        if (r > t) {
            sh = trunc32(H);
            sw = trunc32(float(sh) * r);
        } else {
            sw = trunc32(W);
            sh = trunc32(float(sw) / r);
        }
    }
    return {QSizeF(sw, sh), QRectF((sw - W) / 2, (sh - H) / 2, W, H)};
}

Image imageByScalingProportionallyToFillSize(const Image& image, const QSizeF& size)
{
    const FillCrop crop = proportionalFillCrop(image.size(), size);
    const Image scaled = resizedImage(image, crop.scaledSize);
    return Image::render(size, [&](QPainter& painter) {
        scaled.drawAtPoint(painter, QPointF(0, 0), crop.source, Image::Composite::Copy);
    });
}

QImage CGImageCreateWithNSImage(const Image& image)
{
    const int pw = qMax(0, trunc32(image.size().width()));
    const int ph = qMax(0, trunc32(image.size().height()));
    if (pw == 0 || ph == 0)
        return QImage();
    QImage pixels(pw, ph, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(Qt::transparent);
    QPainter painter(&pixels);
    image.drawInRect(painter, QRectF(QPointF(0, 0), image.size()));
    return pixels;
}

bool writePNGToURL(const Image& image, const QUrl& url, const QSizeF& pixelSize, Error* error)
{
    const int pw = trunc32(pixelSize.width());
    const int ph = trunc32(pixelSize.height());
    bool written = false;
    if (url.isLocalFile() && pw > 0 && ph > 0 && !image.isNull()) {
        QImage pixels(pw, ph, QImage::Format_ARGB32_Premultiplied);
        pixels.fill(Qt::transparent);
        {
            QPainter painter(&pixels);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            image.draw(painter, QRectF(0, 0, pw, ph));
        }
        QSaveFile file(url.toLocalFile());
        if (file.open(QIODevice::WriteOnly)) {
            // Written into a project, whose files give others no rights (its
            // settings can hold a site password): a file left open to them is
            // closed as it is made again. A disk that keeps no modes refuses
            // that, and the picture is written all the same.
            const QFile::Permissions others = QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
            file.setPermissions(file.permissions() & ~others);
            written = QImageWriter(&file, "png").write(pixels) && file.commit();
        }
    }
    if (!written && error)
        *error = Error{"PNGWriterErrorDomain", 10, "Error writing PNG image"};
    return written;
}

QByteArray dataFromImage(const Image& image)
{
    return jpeg(image.pixels(), 100);
}

QByteArray dataFromImage(const Image& image, quint32 byteLimit, int quality)
{
    constexpr int steps = 19; // 0.95, 0.90 ... 0.05
    float factor = 0.95f;
    QByteArray data = jpeg(image.pixels(), quality);
    for (int step = 0; step < steps && quint64(data.size()) > byteLimit; ++step) {
        const QSizeF size(double(float(image.size().width() * factor)), double(float(image.size().height() * factor)));
        data = jpeg(resizedImageBis(image, size).pixels(), quality);
        factor = float(double(factor) - 0.05);
    }
    return data;
}

} // namespace ImageExtensions
