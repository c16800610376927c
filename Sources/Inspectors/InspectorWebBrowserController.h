#pragma once

#include "Inspectors/StandInInspector.h"

// The address of the browser page. For now a stand-in without controls.
class InspectorWebBrowserController : public StandInInspector {
};
