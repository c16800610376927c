#include "Widgets/iOSActivityView.h"

#include <QPainter>
#include <cmath>

iOSActivityView::iOSActivityView(const QRectF& frame)
    : iOSViewView(frame)
{
}

void iOSActivityView::drawRect(QPainter& painter, const QRectF&)
{
    const bool large = m_style == 0;
    const double r = (large ? 37.0 : 20.0) / 2;
    const double sw = large ? 3.5 : 2.0;
    const double length = std::ceil(0.54f * float(r));
    const QColor colour = m_style == 2 ? QColor::fromRgbF(0.5f, 0.5f, 0.5f) : QColor(Qt::white);

    painter.save();
    painter.translate(r, r);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 12; ++i) {
        QColor fill = colour;
        fill.setAlphaF(float(0.3 + 0.7 * i / 12));
        painter.setBrush(fill);
        // The first spoke is at one o'clock; the last, straight up, is the most opaque.
        painter.rotate(30);
        painter.drawRoundedRect(QRectF(-sw / 2, -r, sw, length), sw / 2, sw / 2);
    }
    painter.restore();
}
