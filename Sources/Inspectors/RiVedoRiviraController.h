#pragma once

#include "App/RiVedoRiviraManager.h"
#include "Inspectors/TemplateController.h"

// The controller of the RiVedoRivira template. For now it only holds the template's manager.
class RiVedoRiviraController : public TemplateControllerOf<RiVedoRiviraController, RiVedoRiviraManager> {
};
