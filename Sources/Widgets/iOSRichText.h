#pragma once

#include "Canvas/KeyedControl.h"

// Styled text. For now it keeps its settings and draws nothing.
class iOSRichText : public KeyedControl {
public:
    iOSRichText()
        : KeyedControl({QStringLiteral("RichText"), {QStringLiteral("ContentData")}, -1})
    {
    }
};
