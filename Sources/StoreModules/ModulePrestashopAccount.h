#pragma once

#include "StoreModules/ModuleStoreAccount.h"

// The account page of a Prestashop shop's customer: the shop account page
// under its own kind name.
class ModulePrestashopAccount : public ModuleStoreAccount {
public:
    QString identifier() const override { return QStringLiteral("ModulePrestashopAccount"); }
};
