/*
 * Paints a tool bar button from its image and title: the picture scaled to 32 by 32 and centred
 * near the top, the 12-point title centred at the bottom edge, both greyed by state.
 */
#include "Canvas/ToolBarButton.h"

#include "Extensions/ImageExtensions.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

ToolBarButton::ToolBarButton(const QString& title, const Image& image, QWidget* parent)
    : QAbstractButton(parent)
    , m_image(image)
{
    setText(title);
    setEnabled(true);
}

QFont ToolBarButton::titleFont() const
{
    QFont font = this->font();
    font.setPointSizeF(12);
    return font;
}

QSize ToolBarButton::sizeHint() const
{
    const qreal title = QFontMetricsF(titleFont()).horizontalAdvance(text());
    // The title's advance rounded up plus 8 on each side, never under 72: a 70.3-wide title gives
    // 79, a 40-wide one 72.
    return QSize(std::max(72, int(std::ceil(title)) + 16), 60);
}

void ToolBarButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor darkGrey = QColor::fromRgbF(1.0 / 3, 1.0 / 3, 1.0 / 3);
    const QColor lightGrey = QColor::fromRgbF(2.0 / 3, 2.0 / 3, 2.0 / 3);
    QColor titleColor = Qt::black;
    if (!m_image.isNull()) {
        Image picture = ImageExtensions::resizedImage(m_image, QSizeF(32, 32));
        // Disabled wins over pressed: a disabled button is tinted light grey even while held down.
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
    const QFont font = titleFont();
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    painter.setPen(titleColor);
    // The baseline is placed so the text's line ends at the bottom edge: height minus line height,
    // plus ascent.
    painter.drawText(QPointF((width() - metrics.horizontalAdvance(text())) / 2,
                             height() - metrics.height() + metrics.ascent()),
                     text());
}
