/*
 * Runs the cell's drawing callback with its on and pressed flags, inside a saved painter state.
 */
#include "Extensions/OVPageControlCell.h"

#include <QPainter>

void OVPageControlCell::drawWithFrame(QPainter& painter, const QRectF& rect, QWidget* view) const
{
    if (!m_drawingBlock)
        return;
    painter.save();
    m_drawingBlock(painter, rect, view, m_state, m_highlighted);
    painter.restore();
}
