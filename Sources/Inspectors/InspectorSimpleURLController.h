#pragma once

#include "Inspectors/StandInInspector.h"

// The feed address of a module. For now a stand-in without controls.
class InspectorSimpleURLController : public StandInInspector {
};
