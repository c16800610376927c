/*
 * Builds the frosted menu's inspector on the shared drawer-menu inspector, handing it a table of
 * four colour wells and accepting only frosted menus. The constructor registers the instance so
 * that sharedController() can return it.
 */
#include "Design/MenuFrostedController.h"

#include "Inspectors/InspectorLayout.h"
#include "Menus/iOSMenuFrosted.h"

namespace {

// Each entry gives a well's caption key, its object name, and how to read and to write that one
// colour on the drawer menu.
const DrawerMenuInspector::ColorWell kFrostedWells[] = {
    {"MENU_DRAWER_TEXT_COLOR", "TextColorWell", [](const DrawerMenu& m) { return m.textColor(); },
     [](DrawerMenu& m, const QColor& c) { m.setTextColor(c); }},
    {"MENU_DRAWER_SELECTED_COLOR", "SelectedColorWell", [](const DrawerMenu& m) { return m.selectedTintColor(); },
     [](DrawerMenu& m, const QColor& c) { m.setSelectedTintColor(c); }},
    {"MENU_DRAWER_SELECTED_TEXT_COLOR", "SelectedTextColorWell", [](const DrawerMenu& m) { return m.selectedTextColor(); },
     [](DrawerMenu& m, const QColor& c) { m.setSelectedTextColor(c); }},
    {"MENU_DRAWER_HEADER_TEXT_COLOR", "HeaderTextColorWell", [](const DrawerMenu& m) { return m.headerTextColor(); },
     [](DrawerMenu& m, const QColor& c) { m.setHeaderTextColor(c); }},
};

}

MenuFrostedController::MenuFrostedController()
    : DrawerMenuInspector(QStringLiteral("MenuFrosted"), kFrostedWells)
{
    InspectorLayout::shared<MenuFrostedController>() = this;
}

MenuFrostedController* MenuFrostedController::sharedController()
{
    return InspectorLayout::sharedController<MenuFrostedController>();
}

// The static_cast relies on the drawer being one that accept() let through.
iOSMenuFrosted* MenuFrostedController::currentItem() const
{
    return static_cast<iOSMenuFrosted*>(drawer());
}

DrawerMenu* MenuFrostedController::accept(iOSView* item) const
{
    // Any view that is not a frosted menu, null included, gives null.
    return dynamic_cast<iOSMenuFrosted*>(item);
}
