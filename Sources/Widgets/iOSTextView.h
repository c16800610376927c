#pragma once

#include "Canvas/KeyedControl.h"

// A multi-line text area. For now it keeps its settings and draws nothing.
class iOSTextView : public KeyedControl {
public:
    iOSTextView()
        : KeyedControl({QStringLiteral("TextView"), {QStringLiteral("Text")}, -1})
    {
    }
};
