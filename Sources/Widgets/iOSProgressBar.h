#pragma once

#include "Canvas/KeyedControl.h"

// A progress bar. For now it keeps its settings and draws nothing.
class iOSProgressBar : public KeyedControl {
public:
    iOSProgressBar()
        : KeyedControl({QStringLiteral("ProgressBar"), {}, 31})
    {
    }
};
