#include "Widgets/iOSButtonImageView.h"

#include "Extensions/ImageExtensions.h"

iOSButtonImageView::iOSButtonImageView(const QRectF& frame)
    : iOSViewView(frame)
{
}

void iOSButtonImageView::drawRect(QPainter& painter, const QRectF&)
{
    if (m_image.isNull())
        return;
    // Scaled anew at every redraw: the bounds follow the page's resizes.
    const QRectF box = bounds();
    const Image scaled = ImageExtensions::imageByScalingProportionallyToFitSize(m_image, box.size());
    const QSizeF size = scaled.size();
    scaled.draw(painter, flippedRect(QRectF(QPointF(0, (box.height() - size.height()) / 2), size)));
}
