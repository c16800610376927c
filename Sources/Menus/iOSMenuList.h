#pragma once

#include "Canvas/KeyedControl.h"

// The list menu. For now it keeps its settings and draws nothing.
class iOSMenuList : public KeyedControl {
public:
    iOSMenuList()
        : KeyedControl({QStringLiteral("MenuListView"), {QStringLiteral("BGColor"), QStringLiteral("ButtonColor"), QStringLiteral("ButtonImageName"), QStringLiteral("EnableButtonColor"), QStringLiteral("EnableCustomizeButton"), QStringLiteral("TextColor")}, 31})
    {
    }
};
