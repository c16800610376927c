#pragma once

#include "Canvas/KeyedControl.h"

// A button that is only a picture. For now it keeps its settings and draws nothing.
class iOSButtonImage : public KeyedControl {
public:
    iOSButtonImage()
        : KeyedControl({QStringLiteral("ButtonImage"), {QStringLiteral("ImageName"), QStringLiteral("AlternateImageName"), QStringLiteral("Tag")}, -1})
    {
    }
};
