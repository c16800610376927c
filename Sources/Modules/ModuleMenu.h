#pragma once

#include "Modules/StandInModule.h"

#include <memory>

// The app's navigation menu: which menu style the phone and the tablet show
// ("PageMain", "PageMain_iPad") and the menu pages' settings. For now it
// keeps the module list it is given instead of handing it to menu widgets.
class ModuleMenu : public StandInModule {
public:
    ModuleMenu();

    QString defaultPage_iPad() const override { return QStringLiteral("PageTabBar"); }
    // The menu page's identifier, not a page UUID: the workspace finds the
    // menu page by identifier.
    QString pageAtIndex(qint32 index) const override { return menuPage(); }

    QString menuPage() const;
    QString menuPage_iPad() const;

    // The project's module list, which the menus show in order. Held weakly:
    // the list holds this module.
    void updateMenus(const SharedModuleList& modules);
    SharedModuleList menuModules() const { return m_menuModules.lock(); }

private:
    std::weak_ptr<OneModuleList> m_menuModules;
};
