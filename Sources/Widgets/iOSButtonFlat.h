#pragma once

#include "Canvas/KeyedControl.h"

// A flat button with a border. For now it keeps its settings and draws nothing.
class iOSButtonFlat : public KeyedControl {
public:
    iOSButtonFlat()
        : KeyedControl({QStringLiteral("ButtonFlat"), {QStringLiteral("Title"), QStringLiteral("Tag"), QStringLiteral("BorderColor"), QStringLiteral("BGColor"), QStringLiteral("TextColor")}, -1})
    {
    }
};
