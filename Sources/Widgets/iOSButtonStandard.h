#pragma once

#include "Canvas/KeyedControl.h"

// A standard button with its action. For now it keeps its settings and draws nothing.
class iOSButtonStandard : public KeyedControl {
public:
    iOSButtonStandard()
        : KeyedControl({QStringLiteral("ButtonStandard"), {QStringLiteral("Title"), QStringLiteral("Action"), QStringLiteral("ActionViewUUID")}, 31})
    {
    }
};
