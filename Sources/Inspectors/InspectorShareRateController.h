#pragma once

#include "Inspectors/StandInInspector.h"

// The copyright line of the share-and-rate page. For now a stand-in without controls.
class InspectorShareRateController : public StandInInspector {
};
