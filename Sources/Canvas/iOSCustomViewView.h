#pragma once

#include "Canvas/iOSViewView.h"

#include <QColor>

// Draws a free rectangle: its colour when it has one, then its picture from
// the top-left corner (mode 1 stretched, mode 2 fitted, any other unscaled).
class iOSCustomViewView : public iOSViewView {
    Q_OBJECT
public:
    explicit iOSCustomViewView(const QRectF& frame = QRectF());

    // Set by the buttons menu; the drawing does not depend on it.
    bool transparent() const { return m_transparent; }
    void setTransparent(bool transparent) { m_transparent = transparent; }
    int imageMode() const { return m_imageMode; }
    void setImageMode(int mode) { m_imageMode = mode; }
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color) { m_backgroundColor = color; }
    const Image& image() const { return m_image; }
    void setImage(const Image& image) { m_image = image; }

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    bool m_transparent = false;
    int m_imageMode = 0;
    QColor m_backgroundColor;
    Image m_image;
};
