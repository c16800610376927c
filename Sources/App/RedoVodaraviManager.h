#pragma once

#include "App/TemplateManager.h"

// The manager of the RedoVodaravi and food-truck templates: a project without
// modules starts with none; the theme and the (absent) menus are still
// brought up to date.
class RedoVodaraviManager : public TemplateManager {
public:
    void setDefaultFeatures() override
    {
        applyTheme();
        updateMenus();
    }
};
