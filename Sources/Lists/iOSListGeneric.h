#pragma once

#include "Canvas/KeyedControl.h"

// A generic list. For now it keeps its settings and draws nothing.
class iOSListGeneric : public KeyedControl {
public:
    iOSListGeneric()
        : KeyedControl({QStringLiteral("ListGeneric"), {QStringLiteral("NumberOfRows"), QStringLiteral("Translucent"), QStringLiteral("CellSeparator"), QStringLiteral("PullToRefresh"), QStringLiteral("HideTabBar"), QStringLiteral("AutoRefresh"), QStringLiteral("CellStyleClass")}, 31})
    {
    }
};
