#pragma once

#include "Canvas/KeyedControl.h"

// A button drawn with a picture of the project. For now it keeps its settings and draws nothing.
class iOSButtonCustom : public KeyedControl {
public:
    iOSButtonCustom()
        : KeyedControl({QStringLiteral("ButtonCustom"), {QStringLiteral("Title"), QStringLiteral("Tag"), QStringLiteral("ImageMode"), QStringLiteral("ImageName")}, -1})
    {
    }
};
