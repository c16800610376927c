#pragma once

#include "Canvas/iOSViewView.h"

// Draws the launch picture so that it covers the screen: scaled to fill,
// centred, cropped. Unlike the other control views, y grows upwards.
class iOSSplashScreenView : public iOSViewView {
    Q_OBJECT
public:
    using iOSViewView::iOSViewView;

    bool isFlipped() const override { return false; }

    const Image& image() const { return m_image; }
    void setImage(const Image& image) { m_image = image; }

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    Image m_image;
};
