#pragma once

#include "App/TemplateManager.h"

// The manager of the WordPress template: a project without global modules
// gets one WordPress site, with placeholder texts the user replaces.
class WordpressAppManager : public TemplateManager {
public:
    void setDefaultGlobalModules() override;
};
