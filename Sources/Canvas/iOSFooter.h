#pragma once

#include "Canvas/KeyedControl.h"

// The band at the foot of a screen; the canvas builds its buttons and labels inside it. For now it keeps its settings and draws nothing.
class iOSFooter : public KeyedControl {
public:
    iOSFooter()
        : KeyedControl({QStringLiteral("Footer"), {QStringLiteral("BackgroundImage")}, 31})
    {
    }
};
