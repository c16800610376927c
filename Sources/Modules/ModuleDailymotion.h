#pragma once

#include "Modules/StandInModule.h"

// The videos of a Dailymotion account. For now it keeps its settings and makes its main page.
class ModuleDailymotion : public StandInModule {
public:
    ModuleDailymotion()
        : StandInModule(QStringLiteral("ModuleDailymotion"), QStringLiteral("PageGenericList"))
    {
    }
};
