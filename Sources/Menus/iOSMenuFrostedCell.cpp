#include "Menus/iOSMenuFrostedCell.h"

#include "Menus/iOSMenuFrostedCellView.h"

void iOSMenuFrostedCell::initWithDictionary(const QVariantMap&, qint32 cellWidth)
{
    initRow<iOSMenuFrostedCellView>(QStringLiteral("iOSMenuFrostedCell"), menuRowHeight, cellWidth);
}

QColor iOSMenuFrostedCell::iconTint() const
{
    return textColor();
}
