#pragma once

#include "Canvas/KeyedControl.h"

// A progress indicator. For now it keeps its settings and draws nothing.
class iOSProgress : public KeyedControl {
public:
    iOSProgress()
        : KeyedControl({QStringLiteral("Progress"), {}, 31})
    {
    }
};
