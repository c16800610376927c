#pragma once

#include "Canvas/KeyedControl.h"

// An on-off switch. For now it keeps its settings and draws nothing.
class iOSSwitch : public KeyedControl {
public:
    iOSSwitch()
        : KeyedControl({QStringLiteral("Switch"), {}, 31})
    {
    }
};
