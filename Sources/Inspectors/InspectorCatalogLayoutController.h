#pragma once

#include "Inspectors/StandInInspector.h"

// The page layouts and cell styles of a catalog's pages. For now a stand-in without controls.
class InspectorCatalogLayoutController : public StandInInspector {
};
