#pragma once

#include "Canvas/iOSViewView.h"

#include <QColor>

// Draws a tool bar's background by its style.
class iOSToolBarView : public iOSViewView {
    Q_OBJECT
public:
    // Loads the blue bar picture "UIToolbarBlue.png".
    explicit iOSToolBarView(const QRectF& frame = QRectF());

    qint32 barStyle() const { return m_barStyle; }
    void setBarStyle(qint32 style) { m_barStyle = style; }
    const Image& backgroundImage() const { return m_backgroundImage; }
    void setBackgroundImage(const Image& image) { m_backgroundImage = image; }
    QColor tintColor() const { return m_tintColor; }
    void setTintColor(const QColor& color) { m_tintColor = color; }

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    Image m_itemImage;
    qint32 m_barStyle = 0;
    Image m_backgroundImage;
    QColor m_tintColor;
};
