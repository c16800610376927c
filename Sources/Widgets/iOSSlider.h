#pragma once

#include "Canvas/KeyedControl.h"

// A slider. For now it keeps its settings and draws nothing.
class iOSSlider : public KeyedControl {
public:
    iOSSlider()
        : KeyedControl({QStringLiteral("Slider"), {QStringLiteral("MinValue"), QStringLiteral("MaxValue"), QStringLiteral("Tag")}, -1})
    {
    }
};
