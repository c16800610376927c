#pragma once

#include "Inspectors/StandInInspector.h"

// The Instagram account of a module and its sign-in. For now a stand-in without controls.
class InspectorInstagramController : public StandInInspector {
};
