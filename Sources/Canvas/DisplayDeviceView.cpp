/*
 * Paints a device body sized by its bounds; for a 360 x 768 body, screenRect gives (20, 85, 320 x
 * 568).
 */
#include "Canvas/DisplayDeviceView.h"

#include "Extensions/GeometryFunctions.h"

QRectF DisplayDeviceView::screenRect(const QSizeF& bodySize)
{
    return QRectF(20, 85, bodySize.width() - 40, bodySize.height() - 200);
}

void DisplayDeviceView::drawRect(QPainter& painter, const QRectF&)
{
    const double bw = bounds().width();
    const double bh = bounds().height();
    painter.setRenderHint(QPainter::Antialiasing);

    QPainterPath body;
    // Shortened by 30, the case leaves the lowest 30 points unpainted.
    AddRoundedRectToPath(body, QRectF(0, 0, bw, bh - 30), 60, 60);
    painter.fillPath(body, QColor(204, 204, 204));

    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(screenRect(bounds().size()));

    // The button spans bh - 100 to bh - 45, below the screen's bottom edge at bh - 115; the square
    // inside it starts 15 lower, centring it.
    painter.drawEllipse(QRectF((bw - 55) / 2, bh - 100, 55, 55));

    QPainterPath square;
    AddRoundedRectToPath(square, QRectF((bw - 25) / 2, bh - 85, 25, 25), 4, 4);
    painter.drawPath(square);

    QPainterPath speaker;
    AddRoundedRectToPath(speaker, QRectF((bw - 60) / 2, 50, 60, 8), 4, 4);
    painter.drawPath(speaker);
}
