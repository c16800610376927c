/*
 * Builds the shared registries of module kinds on first use and creates modules from settings
 * dictionaries through them.
 */
#include "App/ModuleClasses.h"

#include "App/GlobalModule.h"
#include "App/GlobalModuleWordpress.h"
#include "App/OneModule.h"
#include "Modules/ContentModuleClasses.h"
#include "StoreModules/StoreModuleClasses.h"

OneModuleRegistry& moduleClasses()
{
    // The lambda runs only on the first call, so the registration functions fill the shared
    // registry once; later calls return the same reference.
    static OneModuleRegistry& registry = []() -> OneModuleRegistry& {
        OneModuleRegistry& shared = OneModuleRegistry::shared();
        registerContentModuleClasses(shared);
        registerStoreModuleClasses(shared);
        return shared;
    }();
    return registry;
}

GlobalModuleRegistry& globalModuleClasses()
{
    static GlobalModuleRegistry& registry = []() -> GlobalModuleRegistry& {
        GlobalModuleRegistry& shared = GlobalModuleRegistry::shared();
        // Only one global-module kind is registered.
        registerModule<GlobalModuleWordpress>(shared, QStringLiteral("GlobalModuleWordpress"));
        return shared;
    }();
    return registry;
}

std::shared_ptr<OneModule> createModule(const QVariantMap& settings)
{
    return moduleClasses().create(settings.value(QStringLiteral("identifier")).toString(), settings);
}

std::shared_ptr<GlobalModule> createGlobalModule(const QVariantMap& settings)
{
    return globalModuleClasses().create(settings.value(QStringLiteral("identifier")).toString(), settings);
}
