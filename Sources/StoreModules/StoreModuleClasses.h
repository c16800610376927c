#pragma once

#include "App/ModuleClasses.h"

// Registers the shop and catalog module kinds of this folder by class name.
void registerStoreModuleClasses(OneModuleRegistry& registry);
