#pragma once

#include "Modules/StandInModule.h"

// Points of interest on a map. For now it keeps its settings and makes its main page.
class ModulePOIMap : public StandInModule {
public:
    ModulePOIMap()
        : StandInModule(QStringLiteral("ModulePOIMap"), QStringLiteral("PagePOIMap"))
    {
    }
};
