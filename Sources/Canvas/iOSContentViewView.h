#pragma once

#include "Canvas/iOSViewView.h"

#include <QColor>

// Draws a content area: the light grey ground, the background colour over it,
// then the picture by its mode, always from the top-left corner.
class iOSContentViewView : public iOSViewView {
    Q_OBJECT
public:
    explicit iOSContentViewView(const QRectF& frame = QRectF());

    int imageMode() const { return m_imageMode; }
    void setImageMode(int mode) { m_imageMode = mode; }
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color) { m_backgroundColor = color; }
    const Image& image() const { return m_image; }
    void setImage(const Image& image) { m_image = image; }

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    int m_imageMode = 0;
    QColor m_backgroundColor;
    Image m_image;
};
