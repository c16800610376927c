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
    const QPixmap face = QPixmap::fromImage(image.pixels());
    QIcon icon(face);
    // A disabled well shows its colour as it is, not greyed: the colour that
    // applies once its switch is on.
    icon.addPixmap(face, QIcon::Disabled);
    setIcon(icon);
}
