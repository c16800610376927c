#include "Widgets/iOSProgressView.h"

#include "Canvas/CanvasProject.h"

#include <QPainter>

iOSProgressView::iOSProgressView(const QRectF& frame)
    : iOSViewView(frame)
    , m_imageMap(CanvasProject::resourceImageWithName(QStringLiteral("MapWorld.png")))
{
}

void iOSProgressView::drawRect(QPainter& painter, const QRectF&)
{
    painter.fillRect(bounds(), Qt::white);
    m_imageMap.compositeToPoint(painter, QPointF(0, bounds().height()));
}
