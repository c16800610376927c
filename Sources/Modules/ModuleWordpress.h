#pragma once

#include "Modules/StandInModule.h"

// The posts of a WordPress site. For now it keeps its settings and makes its main page.
class ModuleWordpress : public StandInModule {
public:
    ModuleWordpress()
        : StandInModule(QStringLiteral("ModuleWordpress"), QStringLiteral("PageGenericList"))
    {
    }

    // What the module shows; 3 is a single post on one page.
    virtual qint32 source() const { return ownSettings().value(QStringLiteral("NewsSource")).toInt(); }
};
