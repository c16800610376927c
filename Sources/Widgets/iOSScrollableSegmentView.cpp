#include "Widgets/iOSScrollableSegmentView.h"

#include "App/OneCustomTheme.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

iOSScrollableSegmentView::iOSScrollableSegmentView(const QRectF& frame)
    : iOSViewView(frame)
{
}

QList<double> iOSScrollableSegmentView::titlePositions(const QList<double>& widths, double* end)
{
    QList<double> positions;
    positions.reserve(widths.size());
    double x = 0;
    for (const double width : widths) {
        positions.append(x + 16);
        // The fraction is dropped at every step, not once at the end.
        x = std::trunc(x + 32 + width);
    }
    if (end)
        *end = x;
    return positions;
}

void iOSScrollableSegmentView::drawRect(QPainter& painter, const QRectF&)
{
    painter.fillRect(bounds(), Qt::white);
    if (m_segments.isEmpty())
        return;
    const QFont font = OneCustomTheme::defaultFontWithSize(14);
    const QFontMetricsF metrics(font);
    QList<double> widths;
    widths.reserve(m_segments.size());
    for (const QString& title : m_segments)
        widths.append(metrics.horizontalAdvance(title));
    const QList<double> positions = titlePositions(widths);
    painter.setFont(font);
    painter.setPen(QColor::fromRgbF(0.2f, 0.2f, 0.2f, 1.0f));
    for (qsizetype i = 0; i < m_segments.size(); ++i) {
        if (positions[i] > bounds().right())
            break;
        painter.drawText(QPointF(positions[i], 4 + metrics.ascent()), m_segments[i]);
    }
}
