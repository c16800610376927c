#pragma once

#include "Canvas/KeyedControl.h"

// A generic grid. For now it keeps its settings and draws nothing.
class iOSGridGenericView : public KeyedControl {
public:
    iOSGridGenericView()
        : KeyedControl({QStringLiteral("GridGenericView"), {}, 31})
    {
    }
};
