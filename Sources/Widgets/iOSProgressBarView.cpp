#include "Widgets/iOSProgressBarView.h"

#include <QPainter>

iOSProgressBarView::iOSProgressBarView(const QRectF& frame)
    : iOSViewView(frame)
{
}

void iOSProgressBarView::drawRect(QPainter& painter, const QRectF&)
{
    painter.fillRect(bounds(), QColor::fromRgbF(0, 0.5f, 1.0f, 1.0f));
}
