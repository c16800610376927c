#pragma once

#include "Modules/StandInModule.h"

// The shop's place on a map. For now it keeps its settings and makes its main page.
class ModuleStoreLocation : public StandInModule {
public:
    ModuleStoreLocation()
        : StandInModule(QStringLiteral("ModuleStoreLocation"), QStringLiteral("PageStoreLocation"))
    {
    }
};
