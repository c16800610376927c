#pragma once

#include "Canvas/KeyedControl.h"

// One item of a tool bar. For now it keeps its settings and draws nothing.
class iOSToolBarItem : public KeyedControl {
public:
    iOSToolBarItem()
        : KeyedControl({QStringLiteral("ToolbarItem"), {QStringLiteral("Title"), QStringLiteral("ImageName"), QStringLiteral("Tag")}, 31})
    {
    }
};
