/*
 * Shows one picture in a view: the setters store the picture or the scaling and ask for a redraw,
 * imageRect works out from both where it sits in the bounds, and drawRect draws it there, clipped
 * to the bounds.
 */
#include "Platform/ImageView.h"

ImageView::ImageView(const QRectF& frame, QWidget* parent)
    : View(frame, parent)
{
}

void ImageView::setImage(const Image& image)
{
    m_image = image;
    update();
    Q_EMIT imageChanged();
}

void ImageView::setImageScaling(Scaling scaling)
{
    m_scaling = scaling;
    update();
}

QRectF ImageView::imageRect() const
{
    if (m_image.isNull())
        return {};
    QSizeF size = m_image.size();
    const QSizeF box = bounds().size();
    if (m_scaling == Scaling::ProportionallyDown && (size.width() > box.width() || size.height() > box.height()))
        size = size.scaled(box, Qt::KeepAspectRatio);
    else if (m_scaling == Scaling::ProportionallyUpOrDown && !size.isEmpty())
        size = size.scaled(box, Qt::KeepAspectRatio);
    // Centred: a 200 x 100 picture in 100 x 100 bounds, scaled down to 100 x 50, sits at (0, 25);
    // a larger unscaled one gets a negative origin.
    return QRectF(QPointF((box.width() - size.width()) / 2, (box.height() - size.height()) / 2), size);
}

void ImageView::drawRect(QPainter& painter, const QRectF&)
{
    if (m_image.isNull())
        return;
    painter.save();
    // The clip keeps an unscaled picture larger than the bounds inside them.
    painter.setClipRect(bounds());
    m_image.draw(painter, imageRect());
    painter.restore();
}
