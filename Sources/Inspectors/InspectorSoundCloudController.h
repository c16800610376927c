#pragma once

#include "Inspectors/StandInInspector.h"

// The SoundCloud account of a module. For now a stand-in without controls.
class InspectorSoundCloudController : public StandInInspector {
};
