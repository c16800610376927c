/*
 * Hands the registry the seven module kinds of this folder, one call each, each under a string
 * spelled exactly as its class name.
 */
#include "StoreModules/StoreModuleClasses.h"

#include "StoreModules/ModuleCatalog.h"
#include "StoreModules/ModuleCatalogFavorites.h"
#include "StoreModules/ModulePrestashop.h"
#include "StoreModules/ModulePrestashopAccount.h"
#include "StoreModules/ModuleStore.h"
#include "StoreModules/ModuleStoreAccount.h"
#include "StoreModules/ModuleStoreLocation.h"

// A new kind needs its header included above and one call below, with the string matching its
// class name.
void registerStoreModuleClasses(OneModuleRegistry& registry)
{
    registerModule<ModuleCatalog>(registry, QStringLiteral("ModuleCatalog"));
    registerModule<ModuleCatalogFavorites>(registry, QStringLiteral("ModuleCatalogFavorites"));
    registerModule<ModulePrestashop>(registry, QStringLiteral("ModulePrestashop"));
    registerModule<ModulePrestashopAccount>(registry, QStringLiteral("ModulePrestashopAccount"));
    registerModule<ModuleStore>(registry, QStringLiteral("ModuleStore"));
    registerModule<ModuleStoreAccount>(registry, QStringLiteral("ModuleStoreAccount"));
    registerModule<ModuleStoreLocation>(registry, QStringLiteral("ModuleStoreLocation"));
}
