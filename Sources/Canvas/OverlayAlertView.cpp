#include "Canvas/OverlayAlertView.h"

#include "App/OneCustomTheme.h"
#include "Extensions/ColorExtensions.h"
#include "Extensions/GeometryFunctions.h"

QRectF OverlayAlertView::boxRect() const
{
    const QRectF b = bounds();
    return QRectF((b.width() - 260) / 2, (b.height() - 220) / 2 + 100, 260, 220);
}

void OverlayAlertView::drawRect(QPainter& painter, const QRectF&)
{
    if (!m_active)
        return;
    const QRectF box = boxRect();
    QPainterPath outline;
    AddRoundedRectToPath(outline, box, 15, 15);
    const QPainterPath path = flippedPath(outline);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillPath(path, ColorExtensions::colorWithRed(0.95, 0.95, 0.95, 1));
    painter.setPen(QPen(ColorExtensions::colorWithRed(0.8, 0.8, 0.8, 1), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);

    painter.setFont(OneCustomTheme::defaultFontWithSize(12));
    painter.setPen(ColorExtensions::colorWithRed(0.3, 0.3, 0.3, 1));
    painter.drawText(flippedRect(box.adjusted(20, 20, -20, -20)), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     m_message);
}
