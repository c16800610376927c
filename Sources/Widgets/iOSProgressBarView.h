#pragma once

#include "Canvas/iOSViewView.h"

// Fills its bounds with the bar's blue.
class iOSProgressBarView : public iOSViewView {
    Q_OBJECT
public:
    explicit iOSProgressBarView(const QRectF& frame = QRectF());

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;
};
