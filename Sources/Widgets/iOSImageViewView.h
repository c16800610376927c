#pragma once

#include "Canvas/iOSViewView.h"
#include "Platform/Image.h"

#include <QColor>

// Draws the default colour over its bounds, then the picture by the mode:
// 0 and 2 the whole picture as large as fits, centred; 3 the picture
// covering the bounds from the top-left corner, its overflow cut; any other
// mode (1 included) no picture.
class iOSImageViewView : public iOSViewView {
    Q_OBJECT
public:
    explicit iOSImageViewView(const QRectF& frame = QRectF());

    Image image() const { return m_image; }
    void setImage(const Image& image) { m_image = image; }
    qint32 imageMode() const { return m_imageMode; }
    void setImageMode(qint32 mode) { m_imageMode = mode; }
    QColor defaultColor() const { return m_defaultColor; }
    void setDefaultColor(const QColor& color) { m_defaultColor = color; }

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    Image m_image;
    qint32 m_imageMode = 0;
    QColor m_defaultColor;
};
