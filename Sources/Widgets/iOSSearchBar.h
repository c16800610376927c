#pragma once

#include "Canvas/KeyedControl.h"

// A search bar. For now it keeps its settings and draws nothing.
class iOSSearchBar : public KeyedControl {
public:
    iOSSearchBar()
        : KeyedControl({QStringLiteral("SearchBar"), {QStringLiteral("Placeholder")}, 31})
    {
    }
};
