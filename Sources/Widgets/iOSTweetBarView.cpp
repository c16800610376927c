#include "Widgets/iOSTweetBarView.h"

#include "Canvas/CanvasProject.h"

#include <QPainter>

iOSTweetBarView::iOSTweetBarView(const QRectF& frame)
    : iOSViewView(frame)
    , m_separator(CanvasProject::resourceImageWithName(QStringLiteral("TwitterTemplate2_Separator")))
    , m_segment(m_separator)
{
}

void iOSTweetBarView::drawRect(QPainter& painter, const QRectF&)
{
    painter.fillRect(bounds(), Qt::white);
}
