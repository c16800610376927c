#pragma once

#include "Canvas/iOSViewView.h"

// The white ground behind the page a flip view shows.
class iOSFlipViewView : public iOSViewView {
    Q_OBJECT
public:
    using iOSViewView::iOSViewView;

protected:
    void drawRect(QPainter& painter, const QRectF&) override { painter.fillRect(bounds(), Qt::white); }
};
