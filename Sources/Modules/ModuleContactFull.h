#pragma once

#include "Modules/StandInModule.h"

// A contact page with its links. For now it keeps its settings and makes its main page.
class ModuleContactFull : public StandInModule {
public:
    ModuleContactFull()
        : StandInModule(QStringLiteral("ModuleContactFull"), QStringLiteral("PageContactFull"))
    {
    }
};
