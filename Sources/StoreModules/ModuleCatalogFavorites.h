#pragma once

#include "Modules/StandInModule.h"

// The records of one catalog table in a list. For now it keeps its settings and makes its main page.
class ModuleCatalogFavorites : public StandInModule {
public:
    ModuleCatalogFavorites()
        : StandInModule(QStringLiteral("ModuleCatalogFavorites"), QStringLiteral("PageGenericList"))
    {
    }
};
