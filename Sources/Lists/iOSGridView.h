#pragma once

#include "Canvas/KeyedControl.h"

// A grid. For now it keeps its settings and draws nothing.
class iOSGridView : public KeyedControl {
public:
    iOSGridView()
        : KeyedControl({QStringLiteral("GridView"), {}, 31})
    {
    }
};
