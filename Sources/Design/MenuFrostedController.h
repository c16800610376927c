#pragma once

#include "Inspectors/StandInInspector.h"

// The inspector of the frosted menu, fed the root control of the style's page (setItem).
// For now a stand-in without controls.
class MenuFrostedController : public StandInInspector {
};
