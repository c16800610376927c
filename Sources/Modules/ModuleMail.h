#pragma once

#include "Modules/StandInModule.h"

// A page that writes a mail. For now it keeps its settings and makes its main page.
class ModuleMail : public StandInModule {
public:
    ModuleMail()
        : StandInModule(QStringLiteral("ModuleMail"), QStringLiteral("PageAbout"))
    {
    }
};
