#include "Menus/iOSTabBarView.h"

#include "Extensions/ColorExtensions.h"

void iOSTabBarView::drawRect(QPainter& painter, const QRectF&)
{
    const QRectF b = bounds();
    const double w = b.width(), h = b.height();
    switch (m_barStyle) {
    case 1:
        if (!m_backgroundImage.isNull()) {
            const QRectF part = b.intersected(QRectF(QPointF(0, 0), m_backgroundImage.size()));
            if (!part.isEmpty())
                m_backgroundImage.drawAtPoint(painter, QPointF(0, 0), part);
        }
        break;
    case 2:
        if (m_barTintColor.isValid())
            painter.fillRect(QRectF(0, h - 49, w, 49), m_barTintColor);
        break;
    case 4:
        if (m_barTintColor.isValid())
            painter.fillRect(b, m_barTintColor);
        painter.fillRect(QRectF(0, h - 49, w, 1), ColorExtensions::grayColorWithComponent(2.0 / 3.0));
        break;
    default:
        break;
    }
}
