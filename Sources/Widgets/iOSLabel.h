#pragma once

#include "Canvas/KeyedControl.h"

// A text label. For now it keeps its settings and draws nothing.
class iOSLabel : public KeyedControl {
public:
    iOSLabel()
        : KeyedControl({QStringLiteral("Label"), {QStringLiteral("Title"), QStringLiteral("FontName"), QStringLiteral("FontSize"), QStringLiteral("FontBold"), QStringLiteral("Alignment"), QStringLiteral("NbLines"), QStringLiteral("TextColor"), QStringLiteral("BackgroundColor")}, -1})
    {
    }
};
