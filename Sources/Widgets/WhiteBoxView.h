#pragma once

#include "Canvas/iOSViewView.h"

// The drawing of the placeholders that show nothing of their content: their
// bounds filled with white.
class WhiteBoxView : public iOSViewView {
    Q_OBJECT
public:
    explicit WhiteBoxView(const QRectF& frame = QRectF());

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;
};
