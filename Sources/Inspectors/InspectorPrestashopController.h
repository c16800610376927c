#pragma once

#include "Inspectors/StandInInspector.h"

// The address and key of a Prestashop shop. For now a stand-in without controls.
class InspectorPrestashopController : public StandInInspector {
};
