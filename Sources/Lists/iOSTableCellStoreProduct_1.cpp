#include "Lists/iOSTableCellStoreProduct_1.h"

#include "Extensions/NSLabel.h"
#include "Feeds/DataManagerKeys.h"
#include "Lists/StoreCellParts.h"

void iOSTableCellStoreProduct_1::initWithDictionary(const QVariantMap&, qint32 cellWidth)
{
    initRow<iOSTableCellStoreProduct_1View>(QStringLiteral("CellStoreProduct_1"), 80, cellWidth);
    refresh();
}

void iOSTableCellStoreProduct_1::refresh()
{
    iOSTableCell::refresh();
    iOSTableCellStoreProduct_1View* rowView = productView();
    if (!rowView)
        return;
    rowView->titleLabel()->setText(StoreCellParts::textValue(contentItem(), DataManagerItemTitle));
    rowView->subTitleLabel()->setText(StoreCellParts::textValue(contentItem(), DataManagerItemSubTitle));
    rowView->priceLabel()->setText(samplePrice());
}
