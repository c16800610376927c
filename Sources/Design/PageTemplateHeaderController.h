#pragma once

#include "Inspectors/StandInInspector.h"

// Whether a module's list starts with a header slider, and how many items it shows. For now a stand-in without controls.
class PageTemplateHeaderController : public StandInInspector {
};
