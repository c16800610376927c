#pragma once

#include "Modules/StandInModule.h"

// The photos of an Instagram account. For now it keeps its settings and makes its main page.
class ModuleInstagram : public StandInModule {
public:
    ModuleInstagram()
        : StandInModule(QStringLiteral("ModuleInstagram"), QStringLiteral("PagePhotos"))
    {
    }
};
