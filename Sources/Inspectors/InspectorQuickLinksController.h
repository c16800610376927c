#pragma once

#include "Inspectors/StandInInspector.h"

// The links of the quick links page. For now a stand-in without controls.
class InspectorQuickLinksController : public StandInInspector {
};
