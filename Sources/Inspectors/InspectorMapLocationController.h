#pragma once

#include "Inspectors/StandInInspector.h"

// The address and place shown by the map location page. For now a stand-in without controls.
class InspectorMapLocationController : public StandInInspector {
};
