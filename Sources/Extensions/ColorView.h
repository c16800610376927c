#pragma once

#include "Platform/View.h"

#include <QColor>

// A view that fills itself with one colour by copying: its pixels become the
// colour, alpha included, whatever lay beneath. No colour draws nothing.
class ColorView : public View {
    Q_OBJECT
public:
    explicit ColorView(const QRectF& frame = QRectF(), QWidget* parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor& color);

    // The fill itself, shared with the colour pictures.
    static void fill(QPainter& painter, const QRectF& rect, const QColor& color);

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    QColor m_color;
};
