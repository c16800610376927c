#include "Menus/iOSSideBarCell.h"

#include "Menus/iOSSideBarCellView.h"

void iOSSideBarCell::initWithDictionary(const QVariantMap&, qint32 cellWidth)
{
    initRow<iOSSideBarCellView>(QStringLiteral("iOSSideBarCell"), menuRowHeight, cellWidth);
    // Until the menu hands the item over, the row shows "Title" and no icon.
    refresh();
}

QColor iOSSideBarCell::iconTint() const
{
    return QColor(Qt::white);
}
