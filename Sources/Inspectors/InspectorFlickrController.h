#pragma once

#include "Inspectors/StandInInspector.h"

// The Flickr account and kind of a module. For now a stand-in without controls.
class InspectorFlickrController : public StandInInspector {
};
