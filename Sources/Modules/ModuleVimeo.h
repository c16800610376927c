#pragma once

#include "Modules/StandInModule.h"

// The videos of a Vimeo account. For now it keeps its settings and makes its main page.
class ModuleVimeo : public StandInModule {
public:
    ModuleVimeo()
        : StandInModule(QStringLiteral("ModuleVimeo"), QStringLiteral("PageGenericList"))
    {
    }
};
