#pragma once

#include "Modules/StandInModule.h"

// The records of a catalog table, by category. For now it keeps its settings and makes its main page.
class ModuleCatalog : public StandInModule {
public:
    ModuleCatalog()
        : StandInModule(QStringLiteral("ModuleCatalog"))
    {
    }

    // Whether the module's catalog table has a top-level category; no table
    // is read yet, so none has.
    virtual bool catalogHasCategory() const { return false; }
};
