#pragma once

#include "Inspectors/StandInInspector.h"

// The layout and cell style of the news pages. For now a stand-in without controls.
class InspectorNewsLayoutController : public StandInInspector {
};
