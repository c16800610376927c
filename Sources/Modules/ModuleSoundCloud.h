#pragma once

#include "Modules/StandInModule.h"

// The tracks of a SoundCloud account. For now it keeps its settings and makes its main page.
class ModuleSoundCloud : public StandInModule {
public:
    ModuleSoundCloud()
        : StandInModule(QStringLiteral("ModuleSoundCloud"), QStringLiteral("PageSoundCloud"))
    {
    }
};
