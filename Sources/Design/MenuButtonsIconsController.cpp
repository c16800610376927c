/*
 * Sets up the shared menu icons inspector for the buttons menu, with its second switch bound to
 * the menu's button text flag, and registers each new instance as the shared one.
 */
#include "Design/MenuButtonsIconsController.h"

#include "Inspectors/InspectorLayout.h"
#include "Menus/iOSMenuButtons.h"

MenuButtonsIconsController::MenuButtonsIconsController()
    : MenuIconsInspector({"MenuButtonsIcons", "MenuButtons", "MENU_ICONS_BUTTON_TEXT", &iOSMenuButtons::enableButtonText,
                          &iOSMenuButtons::setEnableButtonText})
{
    InspectorLayout::shared<MenuButtonsIconsController>() = this;
}

MenuButtonsIconsController* MenuButtonsIconsController::sharedController()
{
    return InspectorLayout::sharedController<MenuButtonsIconsController>();
}
