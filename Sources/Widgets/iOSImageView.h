#pragma once

#include "Canvas/KeyedControl.h"

// A picture fitted into its frame. For now it keeps its settings and draws nothing.
class iOSImageView : public KeyedControl {
public:
    iOSImageView()
        : KeyedControl({QStringLiteral("ImageView"), {QStringLiteral("ImageName"), QStringLiteral("ImageMode"), QStringLiteral("DefaultColor")}, -1})
    {
    }
};
