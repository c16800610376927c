#include "Modules/ModuleMenu.h"

ModuleMenu::ModuleMenu()
    : StandInModule(QStringLiteral("ModuleMenu"), QStringLiteral("PageTabBar"))
{
}

QString ModuleMenu::menuPage() const
{
    const QString page = ownSettings().value(QStringLiteral("PageMain")).toString();
    return page.isEmpty() ? defaultPage() : page;
}

QString ModuleMenu::menuPage_iPad() const
{
    const QString page = ownSettings().value(QStringLiteral("PageMain_iPad")).toString();
    return page.isEmpty() ? defaultPage_iPad() : page;
}

void ModuleMenu::updateMenus(const SharedModuleList& modules)
{
    m_menuModules = modules;
}
