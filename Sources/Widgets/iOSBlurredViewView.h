#pragma once

#include "Widgets/WhiteBoxView.h"

// A white box.
class iOSBlurredViewView : public WhiteBoxView {
    Q_OBJECT
public:
    explicit iOSBlurredViewView(const QRectF& frame = QRectF())
        : WhiteBoxView(frame)
    {
    }
};
