#pragma once

#include "Canvas/KeyedControl.h"

// A button across the whole width. For now it keeps its settings and draws nothing.
class iOSButtonFullWidth : public KeyedControl {
public:
    iOSButtonFullWidth()
        : KeyedControl({QStringLiteral("ButtonFullWidth"), {QStringLiteral("Title"), QStringLiteral("Tag"), QStringLiteral("BorderColor"), QStringLiteral("BGColor"), QStringLiteral("TextColor")}, 31})
    {
    }
};
