#include "Menus/MenuClasses.h"

#include "Menus/iOSMenuButton.h"
#include "Menus/iOSMenuButtons.h"
#include "Menus/iOSMenuFrosted.h"
#include "Menus/iOSMenuList.h"
#include "Menus/iOSSideBar.h"
#include "Menus/iOSSideBarAnimated.h"
#include "Menus/iOSTabBar.h"
#include "Menus/iOSTabBarItem.h"

namespace {
namespace registrars {

// Made when the library loads: the canvas makes this folder's controls by name.
const CanvasClassesRegistrar menuControls(registerMenuClasses);

} // namespace registrars
} // namespace

void registerMenuClasses(iOSViewRegistry& registry)
{
    registerControl<iOSMenuButton>(registry, QStringLiteral("iOSMenuButton"));
    registerControl<iOSMenuButtons>(registry, QStringLiteral("iOSMenuButtons"));
    registerControl<iOSMenuFrosted>(registry, QStringLiteral("iOSMenuFrosted"));
    registerControl<iOSMenuList>(registry, QStringLiteral("iOSMenuList"));
    registerControl<iOSSideBar>(registry, QStringLiteral("iOSSideBar"));
    registerControl<iOSSideBarAnimated>(registry, QStringLiteral("iOSSideBarAnimated"));
    registerControl<iOSTabBar>(registry, QStringLiteral("iOSTabBar"));
    registerControl<iOSTabBarItem>(registry, QStringLiteral("iOSTabBarItem"));
}
