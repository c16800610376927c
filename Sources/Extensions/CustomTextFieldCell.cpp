/*
 * Lays out and paints a label's single line. The drawing rectangle is the bounds inset
 * horizontally, then shrunk to the line height and centred vertically. draw puts the text on a
 * baseline inside it, placed by the styled value's alignment. Until a text is set, heights come
 * from the cell's own font; afterwards they come from the value's font and cap.
 */
#include "Extensions/CustomTextFieldCell.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

double CustomTextFieldCell::pointSize(const QFont& font)
{
    // A font set in pixels reports -1 as its point size, so its pixel size is taken instead.
    return font.pixelSize() > 0 ? double(font.pixelSize()) : font.pointSizeF();
}

QRectF CustomTextFieldCell::baseDrawingRectForBounds(const QRectF& bounds) const
{
    return bounds.adjusted(2, 0, -2, 0);
}

double CustomTextFieldCell::cellHeight() const
{
    const QFont& font = m_value.text.isNull() ? m_font : m_value.font;
    const double natural = qCeil(QFontMetricsF(font).height());
    const int cap = m_value.text.isNull() ? 0 : m_value.maximumLineHeight;
    // Example: a natural height of 18 with a cap of 14 gives 14; a cap of 0 means no cap and gives
    // 18.
    return cap > 0 ? qMin<double>(natural, cap) : natural;
}

QRectF CustomTextFieldCell::drawingRectForBounds(const QRectF& bounds) const
{
    QRectF rect = baseDrawingRectForBounds(bounds);
    // Example: a base rectangle 30 high with a cell height of 18 gives a difference of 12, so the
    // rectangle becomes 18 high and moves down 6.
    const float difference = float(rect.height() - cellHeight());
    if (difference > 0) {
        rect.setHeight(rect.height() - difference);
        rect.moveTop(rect.top() + double(difference / 2.0f));
    }
    return rect;
}

void CustomTextFieldCell::draw(QPainter& painter, const QRectF& bounds) const
{
    if (m_value.text.isEmpty())
        return;
    const QRectF rect = drawingRectForBounds(bounds);
    const QFontMetricsF metrics(m_value.font);
    // One line; what does not fit is clipped. The capped line keeps its
    // baseline at the line's foot, as the glyphs sit on it.
    const double lineHeight = qMin(cellHeight(), rect.height());
    // The glyphs' foot, less the descent, sits at the bottom of the possibly capped line.
    const double baseline = rect.top() + lineHeight - metrics.descent();
    const double width = metrics.horizontalAdvance(m_value.text);
    double x = rect.left();
    // Right alignment of a text wider than the rectangle starts it left of the rectangle, where
    // the clip below cuts it.
    if (m_value.alignment == 1)
        x = rect.right() - width;
    else if (m_value.alignment == 2)
        x = rect.left() + (rect.width() - width) / 2;
    painter.save();
    // The clip is the full bounds, not the inset rectangle, so glyphs may use the two-point
    // margins.
    painter.setClipRect(bounds, Qt::IntersectClip);
    painter.setFont(m_value.font);
    painter.setPen(m_value.color.isValid() ? m_value.color : QColor(Qt::black));
    painter.drawText(QPointF(x, baseline), m_value.text);
    painter.restore();
}
