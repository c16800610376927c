#pragma once

#include "Inspectors/StandInInspector.h"

// The site, account and source of a WordPress module. For now a stand-in without controls.
class InspectorWordpressController : public StandInInspector {
};
