#pragma once

#include "Inspectors/StandInInspector.h"

// Bold, size, colours and alignment of a page's formatted text. For now a stand-in without controls.
class TextUtilitiesController : public StandInInspector {
};
