#pragma once

#include "Inspectors/StandInInspector.h"

// The catalog table a points-of-interest or favourites module reads. For now a stand-in without controls.
class InspectorSimpleSourceController : public StandInInspector {
};
