#pragma once

#include "Modules/StandInModule.h"

// A Prestashop shop. For now it keeps its settings and makes its main page.
class ModulePrestashop : public StandInModule {
public:
    ModulePrestashop()
        : StandInModule(QStringLiteral("ModulePrestashop"))
    {
    }
};
