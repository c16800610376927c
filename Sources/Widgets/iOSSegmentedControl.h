#pragma once

#include "Canvas/KeyedControl.h"

// A segmented control. For now it keeps its settings and draws nothing.
class iOSSegmentedControl : public KeyedControl {
public:
    iOSSegmentedControl()
        : KeyedControl({QStringLiteral("SegmentedControl"), {QStringLiteral("Style"), QStringLiteral("Segments")}, -1})
    {
    }
};
