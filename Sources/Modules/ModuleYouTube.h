#pragma once

#include "Modules/StandInModule.h"

// The videos of a YouTube channel. For now it keeps its settings and makes its main page.
class ModuleYouTube : public StandInModule {
public:
    ModuleYouTube()
        : StandInModule(QStringLiteral("ModuleYouTube"), QStringLiteral("PageGenericList"))
    {
    }
};
