/*
 * Covers the bounds with the launch picture scaled proportionally, drawn at the flipped origin;
 * without a picture nothing is drawn.
 */
#include "Canvas/iOSSplashScreenView.h"

#include "Extensions/ImageExtensions.h"

void iOSSplashScreenView::drawRect(QPainter& painter, const QRectF&)
{
    if (m_image.isNull())
        return;
    const Image filled = ImageExtensions::imageByScalingProportionallyToFillSize(m_image, bounds().size());
    filled.compositeToPoint(painter, flippedPoint(QPointF(0, 0)));
}
