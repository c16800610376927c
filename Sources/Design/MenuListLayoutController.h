#pragma once

#include "Inspectors/StandInInspector.h"

// The inspector of the list menu's layout, fed the root control of the style's page (setItem).
// For now a stand-in without controls.
class MenuListLayoutController : public StandInInspector {
};
