/*
 * CircleView paints a filled ellipse over its bounds in its stored colour, through a static helper
 * other painters can also call.
 */
#include "Extensions/CircleView.h"

CircleView::CircleView(const QRectF& frame, QWidget* parent)
    : View(frame, parent)
{
}

void CircleView::setColor(const QColor& color)
{
    m_color = color;
    // Schedules a repaint so the new colour shows.
    update();
}

void CircleView::fillCircle(QPainter& painter, const QRectF& rect, const QColor& color)
{
    // save and restore leave the caller's pen and brush as they were.
    painter.save();
    painter.setPen(Qt::NoPen);
    // An invalid colour keeps the brush already in force.
    if (color.isValid())
        painter.setBrush(color);
    painter.drawEllipse(rect);
    painter.restore();
}

void CircleView::drawRect(QPainter& painter, const QRectF&)
{
    // Fills the whole bounds whatever rectangle is being redrawn.
    fillCircle(painter, bounds(), m_color);
}
