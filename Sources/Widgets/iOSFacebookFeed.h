#pragma once

#include "Canvas/KeyedControl.h"

// A page feed. For now it keeps its settings and draws nothing.
class iOSFacebookFeed : public KeyedControl {
public:
    iOSFacebookFeed()
        : KeyedControl({QStringLiteral("FacebookFeed"), {}, 31})
    {
    }
};
