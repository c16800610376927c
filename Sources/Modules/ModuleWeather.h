#pragma once

#include "Modules/StandInModule.h"

// The weather of a city. For now it keeps its settings and makes its main page.
class ModuleWeather : public StandInModule {
public:
    ModuleWeather()
        : StandInModule(QStringLiteral("ModuleWeather"), QStringLiteral("PageWeather"))
    {
    }
};
