#pragma once

#include "Canvas/KeyedControl.h"

// The action bar of a tweet. For now it keeps its settings and draws nothing.
class iOSTweetBar : public KeyedControl {
public:
    iOSTweetBar()
        : KeyedControl({QStringLiteral("TweetBar"), {}, 31})
    {
    }
};
