#pragma once

#include "Canvas/iOSViewView.h"
#include "Platform/Image.h"

// Draws its picture scaled to fit the bounds in proportion, touching the
// left edge and centred vertically. The alternate picture is kept only.
class iOSButtonImageView : public iOSViewView {
    Q_OBJECT
public:
    explicit iOSButtonImageView(const QRectF& frame = QRectF());

    bool isFlipped() const override { return false; }

    Image image() const { return m_image; }
    void setImage(const Image& image) { m_image = image; }
    Image alternateImage() const { return m_alternateImage; }
    void setAlternateImage(const Image& image) { m_alternateImage = image; }

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    Image m_image;
    Image m_alternateImage;
};
