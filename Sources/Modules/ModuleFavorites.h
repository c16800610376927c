#pragma once

#include "Modules/StandInModule.h"

// The articles the app's user kept. For now it keeps its settings and makes its main page.
class ModuleFavorites : public StandInModule {
public:
    ModuleFavorites()
        : StandInModule(QStringLiteral("ModuleFavorites"), QStringLiteral("PageFavorites"))
    {
    }
};
