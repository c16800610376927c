#pragma once

#include "App/DoZuriRadarizManager.h"
#include "Inspectors/TemplateController.h"

// The controller of the DoZuriRadariz template. For now it only holds the template's manager.
class DoZuriRadarizController : public TemplateControllerOf<DoZuriRadarizController, DoZuriRadarizManager> {
};
