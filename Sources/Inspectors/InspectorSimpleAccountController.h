#pragma once

#include "Inspectors/StandInInspector.h"

// The account name of a video or photo service. For now a stand-in without controls.
class InspectorSimpleAccountController : public StandInInspector {
};
