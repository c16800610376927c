#pragma once

#include "Modules/StandInModule.h"

// An information page. For now it keeps its settings and makes its main page.
class ModuleInfos : public StandInModule {
public:
    ModuleInfos()
        : StandInModule(QStringLiteral("ModuleInfos"), QStringLiteral("PageInfos"))
    {
    }
};
