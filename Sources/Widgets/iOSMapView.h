#pragma once

#include "Canvas/KeyedControl.h"

// A map. For now it keeps its settings and draws nothing.
class iOSMapView : public KeyedControl {
public:
    iOSMapView()
        : KeyedControl({QStringLiteral("MapView"), {}, -1})
    {
    }
};
