#pragma once

#include "Modules/StandInModule.h"

// A web page in a browser screen. For now it keeps its settings and makes its main page.
class ModuleBrowser : public StandInModule {
public:
    ModuleBrowser()
        : StandInModule(QStringLiteral("ModuleBrowser"), QStringLiteral("PageBrowser"))
    {
    }
};
