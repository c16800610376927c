#pragma once

#include "Canvas/KeyedControl.h"

// The animated side bar menu. For now it keeps its settings and draws nothing.
class iOSSideBarAnimated : public KeyedControl {
public:
    iOSSideBarAnimated()
        : KeyedControl({QStringLiteral("SideBarAnimatedView"), {QStringLiteral("UUID"), QStringLiteral("HeaderTitle"), QStringLiteral("HeaderImageName"), QStringLiteral("FooterImageName"), QStringLiteral("HeaderColor"), QStringLiteral("HeaderTextColor"), QStringLiteral("TintColor"), QStringLiteral("TextTintColor"), QStringLiteral("SelectedTintColor"), QStringLiteral("SelectedTextColor")}, 31})
    {
    }
};
