#pragma once

#include "Canvas/iOSViewView.h"

// The header slider's own view: it draws nothing, its picture, caption band,
// title and dots are its subviews.
class iOSHeaderSliderView : public iOSViewView {
    Q_OBJECT
public:
    using iOSViewView::iOSViewView;
};
