#include "Menus/iOSMenuButtonView.h"

#include "App/OneCustomTheme.h"
#include "Extensions/TextDrawing.h"

#include <QPainter>

QRectF iOSMenuButtonView::iconRect() const
{
    const QRectF box = bounds();
    const double room = hasTitle() ? box.height() - titleBand : box.height();
    return QRectF((box.width() - iconSide) / 2, (room - iconSide) / 2, iconSide, iconSide);
}

QFont iOSMenuButtonView::titleFont() const
{
    return OneCustomTheme::defaultFontWithSize(m_fontSize);
}

void iOSMenuButtonView::drawRect(QPainter& painter, const QRectF&)
{
    const QRectF box = bounds();
    // A fill switched on without a colour paints nothing rather than a
    // colour left over from whatever drew before.
    if (m_enableButtonColor == 1 && m_buttonColor.isValid())
        painter.fillRect(box, m_buttonColor);
    if (!m_image.isNull())
        m_image.draw(painter, box, QRectF(), Image::Composite::SourceOver);
    if (!m_iconeImage.isNull())
        m_iconeImage.draw(painter, iconRect(), QRectF(), Image::Composite::SourceOver);
    if (hasTitle()) {
        // No text colour draws black, the colour of a text without one.
        const QColor colour = m_textColor.isValid() ? m_textColor : QColor(Qt::black);
        TextDrawing::drawCentred(painter, m_title, titleFont(), colour, box.width(), titleTop());
    }
}
