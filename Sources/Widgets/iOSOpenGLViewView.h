#pragma once

#include "Canvas/iOSViewView.h"

// A grey edge 2 points wide, a white line 1 point wide and a light-blue box,
// labelled "OpenGLView" in bold white centred on the inner box's size
// measured from the view's origin.
class iOSOpenGLViewView : public iOSViewView {
    Q_OBJECT
public:
    explicit iOSOpenGLViewView(const QRectF& frame = QRectF());

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;
};
