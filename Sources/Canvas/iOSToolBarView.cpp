#include "Canvas/iOSToolBarView.h"

#include "Canvas/CanvasProject.h"
#include "Extensions/ColorExtensions.h"
#include "Extensions/ImageExtensions.h"

iOSToolBarView::iOSToolBarView(const QRectF& frame)
    : iOSViewView(frame)
    , m_itemImage(CanvasProject::resourceImageWithName(QStringLiteral("UIToolbarBlue.png")))
{
}

void iOSToolBarView::drawRect(QPainter& painter, const QRectF&)
{
    const QRectF b = bounds();
    const double w = b.width(), h = b.height();
    switch (m_barStyle) {
    case 0:
        // The picture again at every whole x, each covering the one before.
        if (!m_itemImage.isNull())
            for (int x = 0; x < w; ++x)
                m_itemImage.compositeToPoint(painter, QPointF(x, h));
        break;
    case 1:
        painter.fillRect(b, m_tintColor.isValid() ? m_tintColor : ColorExtensions::grayColorWithComponent(220.0 / 255.0));
        if (!m_backgroundImage.isNull())
            m_backgroundImage.drawAtPoint(painter, QPointF(0, 0), QRectF(0, 0, w, h));
        break;
    case 2:
    case 4:
        if (m_tintColor.isValid())
            ImageExtensions::imageWithColor(m_tintColor, b).drawAtPoint(painter, QPointF(0, 0), QRectF(0, 0, w, h));
        break;
    default:
        break;
    }
}
