#pragma once

#include "Inspectors/StandInInspector.h"

// A module's list of entries. For now a stand-in without controls.
class InspectorSimpleListController : public StandInInspector {
};
