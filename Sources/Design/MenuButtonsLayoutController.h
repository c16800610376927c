#pragma once

#include "Inspectors/StandInInspector.h"

// The inspector of the buttons menu's layout, fed the root control of the style's page (setItem).
// For now a stand-in without controls.
class MenuButtonsLayoutController : public StandInInspector {
};
