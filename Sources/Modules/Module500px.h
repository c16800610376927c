#pragma once

#include "Modules/StandInModule.h"

// The photos of a 500px account. For now it keeps its settings and makes its main page.
class Module500px : public StandInModule {
public:
    Module500px()
        : StandInModule(QStringLiteral("Module500px"), QStringLiteral("PagePhotos"))
    {
    }
};
