#pragma once

#include "Inspectors/StandInInspector.h"

// The colours of a page's web content. For now a stand-in without controls.
class InspectorWebContentController : public StandInInspector {
};
