#pragma once

#include "Canvas/iOSViewView.h"
#include "Platform/Image.h"

// A white oval inscribed in the bounds and, centred on it, the picture
// squeezed to 64 x 64 points and cut to a circle, whatever the bounds' size.
class iOSUserBadgeView : public iOSViewView {
    Q_OBJECT
public:
    static constexpr double PictureSide = 64;

    explicit iOSUserBadgeView(const QRectF& frame = QRectF());

    Image image() const { return m_image; }
    void setImage(const Image& image);
    // Both kept only: the badge looks the same whatever they hold.
    qint32 imageMode() const { return m_imageMode; }
    void setImageMode(qint32 mode) { m_imageMode = mode; }
    bool displayPlaceholder() const { return m_displayPlaceholder; }
    void setDisplayPlaceholder(bool display) { m_displayPlaceholder = display; }

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    Image circularPicture(qreal scale);

    Image m_image;
    qint32 m_imageMode = 0;
    bool m_displayPlaceholder = false;
    // The circle cut from m_image, kept until the picture or the screen's
    // pixel density changes: redrawing a page must not redo it.
    Image m_circle;
    qreal m_circleScale = 0;
};
