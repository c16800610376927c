#pragma once

#include "Platform/View.h"

#include <QColor>

// The background of the simulated table cells and headers: white, a colour,
// a gradient or a picture, by mode. Setting a property does not redraw; the
// owner marks the view for redrawing. y grows upwards.
class BackgroundContentView : public View {
    Q_OBJECT
public:
    enum Mode { White = 0, Color = 1, Gradient = 2, Picture = 3, Nothing = 4 };

    using View::View;
    bool isFlipped() const override { return false; }

    qint32 mode() const { return m_mode; }
    void setMode(qint32 mode) { m_mode = mode; }
    QColor color() const { return m_color; }
    void setColor(const QColor& color) { m_color = color; }
    QColor gradientStartColor() const { return m_gradientStartColor; }
    void setGradientStartColor(const QColor& color) { m_gradientStartColor = color; }
    QColor gradientEndColor() const { return m_gradientEndColor; }
    void setGradientEndColor(const QColor& color) { m_gradientEndColor = color; }
    // In quarter turns, counterclockwise from "start on the left".
    qint32 gradientDirection() const { return m_gradientDirection; }
    void setGradientDirection(qint32 direction) { m_gradientDirection = direction; }
    const Image& image() const { return m_image; }
    void setImage(const Image& image) { m_image = image; }

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    qint32 m_mode = White;
    QColor m_color;
    QColor m_gradientStartColor;
    QColor m_gradientEndColor;
    qint32 m_gradientDirection = 0;
    Image m_image;
};
