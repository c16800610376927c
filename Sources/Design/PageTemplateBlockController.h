#pragma once

#include "Inspectors/StandInInspector.h"

// The block layout of a module, picked from pictures. For now a stand-in without controls.
class PageTemplateBlockController : public StandInInspector {
};
