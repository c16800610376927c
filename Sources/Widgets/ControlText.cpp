#include "Widgets/ControlText.h"

#include "App/OneCustomTheme.h"

#include <QFontMetricsF>
#include <QPainter>

namespace ControlText {

QFont font()
{
    return OneCustomTheme::defaultFontWithSize(14);
}

QColor color()
{
    // The platform's light grey: white level 2/3.
    return QColor::fromRgbF(2.0f / 3, 2.0f / 3, 2.0f / 3);
}

QSizeF lineSize(const QString& text)
{
    const QFontMetricsF metrics(font());
    return QSizeF(metrics.horizontalAdvance(text), metrics.height());
}

void drawLine(QPainter& painter, const QString& text, const QPointF& topLeft)
{
    const QFont f = font();
    painter.save();
    painter.setFont(f);
    painter.setPen(color());
    painter.drawText(topLeft + QPointF(0, QFontMetricsF(f).ascent()), text);
    painter.restore();
}

}
