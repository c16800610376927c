/*
 * Draws a screen's background in two layers. The colour fills the bounds first, when it is valid.
 * Then, only in background mode 3 with a picture set, the picture is scaled by the ImageExtensions
 * helper that the image mode picks and drawn over the colour.
 */
#include "Canvas/iOSSimpleViewView.h"

#include "Extensions/ImageExtensions.h"

iOSSimpleViewView::iOSSimpleViewView(const QRectF& frame)
    : iOSViewView(frame)
{
}

void iOSSimpleViewView::drawRect(QPainter& painter, const QRectF&)
{
    const QRectF area = bounds();
    if (m_backgroundColor.isValid())
        painter.fillRect(area, m_backgroundColor);
    // Only mode 3 draws the picture; every mode keeps the colour.
    if (m_modeBackground != 3 || m_backgroundImage.isNull())
        return;
    // Only mode 0 truncates, and only the width: an area 320.6 wide scales the picture to 320.
    const double w = area.width(), h = area.height();
    Image picture;
    QPointF origin(0, 0);
    switch (m_imageMode) {
    case 0:
        picture = ImageExtensions::imageByScalingToFillWidth(m_backgroundImage, qint64(w));
        break;
    case 1:
        picture = ImageExtensions::imageByScalingToFillToSize(m_backgroundImage, area.size());
        break;
    case 2:
        picture = ImageExtensions::imageByScalingProportionallyToFillSize(m_backgroundImage, area.size());
        break;
    case 3:
        picture = ImageExtensions::imageByScalingProportionallyToFitSize(m_backgroundImage, area.size());
        // Centres the fitted picture: on a 320 by 480 area, a 320 by 240 result lands at (0, 120).
        origin = QPointF((w - picture.size().width()) / 2, (h - picture.size().height()) / 2);
        break;
    // An unknown image mode leaves only the colour.
    default:
        return;
    }
    // Modes 0 to 2 draw from the top-left corner at the scaled picture's own size.
    picture.draw(painter, QRectF(origin, picture.size()));
}
