#include "Design/MenuSideBarController.h"

#include "Inspectors/InspectorLayout.h"
#include "Menus/iOSSideBar.h"

MenuSideBarController::MenuSideBarController()
    : DrawerMenuInspector(QStringLiteral("MenuSideBar"), sideBarWells())
{
    InspectorLayout::shared<MenuSideBarController>() = this;
}

MenuSideBarController* MenuSideBarController::sharedController()
{
    return InspectorLayout::sharedController<MenuSideBarController>();
}

iOSSideBar* MenuSideBarController::currentItem() const
{
    return static_cast<iOSSideBar*>(drawer());
}

DrawerMenu* MenuSideBarController::accept(iOSView* item) const
{
    return dynamic_cast<iOSSideBar*>(item);
}
