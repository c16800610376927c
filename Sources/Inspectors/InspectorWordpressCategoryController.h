#pragma once

#include "Inspectors/StandInInspector.h"

// The category of a WordPress category module. For now a stand-in without controls.
class InspectorWordpressCategoryController : public StandInInspector {
};
