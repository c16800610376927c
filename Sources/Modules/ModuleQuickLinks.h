#pragma once

#include "Modules/StandInModule.h"

// A page of quick links. For now it keeps its settings and makes its main page.
class ModuleQuickLinks : public StandInModule {
public:
    ModuleQuickLinks()
        : StandInModule(QStringLiteral("ModuleQuickLinks"), QStringLiteral("PageQuickLinks"))
    {
    }
};
