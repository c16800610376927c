#pragma once

#include "Canvas/iOSViewView.h"

#include <QColor>

// The layout table's view: its background colour, when it has one, behind
// the stacked controls; transparent otherwise.
class iOSLayoutTableView : public iOSViewView {
    Q_OBJECT
public:
    explicit iOSLayoutTableView(const QRectF& frame = QRectF());

    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color) { m_backgroundColor = color; }

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    QColor m_backgroundColor;
};
