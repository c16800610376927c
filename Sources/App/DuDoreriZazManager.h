#pragma once

#include "App/TemplateManager.h"

// The manager of the news template, and of any template the application does
// not know. A project without modules starts with a splash screen, the menu,
// a news feed and a Twitter page.
class DuDoreriZazManager : public TemplateManager {
public:
    void setDefaultFeatures() override;

    // The default module dictionaries, in the order they are added.
    static QVariantList defaultModules();
};
