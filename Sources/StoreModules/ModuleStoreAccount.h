#pragma once

#include "Modules/StandInModule.h"

// The account page of the shop's customer. For now it keeps its settings and makes its main page.
class ModuleStoreAccount : public StandInModule {
public:
    ModuleStoreAccount()
        : StandInModule(QStringLiteral("ModuleStoreAccount"), QStringLiteral("PageStoreUserInfos"))
    {
    }
};
