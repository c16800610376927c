#pragma once

#include "Inspectors/StandInInspector.h"

// The settings of the shop. For now a stand-in without controls.
class InspectorStoreController : public StandInInspector {
};
