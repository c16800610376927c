/*
 * Draws the header's picture inside its bounds according to the mode. It first computes an
 * aspect-fitted size and one centred point, and draws nothing while no picture is set.
 */
#include "Canvas/iOSScreenHeaderView.h"

#include "Extensions/GeometryFunctions.h"
#include "Extensions/ImageExtensions.h"

iOSScreenHeaderView::iOSScreenHeaderView(const QRectF& frame)
    : iOSViewView(frame)
{
}

void iOSScreenHeaderView::drawRect(QPainter& painter, const QRectF&)
{
    if (m_image.isNull())
        return;
    const double w = bounds().width(), h = bounds().height();
    const QSizeF fit = AspectFitSize(m_image.size().width(), m_image.size().height(), w, h);
    // x centres the fitted picture, and y adds half of its height. E.g. a 320 x 100 band with a
    // 320 x 60 fit gives (0, 80). Modes 0 and 2 both use this point.
    const QPointF centred((w - fit.width()) / 2, (h + fit.height()) / 2);
    switch (m_imageMode) {
    case 0:
        ImageExtensions::resizedImage(m_image, fit).compositeToPoint(painter, centred);
        break;
    case 2:
        ImageExtensions::imageByScalingProportionallyToFitSize(m_image, QSizeF(w, h)).compositeToPoint(painter, centred);
        break;
    case 3: {
        const Image filled = ImageExtensions::imageByScalingProportionallyToFillSize(m_image, QSizeF(w, h));
        // Filling keeps the aspect ratio and may overflow the band. The point's y is the filled
        // picture's full height.
        filled.compositeToPoint(painter, QPointF(0, filled.size().height()));
        break;
    }
    default:
        break;
    }
}
