#include "Canvas/DeviceView.h"

#include "Platform/Localized.h"

#include <QFontDatabase>
#include <QFontMetricsF>

void DeviceView::drawRect(QPainter& painter, const QRectF&)
{
    painter.fillRect(bounds(), Qt::white);
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(18);
    font.setBold(true);
    const QString text = Localized(QStringLiteral("No Screen Selected"));
    const QFontMetricsF metrics(font);
    const QSizeF size(metrics.horizontalAdvance(text), metrics.height());
    painter.setFont(font);
    painter.setPen(QColor(128, 128, 128));
    painter.drawText(QRectF(QPointF((bounds().width() - size.width()) / 2, (bounds().height() - size.height()) / 2), size),
                     Qt::AlignLeft | Qt::AlignTop, text);
}
