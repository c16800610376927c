#include "Widgets/iOSImageViewView.h"

#include "Extensions/GeometryFunctions.h"
#include "Extensions/ImageExtensions.h"

iOSImageViewView::iOSImageViewView(const QRectF& frame)
    : iOSViewView(frame)
{
}

void iOSImageViewView::drawRect(QPainter& painter, const QRectF&)
{
    const QRectF box = bounds();
    const double W = box.width(), H = box.height();
    if (m_defaultColor.isValid())
        painter.fillRect(box, m_defaultColor);
    if (m_image.isNull())
        return;
    // Fitted anew at each drawing: the bounds follow the page's resizes.
    switch (m_imageMode) {
    case 0:
    case 2: {
        const QSizeF fit = AspectFitSize(m_image.size().width(), m_image.size().height(), W, H);
        const Image fitted = m_imageMode == 0 ? ImageExtensions::resizedImage(m_image, fit)
                                              : ImageExtensions::imageByScalingProportionallyToFitSize(m_image, box.size());
        fitted.compositeToPoint(painter, QPointF((W - fit.width()) / 2, (H + fit.height()) / 2));
        break;
    }
    case 3: {
        const Image filled = ImageExtensions::imageByScalingProportionallyToFillSize(m_image, box.size());
        filled.compositeToPoint(painter, QPointF(0, filled.size().height()));
        break;
    }
    default:
        break;
    }
}
