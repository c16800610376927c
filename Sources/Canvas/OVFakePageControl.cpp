/*
 * Computes and paints the page dots, 8 points wide at a 12-point pitch.
 */
#include "Canvas/OVFakePageControl.h"

OVFakePageControl::OVFakePageControl(const QRectF& frame, QWidget* parent)
    : View(frame, parent)
{
}

QList<QRectF> OVFakePageControl::dotRects() const
{
    const QRectF area = bounds();
    // Truncated to whole points; 3 pages across 100 points start at 32, giving dots at 32, 44 and
    // 56; zero pages give none.
    const int start = int((area.width() - 12.0 * m_nbPages) / 2);
    QList<QRectF> dots;
    for (qint32 i = 0; i < m_nbPages; ++i)
        dots.append(QRectF(start + 12 * i, area.y(), 8, 8));
    return dots;
}

void OVFakePageControl::drawRect(QPainter& painter, const QRectF&)
{
    const QList<QRectF> dots = dotRects();
    painter.setPen(Qt::NoPen);
    for (qsizetype i = 0; i < dots.size(); ++i) {
        // Only the first dot is white.
        painter.setBrush(i == 0 ? QColor(Qt::white) : QColor::fromRgbF(1.0 / 3, 1.0 / 3, 1.0 / 3));
        painter.drawEllipse(flippedRect(dots.at(i)));
    }
}
