#pragma once

#include "Canvas/iOSViewView.h"

#include <QColor>

// Paints a screen's background: the colour in every mode, and in mode 3 the
// picture, fitted by the image mode (0 the width, 1 stretched, 2 filling,
// 3 fitting and centred).
class iOSSimpleViewView : public iOSViewView {
    Q_OBJECT
public:
    explicit iOSSimpleViewView(const QRectF& frame = QRectF());

    qint32 modeBackground() const { return m_modeBackground; }
    void setModeBackground(qint32 mode) { m_modeBackground = mode; }
    qint32 imageMode() const { return m_imageMode; }
    void setImageMode(qint32 mode) { m_imageMode = mode; }
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color) { m_backgroundColor = color; }
    const Image& backgroundImage() const { return m_backgroundImage; }
    void setBackgroundImage(const Image& image) { m_backgroundImage = image; }

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    qint32 m_modeBackground = 0;
    qint32 m_imageMode = 0;
    QColor m_backgroundColor;
    Image m_backgroundImage;
};
