#pragma once

#include "Canvas/KeyedControl.h"

// A tweet. For now it keeps its settings and draws nothing.
class iOSTweetView : public KeyedControl {
public:
    iOSTweetView()
        : KeyedControl({QStringLiteral("TweetView"), {QStringLiteral("ImageName"), QStringLiteral("ImageNameRetina")}, 31})
    {
    }
};
