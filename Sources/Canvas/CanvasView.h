#pragma once

#include "Canvas/iOSViewView.h"

// The canvas's own view: white behind the screen's controls.
class CanvasView : public iOSViewView {
    Q_OBJECT
public:
    using iOSViewView::iOSViewView;

protected:
    void drawRect(QPainter& painter, const QRectF&) override { painter.fillRect(bounds(), Qt::white); }
};
