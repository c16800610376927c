#include "Widgets/iOSButtonContactView.h"

#include "Extensions/ImageExtensions.h"
#include "Widgets/ButtonCaption.h"

namespace {

constexpr double pictoSide = 32;
constexpr double pictoX = 8;
constexpr double captionX = 48;
constexpr int captionSize = 16;

} // namespace

iOSButtonContactView::iOSButtonContactView(const QRectF& frame)
    : iOSViewView(frame)
{
}

void iOSButtonContactView::drawRect(QPainter& painter, const QRectF&)
{
    const QRectF box = bounds();
    const QColor ink = m_textColor.isValid() ? m_textColor : QColor(Qt::black);
    if (m_bgColor.isValid()) {
        // Opacities above 1 are drawn opaque.
        const Image band = ImageExtensions::imageWithColor(m_bgColor, box);
        band.draw(painter, box, QRectF(), Image::Composite::SourceOver, float(m_bgAlpha) / 100.0f);
    }
    if (!m_picto.isNull()) {
        const Image picto = ImageExtensions::blendImageWithColor(
            ImageExtensions::resizedImage(m_picto, QSizeF(pictoSide, pictoSide)), ink);
        picto.draw(painter, flippedRect(QRectF(pictoX, (box.height() - pictoSide) / 2, pictoSide, pictoSide)));
    }
    if (m_title.isNull())
        return;
    // Placed by the font size, not by the measured height of the text.
    const ButtonCaption caption(m_title, ink, captionSize, false);
    const QRectF text = flippedRect(QRectF(QPointF(captionX, (box.height() - captionSize) / 2), caption.size()));
    caption.draw(painter, text.topLeft());
}
