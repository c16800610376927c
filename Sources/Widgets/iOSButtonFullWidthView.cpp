#include "Widgets/iOSButtonFullWidthView.h"

#include "Extensions/GeometryFunctions.h"
#include "Widgets/ButtonCaption.h"

#include <QPainterPath>

iOSButtonFullWidthView::iOSButtonFullWidthView(const QRectF& frame)
    : iOSViewView(frame)
{
}

QRectF iOSButtonFullWidthView::shapeRect() const
{
    const QRectF box = bounds();
    return QRectF(m_marginH, m_marginV, box.width() - 2.0 * m_marginH, box.height() - 2.0 * m_marginV);
}

void iOSButtonFullWidthView::drawRect(QPainter& painter, const QRectF&)
{
    QPainterPath shape;
    AddRoundedRectToPath(shape, shapeRect(), float(m_corner), float(m_corner));
    shape = flippedPath(shape);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (m_bgColor.isValid())
        painter.fillPath(shape, m_bgColor);
    if (m_border && m_borderColor.isValid())
        painter.strokePath(shape, QPen(m_borderColor, 1));
    painter.restore();

    if (m_title.isNull())
        return;
    const QRectF box = bounds();
    const ButtonCaption caption(m_title, m_textColor, 14, false);
    const QSizeF text = caption.size();
    caption.draw(painter, QPointF((box.width() - text.width()) / 2, (box.height() - text.height()) / 2));
}
