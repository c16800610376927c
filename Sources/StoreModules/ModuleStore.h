#pragma once

#include "Modules/StandInModule.h"

// The shop: categories, products and the cart. For now it keeps its settings and makes its main page.
class ModuleStore : public StandInModule {
public:
    ModuleStore()
        : StandInModule(QStringLiteral("ModuleStore"))
    {
    }
};
