#include "Menus/iOSSideBarAnimated.h"

#include "Menus/iOSSideBarAnimatedCell.h"

QString iOSSideBarAnimated::menuType() const
{
    return QStringLiteral("SideBarAnimatedView");
}

std::unique_ptr<iOSTableCell> iOSSideBarAnimated::makeRow(const QVariantMap& item, qint32 width) const
{
    return makeRowOf<iOSSideBarAnimatedCell>(item, width);
}
