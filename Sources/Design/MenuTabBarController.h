#pragma once

#include "Inspectors/StandInInspector.h"

// The inspector of the tab-bar menu: its bar's colours, icons and titles, fed the root control of the style's page (setItem).
// For now a stand-in without controls.
class MenuTabBarController : public StandInInspector {
};
