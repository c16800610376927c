#pragma once

#include "Inspectors/StandInInspector.h"

// The Twitter account of a module. For now a stand-in without controls.
class InspectorTwitterController : public StandInInspector {
};
