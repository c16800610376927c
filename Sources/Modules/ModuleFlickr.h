#pragma once

#include "Modules/StandInModule.h"

// The photo sets or the photostream of a Flickr account. For now it keeps its settings and makes its main page.
class ModuleFlickr : public StandInModule {
public:
    ModuleFlickr()
        : StandInModule(QStringLiteral("ModuleFlickr"))
    {
    }
};
