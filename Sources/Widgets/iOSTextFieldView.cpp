#include "Widgets/iOSTextFieldView.h"

#include "Widgets/ControlText.h"

#include <QPainter>

iOSTextFieldView::iOSTextFieldView(const QRectF& frame)
    : iOSViewView(frame)
{
}

void iOSTextFieldView::drawRect(QPainter& painter, const QRectF&)
{
    const QRectF box = bounds();
    painter.fillRect(box, Qt::white);
    if (!m_backgroundImage.isNull()) {
        m_backgroundImage.drawAtPoint(painter, QPointF(0, 0), QRectF());
    } else if (m_style != 0) {
        painter.save();
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
        painter.restore();
    }
    // Placed by the title's height, which is one line like the placeholder's.
    const double y = (box.height() - ControlText::lineSize(m_title).height()) / 2;
    if (!m_placeholder.isNull())
        ControlText::drawLine(painter, m_placeholder, QPointF(4, y));
}
