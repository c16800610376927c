#pragma once

#include "Canvas/KeyedControl.h"

// One button of a menu. For now it keeps its settings and draws nothing.
class iOSMenuButton : public KeyedControl {
public:
    iOSMenuButton()
        : KeyedControl({QStringLiteral("MenuButton"), {QStringLiteral("Title"), QStringLiteral("ImageName"), QStringLiteral("IconeName")}, -1})
    {
    }
};
