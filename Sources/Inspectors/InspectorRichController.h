#pragma once

#include "Inspectors/StandInInspector.h"

// The formatted text of an about page. For now a stand-in without controls.
class InspectorRichController : public StandInInspector {
};
