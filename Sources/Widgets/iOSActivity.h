#pragma once

#include "Canvas/KeyedControl.h"

// An activity indicator. For now it keeps its settings and draws nothing.
class iOSActivity : public KeyedControl {
public:
    iOSActivity()
        : KeyedControl({QStringLiteral("Activity"), {QStringLiteral("style")}, 31})
    {
    }
};
