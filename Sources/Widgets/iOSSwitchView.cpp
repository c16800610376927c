#include "Widgets/iOSSwitchView.h"

#include "Canvas/CanvasProject.h"

#include <QPainter>

iOSSwitchView::iOSSwitchView(const QRectF& frame)
    : iOSViewView(frame)
    , m_switchOn(CanvasProject::resourceImageWithName(QStringLiteral("UISwitchOn.png")))
    , m_switchOff(CanvasProject::resourceImageWithName(QStringLiteral("UISwitchOff.png")))
{
}

void iOSSwitchView::drawRect(QPainter& painter, const QRectF&)
{
    painter.fillRect(bounds(), Qt::white);
    (m_on ? m_switchOn : m_switchOff).drawAtPoint(painter, QPointF(0, 0), QRectF());
}
