#pragma once

#include "Canvas/KeyedControl.h"

// A web page. For now it keeps its settings and draws nothing.
class iOSWebView : public KeyedControl {
public:
    iOSWebView()
        : KeyedControl({QStringLiteral("WebView"), {QStringLiteral("StartURL")}, -1})
    {
    }
};
