#pragma once

#include "Inspectors/StandInInspector.h"

// The page layouts of the shop's pages. For now a stand-in without controls.
class InspectorStoreLayoutController : public StandInInspector {
};
