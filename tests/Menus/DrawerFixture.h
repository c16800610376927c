#pragma once

#include "MenuFixture.h"
#include "Menus/DrawerMenu.h"
#include "Menus/MenuRowCell.h"
#include "Menus/iOSMenuFrosted.h"
#include "Menus/iOSSideBar.h"
#include "Menus/iOSSideBarAnimated.h"
#include "support/Snapshot.h"

#include <functional>

// The three drawer menus, made from a page item of their type.
struct DrawerKind {
    const char* type;
    const char* rowType;
    std::function<std::unique_ptr<DrawerMenu>()> make;
};

inline const DrawerKind drawerKinds[] = {
    {"SideBarView", "iOSSideBarCell", [] { return std::make_unique<iOSSideBar>(); }},
    {"SideBarAnimatedView", "iOSSideBarAnimatedCell", [] { return std::make_unique<iOSSideBarAnimated>(); }},
    {"MenuFrostedView", "iOSMenuFrostedCell", [] { return std::make_unique<iOSMenuFrosted>(); }},
};

inline std::unique_ptr<DrawerMenu> makeDrawer(const DrawerKind& kind, const QVariantMap& extra = {}, qint64 w = 320,
                                              qint64 h = 480)
{
    QVariantMap root = pageRoot(kind.type, w, h);
    root.insert(extra);
    auto menu = kind.make();
    menu->initWithDictionary(root);
    return menu;
}

inline bool isSideBar(const DrawerKind& kind)
{
    return QByteArray(kind.type) != "MenuFrostedView";
}

inline QStringList rowTitles(const DrawerMenu& menu)
{
    QStringList titles;
    for (const iOSView* item : menu.items())
        if (auto* row = dynamic_cast<const MenuRowCell*>(item))
            titles.append(row->rowView()->titleLabel()->text());
    return titles;
}
