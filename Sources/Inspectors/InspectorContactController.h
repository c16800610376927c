#pragma once

#include "Inspectors/StandInInspector.h"

// The links of the contact page. For now a stand-in without controls.
class InspectorContactController : public StandInInspector {
};
