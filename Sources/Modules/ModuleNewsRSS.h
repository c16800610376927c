#pragma once

#include "Modules/StandInModule.h"

// The articles of an RSS or Atom feed. For now it keeps its settings and makes its main page.
class ModuleNewsRSS : public StandInModule {
public:
    ModuleNewsRSS()
        : StandInModule(QStringLiteral("ModuleNewsRSS"), QStringLiteral("PageGenericList"))
    {
    }
};
