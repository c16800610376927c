#include "Menus/iOSTabBarContentView.h"

#include "Extensions/ColorExtensions.h"
#include "Extensions/GeometryFunctions.h"

iOSTabBarContentView::iOSTabBarContentView(const QRectF& frame)
    : iOSViewView(frame)
{
    setSelected(false);
}

void iOSTabBarContentView::drawRect(QPainter& painter, const QRectF&)
{
    if (!m_image.isNull()) {
        m_image.drawAtPoint(painter, QPointF(0, 0), QRectF());
        return;
    }
    const QRectF b = bounds();
    painter.fillRect(b, Qt::white);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath outline;
    AddRoundedRectToPath(outline, QRectF(5, 5, b.width() - 10, b.height() - 10), 20, 20);
    painter.setPen(QPen(ColorExtensions::grayColorWithComponent(2.0 / 3.0), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);
    painter.restore();
}
