#pragma once

#include "Platform/View.h"

// The drawn body of the simulated phone or tablet around the screen area:
// the case, the screen outline, the round button below the screen and the
// speaker slot above it. The body is 40 points wider and 200 higher than the
// screen it holds; its lowest 30 points stay transparent. Landscape sizes use
// the same drawing, with the button still below the screen.
class DisplayDeviceView : public View {
    Q_OBJECT
public:
    using View::View;

    // Where the screen goes in a body of that size: (20, 85) and 40 x 200 smaller.
    static QRectF screenRect(const QSizeF& bodySize);

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;
};
