#pragma once

#include "Canvas/iOSViewView.h"

#include <QColor>

// A line between rows: its whole bounds in its colour, light grey when it
// has none. The owner gives it its frame (usually one point high).
class iOSTableViewCellSeparator : public iOSViewView {
    Q_OBJECT
public:
    using iOSViewView::iOSViewView;

    QColor color() const { return m_color; }
    void setColor(const QColor& color) { m_color = color; }

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    QColor m_color;
};
