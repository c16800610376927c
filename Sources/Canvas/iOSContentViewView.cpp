/*
 * Paints a content area in layers over its whole bounds, ignoring the rectangle it is asked to
 * update. The mode picks the scaling helper: 0 draws the picture as it is, 1 stretches it to the
 * bounds, 2 scales it proportionally to fill them and 3 proportionally to fit them.
 */
#include "Canvas/iOSContentViewView.h"

#include "Extensions/ColorExtensions.h"
#include "Extensions/ImageExtensions.h"

iOSContentViewView::iOSContentViewView(const QRectF& frame)
    : iOSViewView(frame)
{
}

void iOSContentViewView::drawRect(QPainter& painter, const QRectF&)
{
    const QRectF area = bounds();
    // Filled first, so an invalid or translucent background colour still leaves a ground.
    painter.fillRect(area, ColorExtensions::grayColorWithComponent(2.0 / 3.0));
    if (m_backgroundColor.isValid())
        painter.fillRect(area, m_backgroundColor);
    if (m_image.isNull())
        return;
    Image picture;
    switch (m_imageMode) {
    case 0:
        picture = m_image;
        break;
    case 1:
        picture = ImageExtensions::imageByScalingToFillToSize(m_image, area.size());
        break;
    case 2:
        picture = ImageExtensions::imageByScalingProportionallyToFillSize(m_image, area.size());
        break;
    case 3:
        picture = ImageExtensions::imageByScalingProportionallyToFitSize(m_image, area.size());
        break;
    default:
        return; // a mode this view does not know draws no picture
    }
    // Drawn at its own size from (0, 0): a fitted picture smaller than the bounds leaves ground
    // showing to its right or below.
    picture.draw(painter, QRectF(QPointF(0, 0), picture.size()));
}
