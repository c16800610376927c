#pragma once

#include "Platform/View.h"

// The screen area of the device body and the area under its navigation bar;
// draws nothing of its own.
class DeviceContentView : public View {
    Q_OBJECT
public:
    using View::View;
};
