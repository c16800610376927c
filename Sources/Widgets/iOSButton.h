#pragma once

#include "Canvas/KeyedControl.h"

// A system button. For now it keeps its settings and draws nothing.
class iOSButton : public KeyedControl {
public:
    iOSButton()
        : KeyedControl({QStringLiteral("Button"), {QStringLiteral("Style"), QStringLiteral("Title"), QStringLiteral("TextColor"), QStringLiteral("ImageName"), QStringLiteral("Tag")}, -1})
    {
    }
};
