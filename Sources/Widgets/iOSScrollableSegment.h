#pragma once

#include "Canvas/KeyedControl.h"

// A scrolling row of segments. For now it keeps its settings and draws nothing.
class iOSScrollableSegment : public KeyedControl {
public:
    iOSScrollableSegment()
        : KeyedControl({QStringLiteral("ScrollableSegment"), {}, -1})
    {
    }
};
