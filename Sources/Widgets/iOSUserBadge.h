#pragma once

#include "Canvas/KeyedControl.h"

// A round user picture. For now it keeps its settings and draws nothing.
class iOSUserBadge : public KeyedControl {
public:
    iOSUserBadge()
        : KeyedControl({QStringLiteral("UserBadge"), {QStringLiteral("ImageName")}, -1})
    {
    }
};
