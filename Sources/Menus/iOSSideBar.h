#pragma once

#include "Canvas/KeyedControl.h"

// The side bar menu. For now it keeps its settings and draws nothing.
class iOSSideBar : public KeyedControl {
public:
    iOSSideBar()
        : KeyedControl({QStringLiteral("SideBarView"), {QStringLiteral("UUID"), QStringLiteral("HeaderTitle"), QStringLiteral("HeaderImageName"), QStringLiteral("FooterImageName"), QStringLiteral("HeaderColor"), QStringLiteral("HeaderTextColor"), QStringLiteral("TintColor"), QStringLiteral("TextTintColor"), QStringLiteral("SelectedTintColor"), QStringLiteral("SelectedTextColor")}, 31})
    {
    }
};
