#pragma once

#include "Modules/StandInModule.h"

// The tracks of an iTunes artist. For now it keeps its settings and makes its main page.
class ModuleITunes : public StandInModule {
public:
    ModuleITunes()
        : StandInModule(QStringLiteral("ModuleITunes"), QStringLiteral("PageITunes"))
    {
    }
};
