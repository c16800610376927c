#include "Canvas/ToolBarButton.h"

#include "Extensions/ImageExtensions.h"

#include <QFontMetricsF>
#include <QPainter>

ToolBarButton::ToolBarButton(const QString& title, const Image& image, QWidget* parent)
    : QAbstractButton(parent)
    , m_image(image)
{
    setText(title);
    setEnabled(true);
}

void ToolBarButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor darkGrey = QColor::fromRgbF(1.0 / 3, 1.0 / 3, 1.0 / 3);
    const QColor lightGrey = QColor::fromRgbF(2.0 / 3, 2.0 / 3, 2.0 / 3);
    QColor titleColor = Qt::black;
    if (!m_image.isNull()) {
        Image picture = ImageExtensions::resizedImage(m_image, QSizeF(32, 32));
        if (!isEnabled())
            picture = ImageExtensions::blendImageWithColor(picture, lightGrey);
        else if (isDown())
            picture = ImageExtensions::blendImageWithColor(picture, darkGrey);
        picture.draw(painter, QRectF((width() - 32) / 2.0, 10, 32, 32));
    }
    if (!isEnabled())
        titleColor = lightGrey;
    else if (isDown())
        titleColor = darkGrey;
    QFont font = this->font();
    font.setPointSizeF(12);
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    painter.setPen(titleColor);
    painter.drawText(QPointF((width() - metrics.horizontalAdvance(text())) / 2,
                             height() - metrics.height() + metrics.ascent()),
                     text());
}
