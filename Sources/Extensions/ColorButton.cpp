#include "Extensions/ColorButton.h"

#include "Extensions/ColorExtensions.h"

#include <QPixmap>

ColorButton::ColorButton(QWidget* parent)
    : QPushButton(parent)
{
}

void ColorButton::setColor(const QColor& color)
{
    const QSizeF swatch(width() - 12, height() - 12);
    if (swatch.width() <= 0 || swatch.height() <= 0) {
        setIcon(QIcon());
        return;
    }
    const Image image = ColorExtensions::imageWithBounds(color, QRectF(QPointF(0, 0), swatch));
    setIconSize(swatch.toSize());
    setIcon(QIcon(QPixmap::fromImage(image.pixels())));
}
