/*
 * Shows one styled line of text drawn by a text field cell.
 */
#include "Extensions/NSLabel.h"

NSLabel::NSLabel(const QRectF& frame, QWidget* parent)
    : View(frame, parent)
{
    // Clicks pass to whatever lies beneath the label.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void NSLabel::setText(const QString& text)
{
    if (text.isNull())
        return;
    CustomTextFieldCell::StyledText value;
    value.text = text;
    value.color = m_cell.textColor();
    value.font = m_cell.font();
    value.alignment = m_textAlignment;
    // A 13 pt font gives a 15 pt maximum line height.
    value.maximumLineHeight = int(CustomTextFieldCell::pointSize(value.font)) + 2;
    m_cell.setStyledValue(value);
    update();
}

void NSLabel::drawRect(QPainter& painter, const QRectF&)
{
    m_cell.draw(painter, bounds());
}
