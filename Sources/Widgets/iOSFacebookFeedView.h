#pragma once

#include "Widgets/WhiteBoxView.h"

// A white box.
class iOSFacebookFeedView : public WhiteBoxView {
    Q_OBJECT
public:
    explicit iOSFacebookFeedView(const QRectF& frame = QRectF())
        : WhiteBoxView(frame)
    {
    }
};
