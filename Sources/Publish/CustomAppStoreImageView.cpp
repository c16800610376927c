#include "Publish/CustomAppStoreImageView.h"

#include "Extensions/ImageExtensions.h"

namespace {

const QSizeF kPictureSize(160, 240);

}

CustomAppStoreImageView::CustomAppStoreImageView(const QRectF& frame, QWidget* parent)
    : View(frame, parent)
{
}

void CustomAppStoreImageView::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    update();
}

void CustomAppStoreImageView::setImage(const Image& image)
{
    m_image = image;
    update();
}

void CustomAppStoreImageView::drawRect(QPainter& painter, const QRectF&)
{
    painter.fillRect(bounds(), m_backgroundColor);
    if (m_image.isNull())
        return;
    const Image white = ImageExtensions::resizedImage(ImageExtensions::blendImageWithColor(m_image, Qt::white), kPictureSize);
    const QPointF origin((bounds().width() - kPictureSize.width()) / 2, bounds().height() - kPictureSize.height() - 8);
    white.draw(painter, flippedRect(QRectF(origin, kPictureSize)), QRectF(QPointF(0, 0), kPictureSize));
}
