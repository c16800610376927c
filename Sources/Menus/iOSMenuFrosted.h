#pragma once

#include "Canvas/KeyedControl.h"

// The frosted menu. For now it keeps its settings and draws nothing.
class iOSMenuFrosted : public KeyedControl {
public:
    iOSMenuFrosted()
        : KeyedControl({QStringLiteral("MenuFrostedView"), {QStringLiteral("UUID"), QStringLiteral("HasHeader"), QStringLiteral("HeaderTitle"), QStringLiteral("HeaderImageName"), QStringLiteral("FooterImageName"), QStringLiteral("HeaderTextColor"), QStringLiteral("TintColor"), QStringLiteral("TextTintColor"), QStringLiteral("SelectedTintColor"), QStringLiteral("SelectedTextColor")}, 31})
    {
    }
};
