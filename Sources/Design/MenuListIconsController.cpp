/*
 * Configures the shared icons inspector for the list menu: the body "MenuListIcons", the page's
 * "MenuList" child, and the rows' icon flag behind the second switch.
 */
#include "Design/MenuListIconsController.h"

#include "Inspectors/InspectorLayout.h"
#include "Menus/iOSMenuList.h"

MenuListIconsController::MenuListIconsController()
    : MenuIconsInspector({"MenuListIcons", "MenuList", "MENU_ICONS_BUTTON_ICON", &iOSMenuList::enableButtonIcon,
                          &iOSMenuList::setEnableButtonIcon})
{
    InspectorLayout::shared<MenuListIconsController>() = this;
}

MenuListIconsController* MenuListIconsController::sharedController()
{
    return InspectorLayout::sharedController<MenuListIconsController>();
}
