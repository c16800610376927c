#pragma once

#include "Inspectors/StandInInspector.h"

// The menu item of a module: its title, icon and colours in the navigation menu. For now a stand-in without controls.
class ModuleMenuPropertyController : public StandInInspector {
};
