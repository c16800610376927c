#pragma once

#include "Inspectors/StandInInspector.h"

// The iTunes artist of a module. For now a stand-in without controls.
class InspectorITunesController : public StandInInspector {
};
