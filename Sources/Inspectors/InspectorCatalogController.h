#pragma once

#include "Inspectors/StandInInspector.h"

// The catalog table of a catalog module. For now a stand-in without controls.
class InspectorCatalogController : public StandInInspector {
};
