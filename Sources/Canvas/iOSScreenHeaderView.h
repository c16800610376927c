#pragma once

#include "Canvas/iOSViewView.h"

// Draws the header's picture by its mode: 0 and 2 fitted and centred, 3
// filling the band, any other mode nothing.
class iOSScreenHeaderView : public iOSViewView {
    Q_OBJECT
public:
    explicit iOSScreenHeaderView(const QRectF& frame = QRectF());

    qint32 imageMode() const { return m_imageMode; }
    void setImageMode(qint32 mode) { m_imageMode = mode; }
    const Image& image() const { return m_image; }
    void setImage(const Image& image) { m_image = image; }

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    qint32 m_imageMode = 0;
    Image m_image;
};
