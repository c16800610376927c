#pragma once

#include "Modules/StandInModule.h"

// A place on a map. For now it keeps its settings and makes its main page.
class ModuleMapLocation : public StandInModule {
public:
    ModuleMapLocation()
        : StandInModule(QStringLiteral("ModuleMapLocation"), QStringLiteral("PageMapLocation"))
    {
    }
};
