#pragma once

#include "Canvas/KeyedControl.h"

// A blurred area. For now it keeps its settings and draws nothing.
class iOSBlurredView : public KeyedControl {
public:
    iOSBlurredView()
        : KeyedControl({QStringLiteral("BlurredView"), {}, 31})
    {
    }
};
