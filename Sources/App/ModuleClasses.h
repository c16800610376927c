#pragma once

#include "Platform/ClassRegistry.h"

#include <QString>
#include <QVariantMap>
#include <memory>

class GlobalModule;
class OneModule;

// The closed registries of module kinds and global-module kinds, by the kind
// name a settings dictionary carries under "identifier". A name that is not
// registered creates nothing.
//
// Filled once, on first use, by explicit registration functions: one per
// folder that holds kinds (the content modules, the shop and catalog
// modules). A new kind is one line in its folder's function:
//   registerModule<ModuleNewsRSS>(registry, "ModuleNewsRSS");
using OneModuleRegistry = ClassRegistry<OneModule, const QVariantMap&>;
using GlobalModuleRegistry = ClassRegistry<GlobalModule, const QVariantMap&>;

OneModuleRegistry& moduleClasses();
GlobalModuleRegistry& globalModuleClasses();

// The module of the kind named by the dictionary's "identifier", initialised
// with the whole dictionary; nothing for an unknown kind.
std::shared_ptr<OneModule> createModule(const QVariantMap& settings);
std::shared_ptr<GlobalModule> createGlobalModule(const QVariantMap& settings);

// Registers T under name: made with T() and then initWithSettings(settings).
template <class T, class Registry>
void registerModule(Registry& registry, const QString& name)
{
    registry.registerClass(name, [](const QVariantMap& settings) {
        auto module = std::make_unique<T>();
        module->initWithSettings(settings);
        return module;
    });
}
