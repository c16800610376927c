#include "Widgets/iOSTweetViewView.h"

#include "App/OneCustomTheme.h"

#include <QFontMetricsF>
#include <QPainter>

iOSTweetViewView::iOSTweetViewView(const QRectF& frame)
    : iOSViewView(frame)
{
}

void iOSTweetViewView::drawRect(QPainter& painter, const QRectF&)
{
    painter.fillRect(bounds(), Qt::white);
    const QPointF point(16, 16);
    // Composited like every picture of the preview: its lower-left corner at the point.
    if (!m_authorImage.isNull())
        m_authorImage.compositeToPoint(painter, point);
    if (!m_authorName.isNull()) {
        const QFont font = OneCustomTheme::defaultFontWithSize(14);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(point + QPointF(0, QFontMetricsF(font).ascent()), m_authorName);
    }
}
