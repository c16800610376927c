#pragma once

#include "App/DaVevuManager.h"
#include "Inspectors/TemplateController.h"

// The controller of the DaVevu template. For now it only holds the template's manager.
class DaVevuController : public TemplateControllerOf<DaVevuController, DaVevuManager> {
};
