#include "Publish/PublishButton.h"

#include "Extensions/ImageExtensions.h"
#include "Extensions/UIFlatButton.h"

#include <QFontMetricsF>
#include <QPainter>

PublishButton::PublishButton(const QString& title, QWidget* parent)
    : QPushButton(title, parent)
{
    setCursor(Qt::PointingHandCursor);
}

QColor PublishButton::tint(bool pressed)
{
    return pressed ? QColor(169, 83, 23) : QColor(249, 162, 40);
}

void PublishButton::paintEvent(QPaintEvent*)
{
    // The face is the shared flat button's, drawn into a picture first.
    UIFlatButton face(QRectF(0, 0, width(), height()));
    face.setupSelf();
    face.setTintColor(tint(isDown()));
    const Image faceImage = ImageExtensions::imageWithView(&face);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    faceImage.drawAtPoint(painter, QPointF(0, 0), QRectF());

    QFont font = this->font();
    font.setPointSizeF(13);
    painter.setFont(font);
    painter.setPen(Qt::white);
    const QFontMetricsF metrics(font);
    const QSizeF title(metrics.horizontalAdvance(text()), metrics.height());
    const QPointF origin((width() - title.width()) / 2, (height() - title.height()) / 2 - 2);
    painter.drawText(QPointF(origin.x(), origin.y() + metrics.ascent()), text());
}
