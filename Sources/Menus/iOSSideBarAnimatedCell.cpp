#include "Menus/iOSSideBarAnimatedCell.h"

#include "Menus/iOSSideBarAnimatedCellView.h"

void iOSSideBarAnimatedCell::initWithDictionary(const QVariantMap&, qint32 cellWidth)
{
    initRow<iOSSideBarAnimatedCellView>(QStringLiteral("iOSSideBarAnimatedCell"), menuRowHeight, cellWidth);
    // Until the menu hands the item over, the row shows "Title" and no icon.
    refresh();
}

QColor iOSSideBarAnimatedCell::iconTint() const
{
    return QColor(Qt::white);
}
