#pragma once

#include "App/TemplateManager.h"

// The manager of the RiVedoRivira template: no defaults of its own.
class RiVedoRiviraManager : public TemplateManager {
};
