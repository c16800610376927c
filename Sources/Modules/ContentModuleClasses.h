#pragma once

#include "App/ModuleClasses.h"

// Registers the content-module kinds of this folder by class name.
void registerContentModuleClasses(OneModuleRegistry& registry);
