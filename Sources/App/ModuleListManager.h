#pragma once

#include "App/ModuleModel.h"

#include <QList>

// The catalogue of the 21 module kinds the user may add from the module list.
// The other kinds (menu, splash screen, catalog, ...) come only with a template.
class ModuleListManager {
public:
    static ModuleListManager& sharedManager();

    // A new list on every call, in display order, each row with its localized
    // description and the tile colour every added module starts with.
    QList<ModuleModel> availableModules() const;
};
