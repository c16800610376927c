#pragma once

#include "Canvas/KeyedControl.h"

// A band of sliding header pictures. For now it keeps its settings and draws nothing.
class iOSHeaderSlider : public KeyedControl {
public:
    iOSHeaderSlider()
        : KeyedControl({QStringLiteral("HeaderSlider"), {QStringLiteral("ImageMode")}, 31})
    {
    }
};
