#pragma once

#include "Inspectors/StandInInspector.h"

// The inspector of the animated side-bar menu, fed the root control of the style's page (setItem).
// For now a stand-in without controls.
class MenuSideBarAnimatedController : public StandInInspector {
};
