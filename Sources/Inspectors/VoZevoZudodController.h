#pragma once

#include "App/VoZevoZudodManager.h"
#include "Inspectors/TemplateController.h"

// The controller of the VoZevoZudod template. For now it only holds the template's manager.
class VoZevoZudodController : public TemplateControllerOf<VoZevoZudodController, VoZevoZudodManager> {
};
