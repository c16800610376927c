#include "Menus/iOSSideBar.h"

#include "Menus/iOSSideBarCell.h"

QString iOSSideBar::menuType() const
{
    return QStringLiteral("SideBarView");
}

std::unique_ptr<iOSTableCell> iOSSideBar::makeRow(const QVariantMap& item, qint32 width) const
{
    return makeRowOf<iOSSideBarCell>(item, width);
}
