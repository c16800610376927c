/*
 * Paints a push button as a flat tinted face rendered to an image, then its title in white
 * 13-point type centred over it.
 */
#include "Canvas/PreviewButton.h"

#include "Extensions/ImageExtensions.h"
#include "Extensions/UIFlatButton.h"

#include <QFontMetricsF>
#include <QPainter>

PreviewButton::PreviewButton(const QString& title, QWidget* parent)
    : QPushButton(title, parent)
{
    setEnabled(true);
    setCursor(Qt::PointingHandCursor);
}

void PreviewButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    UIFlatButton face(QRectF(0, 0, width(), height()));
    face.setTintColor(isDown() ? QColor(69, 183, 223) : QColor(79, 193, 233));
    ImageExtensions::imageWithView(&face).drawAtPoint(painter, QPointF(0, 0), QRectF());

    QFont font = this->font();
    font.setPointSizeF(13);
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    painter.setPen(Qt::white);
    const QSizeF textSize(metrics.horizontalAdvance(this->text()), metrics.height());
    // Centres the text box, lifts it 2 points, then adds the ascent because drawText takes a
    // baseline: a 30-high button with 16-high text gives a top of 5 and a baseline at 5 plus the
    // ascent.
    painter.drawText(QPointF((width() - textSize.width()) / 2, (height() - textSize.height()) / 2 - 2 + metrics.ascent()),
                     this->text());
}
