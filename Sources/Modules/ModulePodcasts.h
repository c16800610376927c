#pragma once

#include "Modules/StandInModule.h"

// The episodes of a podcast. For now it keeps its settings and makes its main page.
class ModulePodcasts : public StandInModule {
public:
    ModulePodcasts()
        : StandInModule(QStringLiteral("ModulePodcasts"), QStringLiteral("PagePodcasts"))
    {
    }
};
