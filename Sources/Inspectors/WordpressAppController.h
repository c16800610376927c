#pragma once

#include "App/WordpressAppManager.h"
#include "Inspectors/TemplateController.h"

// The controller of the WordpressApp template. For now it only holds the template's manager.
class WordpressAppController : public TemplateControllerOf<WordpressAppController, WordpressAppManager> {
};
