#pragma once

#include "Canvas/iOSView.h"

// A bare control: a plain drawing view with an empty frame.
class iOSRootView : public iOSView {
public:
    void init() override;
};
