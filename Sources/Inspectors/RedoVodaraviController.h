#pragma once

#include "App/RedoVodaraviManager.h"
#include "Inspectors/TemplateController.h"

// The controller of the RedoVodaravi template. For now it only holds the template's manager.
class RedoVodaraviController : public TemplateControllerOf<RedoVodaraviController, RedoVodaraviManager> {
};
