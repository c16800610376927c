#pragma once

#include "App/TemplateManager.h"

// The manager of the Prestashop template: no defaults of its own.
class PrestashopManager : public TemplateManager {
};
