#pragma once

#include "Inspectors/StandInInspector.h"

// The city, unit and text colour of the weather page. For now a stand-in without controls.
class InspectorWeatherController : public StandInInspector {
};
