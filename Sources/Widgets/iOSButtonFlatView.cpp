#include "Widgets/iOSButtonFlatView.h"

#include "Widgets/ButtonCaption.h"

#include <QPainterPath>

iOSButtonFlatView::iOSButtonFlatView(const QRectF& frame)
    : iOSViewView(frame)
{
}

QPointF iOSButtonFlatView::captionOrigin(const QSizeF& bounds, const QSizeF& caption)
{
    return QPointF((bounds.width() - caption.width()) / 2, (bounds.height() - caption.height()) / 2 - 2);
}

void iOSButtonFlatView::drawRect(QPainter& painter, const QRectF&)
{
    const QRectF box = bounds();
    QPainterPath rounded;
    rounded.addRoundedRect(box, m_frameCornerRadius, m_frameCornerRadius);
    painter.save();
    painter.setClipPath(rounded, Qt::IntersectClip);
    if (!m_title.isNull()) {
        const ButtonCaption caption(m_title, m_textColor, 14, false);
        caption.draw(painter, captionOrigin(box.size(), caption.size()));
    }
    // The border lies inside the bounds, over the content.
    if (m_frameBorderColor.isValid() && m_frameBorderWidth > 0) {
        const double inset = m_frameBorderWidth / 2;
        const double radius = std::max(0.0, m_frameCornerRadius - inset);
        painter.setPen(QPen(m_frameBorderColor, m_frameBorderWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box.adjusted(inset, inset, -inset, -inset), radius, radius);
    }
    painter.restore();
}
