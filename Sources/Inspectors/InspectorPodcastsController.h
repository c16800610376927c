#pragma once

#include "Inspectors/StandInInspector.h"

// The feed of a podcast module. For now a stand-in without controls.
class InspectorPodcastsController : public StandInInspector {
};
