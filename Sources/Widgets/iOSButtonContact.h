#pragma once

#include "Canvas/KeyedControl.h"

// A contact button with its pictogram. For now it keeps its settings and draws nothing.
class iOSButtonContact : public KeyedControl {
public:
    iOSButtonContact()
        : KeyedControl({QStringLiteral("ButtonContact"), {QStringLiteral("Title"), QStringLiteral("Picto"), QStringLiteral("Tag"), QStringLiteral("BGAlpha"), QStringLiteral("BGColor"), QStringLiteral("TextColor")}, 31})
    {
    }
};
