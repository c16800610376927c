#pragma once

#include "Canvas/KeyedControl.h"

// A large button with its action. For now it keeps its settings and draws nothing.
class iOSButtonLarge : public KeyedControl {
public:
    iOSButtonLarge()
        : KeyedControl({QStringLiteral("ButtonLarge"), {QStringLiteral("Title"), QStringLiteral("Color"), QStringLiteral("Action"), QStringLiteral("ActionViewUUID")}, 31})
    {
    }
};
