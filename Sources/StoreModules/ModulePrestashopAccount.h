#pragma once

#include "Modules/StandInModule.h"

// The account page of a Prestashop customer. For now it keeps its settings and makes its main page.
class ModulePrestashopAccount : public StandInModule {
public:
    ModulePrestashopAccount()
        : StandInModule(QStringLiteral("ModulePrestashopAccount"), QStringLiteral("PageStoreUserInfos"))
    {
    }
};
