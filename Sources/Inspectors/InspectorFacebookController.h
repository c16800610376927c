#pragma once

#include "Inspectors/StandInInspector.h"

// The Facebook page of a module. For now a stand-in without controls.
class InspectorFacebookController : public StandInInspector {
};
