#pragma once

#include "Canvas/iOSViewView.h"

// Draws the footer band: its background picture, or else the blue bar
// picture "UIToolbarBlue.png" repeated at every whole x across the band.
class iOSFooterView : public iOSViewView {
    Q_OBJECT
public:
    explicit iOSFooterView(const QRectF& frame = QRectF());

    const Image& backgroundImage() const { return m_backgroundImage; }
    void setBackgroundImage(const Image& image) { m_backgroundImage = image; }

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    Image m_itemImage;
    Image m_backgroundImage;
};
