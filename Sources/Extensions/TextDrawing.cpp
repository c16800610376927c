#include "Extensions/TextDrawing.h"

#include <QFontMetricsF>

namespace TextDrawing {

void drawCentred(QPainter& painter, const QString& text, const QFont& font, const QColor& color, double width,
                 double top)
{
    const QSizeF size = QFontMetricsF(font).size(Qt::TextSingleLine, text);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(QRectF(QPointF((width - size.width()) / 2, top), size),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

} // namespace TextDrawing
