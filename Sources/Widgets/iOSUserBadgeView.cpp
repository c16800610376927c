#include "Widgets/iOSUserBadgeView.h"

#include "Extensions/GeometryFunctions.h"

#include <QPaintDevice>

iOSUserBadgeView::iOSUserBadgeView(const QRectF& frame)
    : iOSViewView(frame)
{
}

void iOSUserBadgeView::setImage(const Image& image)
{
    m_image = image;
    m_circle = Image();
}

Image iOSUserBadgeView::circularPicture(qreal scale)
{
    if (!m_circle.isNull() && m_circleScale == scale)
        return m_circle;
    const QRectF square(0, 0, PictureSide, PictureSide);
    // The mask is black where the picture stays and white where it goes.
    const QImage mask = CircleMaskImageForRect(QRectF(0, 0, PictureSide * scale, PictureSide * scale));
    QImage alpha(mask.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < mask.height(); ++y) {
        const uchar* grey = mask.constScanLine(y);
        auto* out = reinterpret_cast<QRgb*>(alpha.scanLine(y));
        for (int x = 0; x < mask.width(); ++x)
            out[x] = qPremultiply(qRgba(0, 0, 0, 255 - grey[x]));
    }
    m_circle = Image::render(square.size(), [&](QPainter& painter) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        m_image.drawInRect(painter, square); // squeezed, not cropped
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.drawImage(square, alpha);
    }, scale);
    m_circleScale = scale;
    return m_circle;
}

void iOSUserBadgeView::drawRect(QPainter& painter, const QRectF&)
{
    const QRectF box = bounds();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(box);
    painter.restore();
    if (m_image.isNull())
        return;
    const qreal scale = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    circularPicture(scale).compositeToPoint(painter, QPointF((box.width() - PictureSide) / 2, (box.height() + PictureSide) / 2));
}
