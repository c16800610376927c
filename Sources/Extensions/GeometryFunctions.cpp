#include "Extensions/GeometryFunctions.h"

#include "Extensions/StringExtensions.h"

#include <QPainter>
#include <cmath>
#include <limits>

namespace {

qint32 frameValue(const QVariantMap& dictionary, const char* key)
{
    return int32Value(dictionary.value(QLatin1String(key)));
}

} // namespace

qint32 trunc32(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= double(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    if (value <= double(std::numeric_limits<qint32>::min()))
        return std::numeric_limits<qint32>::min();
    return qint32(value);
}

qint32 int32Value(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString)
        return StringExtensions::leadingInteger(value.toString());
    return trunc32(value.toDouble());
}

QRectF RectFromFrameDictionary(const QVariantMap& dictionary)
{
    return QRectF(frameValue(dictionary, "FrameOriginX"), frameValue(dictionary, "FrameOriginY"),
                  frameValue(dictionary, "FrameSizeWidth"), frameValue(dictionary, "FrameSizeHeight"));
}

QRectF InsetRectWithEdgeInsets(const QRectF& rect, const EdgeInsets& insets)
{
    return QRectF(rect.x() + insets.left, rect.y() + insets.top, rect.width() + insets.right,
                  rect.height() + insets.bottom);
}

void AddRoundedRectToPath(QPainterPath& path, const QRectF& rect, float ovalWidth, float ovalHeight)
{
    if (ovalWidth == 0 || ovalHeight == 0) {
        path.addRect(rect);
        return;
    }
    // Tangent arcs of radius 1 in coordinates scaled by the oval sides are
    // quarter ellipses in ours; each is one cubic, as arcs are drawn anyway.
    const double rx = ovalWidth, ry = ovalHeight;
    const double k = 0.5522847498307936; // control-point distance of a quarter circle
    const double x0 = rect.left(), y0 = rect.top();
    const double x1 = x0 + double(float(rect.width() / rx)) * rx;
    const double y1 = y0 + double(float(rect.height() / ry)) * ry;
    path.moveTo(x1, (y0 + y1) / 2);
    path.lineTo(x1, y1 - ry);
    path.cubicTo(x1, y1 - ry + k * ry, x1 - rx + k * rx, y1, x1 - rx, y1);
    path.lineTo(x0 + rx, y1);
    path.cubicTo(x0 + rx - k * rx, y1, x0, y1 - ry + k * ry, x0, y1 - ry);
    path.lineTo(x0, y0 + ry);
    path.cubicTo(x0, y0 + ry - k * ry, x0 + rx - k * rx, y0, x0 + rx, y0);
    path.lineTo(x1 - rx, y0);
    path.cubicTo(x1 - rx + k * rx, y0, x1, y0 + ry - k * ry, x1, y0 + ry);
    path.closeSubpath();
}

bool CellDictionaryContainsPoint(const QVariantMap& cell, const QPointF& point)
{
    const double x = cell.value("X").toDouble(), y = cell.value("Y").toDouble();
    const double w = cell.value("W").toDouble(), h = cell.value("H").toDouble();
    return x < point.x() && point.x() < x + w && y < point.y() && point.y() < y + h;
}

void FrameRectWithWidth(QPainter& painter, const QRectF& rect, double width, const QColor& color)
{
    if (rect.isEmpty() || width <= 0)
        return;
    const double across = qMin(width, rect.height() / 2);
    const double down = qMin(width, rect.width() / 2);
    painter.fillRect(QRectF(rect.x(), rect.y(), rect.width(), across), color);
    painter.fillRect(QRectF(rect.x(), rect.bottom() - across, rect.width(), across), color);
    painter.fillRect(QRectF(rect.x(), rect.y() + across, down, rect.height() - 2 * across), color);
    painter.fillRect(QRectF(rect.right() - down, rect.y() + across, down, rect.height() - 2 * across), color);
}

QImage CircleMaskImageForRect(const QRectF& rect)
{
    const int pw = qMax(0, trunc32(rect.width()));
    const int ph = qMax(0, trunc32(rect.height()));
    if (pw == 0 || ph == 0)
        return QImage();
    QImage canvas(pw, ph, QImage::Format_RGB32);
    canvas.fill(Qt::black); // a fresh bitmap holds zeros
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing);
        // Bitmap coordinates have their origin at the lower left.
        painter.translate(0, ph);
        painter.scale(1, -1);
        painter.fillRect(rect, Qt::white);
        const double radius = rect.width() / 2;
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawEllipse(QPointF(rect.width() / 2, rect.height() / 2), radius, radius);
    }
    return canvas.convertToFormat(QImage::Format_Grayscale8);
}

// With source (w, h), target (W, H), r = w / h, t = W / H, the first case that holds:
//   A  W > w and H > h   fit: r > t ? (Wi, Wi / r) : (Hi x r, Hi)       fill: as fit
//   B  w > W and h > H   fit: r >= t ? (Wi, Wi / r) : (Hi x r, Hi)
//                        fill: r >= t ? (Wi, Wi / r) : r > 1 ? (Wi, Hi) : (w / t, Hi)
//   C  W > w and h > H   fit: (Hi x r, Hi)                               fill: (w / t, Hi)
//   D  otherwise         fit: r < t ? (Hi x r, Hi) : (Wi, Wi / r)        fill: (Wi, Wi / r)
// Sources with a side equal to the target's fall through to D; one as wide
// and taller, or as tall and narrower, is narrower in proportion than the
// target, and fits by its height.
namespace {

QSizeF aspectSize(double w, double h, double W, double H, bool fill)
{
    const double r = w / h;
    const double t = W / H;
    const qint32 Wi = trunc32(W);
    const qint32 Hi = trunc32(H);
    auto size = [](qint32 a, qint32 b) { return QSizeF(a, b); };
    auto byWidth = [&] { return size(Wi, trunc32(Wi / r)); };
    auto byHeight = [&] { return size(trunc32(Hi * r), Hi); };
    if (W > w && H > h)
        return r > t ? byWidth() : byHeight();
    if (w > W && h > H) {
        if (r >= t)
            return byWidth();
        if (!fill)
            return byHeight();
        return r > 1 ? size(Wi, Hi) : size(trunc32(w / t), Hi);
    }
    if (W > w && h > H)
        return fill ? size(trunc32(w / t), Hi) : byHeight();
    return !fill && r < t ? byHeight() : byWidth();
}

} // namespace

QSizeF AspectFitSize(double width, double height, double targetWidth, double targetHeight)
{
    return aspectSize(width, height, targetWidth, targetHeight, false);
}

QSizeF AspectFillSize(double width, double height, double targetWidth, double targetHeight)
{
    return aspectSize(width, height, targetWidth, targetHeight, true);
}
