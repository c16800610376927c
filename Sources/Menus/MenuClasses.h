#pragma once

#include "Canvas/CanvasClasses.h"

// Registers the controls of this folder by class name.
void registerMenuClasses(iOSViewRegistry& registry);
