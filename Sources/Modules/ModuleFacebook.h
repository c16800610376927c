#pragma once

#include "Modules/StandInModule.h"

// The feed, albums and events of a Facebook page. For now it keeps its settings and makes its main page.
class ModuleFacebook : public StandInModule {
public:
    ModuleFacebook()
        : StandInModule(QStringLiteral("ModuleFacebook"), QStringLiteral("PageFacebookFeed"))
    {
    }
};
