#include "Menus/DrawerContentView.h"

#include <QPainter>

DrawerContentView::DrawerContentView(const QRectF& frame, const QColor& fill)
    : iOSViewView(frame)
    , m_fill(fill)
{
    setSelected(false);
}

void DrawerContentView::drawRect(QPainter& painter, const QRectF&)
{
    painter.fillRect(bounds(), m_fill);
    if (!m_image.isNull())
        m_image.drawAtPoint(painter, QPointF(0, 0), QRectF());
}
