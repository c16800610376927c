#pragma once

#include "App/TemplateManager.h"

// The manager of the DoZuriRadariz template: no defaults of its own.
class DoZuriRadarizManager : public TemplateManager {
};
