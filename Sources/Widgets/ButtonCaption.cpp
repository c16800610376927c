#include "Widgets/ButtonCaption.h"

#include "App/OneCustomTheme.h"

#include <QFontMetricsF>

ButtonCaption::ButtonCaption(const QString& text, const QColor& textColor, int size, bool bold)
    : m_text(text)
{
    if (textColor.isValid()) {
        m_font = bold ? OneCustomTheme::defaultBoldFontWithSize(size) : OneCustomTheme::defaultFontWithSize(size);
        m_color = textColor;
    } else {
        m_font = OneCustomTheme::defaultFontWithSize(12);
        m_color = Qt::black;
    }
}

QSizeF ButtonCaption::size() const
{
    const QFontMetricsF metrics(m_font);
    return QSizeF(metrics.horizontalAdvance(m_text), metrics.height());
}

void ButtonCaption::draw(QPainter& painter, const QPointF& topLeft) const
{
    painter.save();
    painter.setFont(m_font);
    painter.setPen(m_color);
    painter.drawText(topLeft + QPointF(0, QFontMetricsF(m_font).ascent()), m_text);
    painter.restore();
}
