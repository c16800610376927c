/*
 * Draws a custom view's colour and picture; with no valid colour the bounds are left unfilled.
 */
#include "Canvas/iOSCustomViewView.h"

#include "Extensions/GeometryFunctions.h"
#include "Extensions/ImageExtensions.h"

iOSCustomViewView::iOSCustomViewView(const QRectF& frame)
    : iOSViewView(frame)
{
}

void iOSCustomViewView::drawRect(QPainter& painter, const QRectF&)
{
    const QRectF area = bounds();
    if (m_backgroundColor.isValid())
        painter.fillRect(area, m_backgroundColor);
    if (m_image.isNull())
        return;
    Image picture = m_image;
    if (m_imageMode == 1) {
        // Mode 1 resizes to the bounds and does not keep the picture's proportions.
        picture = ImageExtensions::resizedImage(m_image, area.size());
    } else if (m_imageMode == 2) {
        const QSizeF size = m_image.size();
        picture = ImageExtensions::resizedImage(
            m_image, AspectFitSize(size.width(), size.height(), area.width(), area.height()));
    }
    // Any mode other than 1 or 2 draws the original picture unscaled.
    picture.draw(painter, QRectF(QPointF(0, 0), picture.size()));
}
