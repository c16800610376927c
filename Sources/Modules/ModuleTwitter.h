#pragma once

#include "Modules/StandInModule.h"

// The tweets of a Twitter account. For now it keeps its settings and makes its main page.
class ModuleTwitter : public StandInModule {
public:
    ModuleTwitter()
        : StandInModule(QStringLiteral("ModuleTwitter"), QStringLiteral("PageTwitter"))
    {
    }
};
