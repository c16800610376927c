#pragma once

#include "Canvas/KeyedControl.h"

// A picture band at the top of a screen. For now it keeps its settings and draws nothing.
class iOSScreenHeader : public KeyedControl {
public:
    iOSScreenHeader()
        : KeyedControl({QStringLiteral("ScreenHeader"), {QStringLiteral("ImageName"), QStringLiteral("ImageMode")}, 31})
    {
    }
};
