/*
 * Paints the valid background colour across the whole bounds, then lets the base view draw over
 * it.
 */
#include "Lists/iOSLayoutTableView.h"

#include <QPainter>

iOSLayoutTableView::iOSLayoutTableView(const QRectF& frame)
    : iOSViewView(frame)
{
}

void iOSLayoutTableView::drawRect(QPainter& painter, const QRectF& rect)
{
    if (m_backgroundColor.isValid())
        painter.fillRect(bounds(), m_backgroundColor);
    iOSViewView::drawRect(painter, rect);
}
