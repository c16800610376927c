#include "Design/MenuSideBarAnimatedController.h"

#include "Inspectors/InspectorLayout.h"
#include "Menus/iOSSideBarAnimated.h"

MenuSideBarAnimatedController::MenuSideBarAnimatedController()
    : DrawerMenuInspector(QStringLiteral("MenuSideBarAnimated"), sideBarWells())
{
    InspectorLayout::shared<MenuSideBarAnimatedController>() = this;
}

MenuSideBarAnimatedController* MenuSideBarAnimatedController::sharedController()
{
    return InspectorLayout::sharedController<MenuSideBarAnimatedController>();
}

iOSSideBarAnimated* MenuSideBarAnimatedController::currentItem() const
{
    return static_cast<iOSSideBarAnimated*>(drawer());
}

DrawerMenu* MenuSideBarAnimatedController::accept(iOSView* item) const
{
    return dynamic_cast<iOSSideBarAnimated*>(item);
}
