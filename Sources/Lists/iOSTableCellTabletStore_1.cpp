#include "Lists/iOSTableCellTabletStore_1.h"

void iOSTableCellTabletStore_1::initWithDictionary(const QVariantMap&, qint32 cellWidth)
{
    initRow<iOSTableCellTabletStore_1View>(QStringLiteral("CellStoreProduct_1"), 80, cellWidth);
    refresh();
}

void iOSTableCellTabletStore_1::refresh()
{
    iOSTableCell::refresh();
    iOSTableCellTabletStore_1View* rowView = tabletView();
    if (!rowView)
        return;
    rowView->setCachePath(cachePath());
    rowView->setImagePath(imagePath());
    rowView->setContentItem(contentItem());
}
