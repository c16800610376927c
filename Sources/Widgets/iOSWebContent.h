#pragma once

#include "Canvas/KeyedControl.h"

// A page of web content, placed at x 0. For now it keeps its settings and draws nothing.
class iOSWebContent : public KeyedControl {
public:
    iOSWebContent()
        : KeyedControl({QStringLiteral("WebContent"), {QStringLiteral("Title"), QStringLiteral("Content")}, 31, FrameRule::IgnoreX})
    {
    }
};
