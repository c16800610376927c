#include "Menus/iOSTabBarItemButtonCell.h"

#include "App/OneCustomTheme.h"
#include "Extensions/TextDrawing.h"
#include "Menus/MenuIcons.h"

QColor iOSTabBarItemButtonCell::currentColor() const
{
    const bool lit = m_highlighted || m_sticky;
    return lit && m_selectedColor.isValid() ? m_selectedColor : m_textColor;
}

void iOSTabBarItemButtonCell::drawWithFrame(QPainter& painter, const QRectF& frame) const
{
    const double w = frame.width(), h = frame.height();
    const QColor color = currentColor();
    if (!m_image.isNull()) {
        const Image icon = MenuIcons::tintedIcon(m_image, color, QSizeF(30, 30));
        // Bottom-left corner at ((w - 30) / 2, 40 - (h - 30) / 2): on the
        // 44-point bar the icon fills rows 3 to 33.
        icon.compositeToPoint(painter, QPointF((w - 30) / 2, 40 - (h - 30) / 2));
    }
    if (!m_title.isEmpty())
        TextDrawing::drawCentred(painter, m_title, OneCustomTheme::defaultFontWithSize(10),
                                 color.isValid() ? color : QColor(Qt::black), w, h - 12);
}
