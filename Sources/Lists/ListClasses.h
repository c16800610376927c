#pragma once

#include "Canvas/CanvasClasses.h"
#include "Canvas/RowClasses.h"

// Registers the controls of this folder by class name.
void registerListClasses(iOSViewRegistry& registry);
// Registers the row styles of this folder by class name.
void registerListRowClasses(iOSTableCellRegistry& registry);
