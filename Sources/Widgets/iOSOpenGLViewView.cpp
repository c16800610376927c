#include "Widgets/iOSOpenGLViewView.h"

#include "App/OneCustomTheme.h"

#include <QFontMetricsF>
#include <QPainter>

iOSOpenGLViewView::iOSOpenGLViewView(const QRectF& frame)
    : iOSViewView(frame)
{
}

void iOSOpenGLViewView::drawRect(QPainter& painter, const QRectF&)
{
    const QRectF box = bounds();
    const double w = box.width();
    const double h = box.height();
    painter.fillRect(box, QColor::fromRgbF(0.5f, 0.5f, 0.5f));
    painter.fillRect(QRectF(box.x() + 2, box.y() + 2, w - 4, h - 4), Qt::white);
    painter.fillRect(QRectF(box.x() + 3, box.y() + 3, w - 6, h - 6), QColor(187, 203, 228));

    const QString label = QStringLiteral("OpenGLView");
    const QFont font = OneCustomTheme::defaultBoldFontWithSize(14);
    const QFontMetricsF metrics(font);
    const QPointF at((w - 6 - metrics.horizontalAdvance(label)) / 2, (h - 6 - metrics.height()) / 2);
    painter.save();
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(at + QPointF(0, metrics.ascent()), label);
    painter.restore();
}
