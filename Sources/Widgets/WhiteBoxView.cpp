#include "Widgets/WhiteBoxView.h"

#include <QPainter>

WhiteBoxView::WhiteBoxView(const QRectF& frame)
    : iOSViewView(frame)
{
}

void WhiteBoxView::drawRect(QPainter& painter, const QRectF&)
{
    painter.fillRect(bounds(), Qt::white);
}
