#pragma once

#include "App/PrestashopManager.h"
#include "Inspectors/TemplateController.h"

// The controller of the Prestashop template. For now it only holds the template's manager.
class PrestashopController : public TemplateControllerOf<PrestashopController, PrestashopManager> {
};
