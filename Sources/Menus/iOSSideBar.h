#pragma once

#include "Menus/SideBarMenu.h"

// The side bar, the root of the side-bar page ("SideBarView"): the drawer
// shown open, one iOSSideBarCell per active content module, each a band of
// the list's colour between a lighter and a darker line. The navigation
// module keeps its settings under "SideBarSettings".
class iOSSideBar : public SideBarMenu {
protected:
    QString menuType() const override;
    std::unique_ptr<iOSTableCell> makeRow(const QVariantMap& item, qint32 width) const override;
};
