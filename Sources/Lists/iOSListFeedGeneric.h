#pragma once

#include "Canvas/KeyedControl.h"

// A list of feed items. For now it keeps its settings and draws nothing.
class iOSListFeedGeneric : public KeyedControl {
public:
    iOSListFeedGeneric()
        : KeyedControl({QStringLiteral("ListFeedGeneric"), {QStringLiteral("NumberOfRows"), QStringLiteral("PullToRefresh"), QStringLiteral("HideTabBar"), QStringLiteral("CellStyleClass")}, 31})
    {
    }
};
