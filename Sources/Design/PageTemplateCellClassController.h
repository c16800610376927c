#pragma once

#include "Inspectors/StandInInspector.h"

// The cell style of a module's list, picked from pictures. For now a stand-in without controls.
class PageTemplateCellClassController : public StandInInspector {
};
