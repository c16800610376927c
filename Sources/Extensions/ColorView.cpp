/*
 * Holds one colour and paints it: setColor stores it and schedules a repaint, and drawRect hands
 * the whole bounds to the static fill, which the colour pictures also use.
 */
#include "Extensions/ColorView.h"

ColorView::ColorView(const QRectF& frame, QWidget* parent)
    : View(frame, parent)
{
}

void ColorView::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void ColorView::fill(QPainter& painter, const QRectF& rect, const QColor& color)
{
    if (!color.isValid())
        return;
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect, color);
    painter.restore();
}

void ColorView::drawRect(QPainter& painter, const QRectF&)
{
    fill(painter, bounds(), m_color);
}
