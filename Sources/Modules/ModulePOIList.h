#pragma once

#include "Modules/StandInModule.h"

// Points of interest in a list. For now it keeps its settings and makes its main page.
class ModulePOIList : public StandInModule {
public:
    ModulePOIList()
        : StandInModule(QStringLiteral("ModulePOIList"), QStringLiteral("PagePOIList"))
    {
    }
};
