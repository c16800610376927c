#pragma once

#include "Canvas/KeyedControl.h"

// One tab of a tab bar. For now it keeps its settings and draws nothing.
class iOSTabBarItem : public KeyedControl {
public:
    iOSTabBarItem()
        : KeyedControl({QStringLiteral("TabBarItem"), {QStringLiteral("identifier"), QStringLiteral("UUID"), QStringLiteral("Title"), QStringLiteral("Active")}, 31})
    {
    }
};
