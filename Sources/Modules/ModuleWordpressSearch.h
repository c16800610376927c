#pragma once

#include "Modules/StandInModule.h"

// The search page of a WordPress site. For now it keeps its settings and makes its main page.
class ModuleWordpressSearch : public StandInModule {
public:
    ModuleWordpressSearch()
        : StandInModule(QStringLiteral("ModuleWordpressSearch"), QStringLiteral("PageWordpressSearch"))
    {
    }
};
