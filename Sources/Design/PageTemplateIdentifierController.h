#pragma once

#include "Inspectors/StandInInspector.h"

// The main page layout of a module, picked from pictures. For now a stand-in without controls.
class PageTemplateIdentifierController : public StandInInspector {
};
