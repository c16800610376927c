#pragma once

#include "Platform/View.h"

#include <QColor>

// Fills the oval inscribed in its bounds with one colour (ordinary blending).
// With no colour the painter's brush in force is used.
class CircleView : public View {
    Q_OBJECT
public:
    explicit CircleView(const QRectF& frame = QRectF(), QWidget* parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor& color);

    static void fillCircle(QPainter& painter, const QRectF& rect, const QColor& color);

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    QColor m_color;
};
