#pragma once

#include "Modules/StandInModule.h"

// The share and rate page. For now it keeps its settings and makes its main page.
class ModuleShareRate : public StandInModule {
public:
    ModuleShareRate()
        : StandInModule(QStringLiteral("ModuleShareRate"), QStringLiteral("PageShareRate"))
    {
    }
};
