#include "Lists/iOSTableCellPanier_1.h"

#include "Canvas/CanvasProject.h"
#include "Canvas/WidgetKeys.h"
#include "Extensions/NSLabel.h"
#include "Extensions/OVImageView.h"
#include "Feeds/DataManagerKeys.h"
#include "Lists/CellPictures.h"
#include "Lists/StoreCellParts.h"
#include "Lists/iOSTableCellStoreProduct_1.h"

void iOSTableCellPanier_1::initWithDictionary(const QVariantMap&, qint32 cellWidth)
{
    initRow<iOSTableCellPanier_1View>(QStringLiteral("CellPanier_1"), 80, cellWidth);
    refresh();
}

void iOSTableCellPanier_1::refresh()
{
    iOSTableCellPanier_1View* rowView = cartView();
    if (!rowView)
        return;
    const QVariantMap& item = contentItem();
    rowView->titleLabel()->setText(StoreCellParts::textValue(item, DataManagerItemTitle));
    rowView->nbPiecesLabel()->setText(QString::number(WidgetKeys::intValue(item, DataManagerItemNumberOfItems)));
    rowView->priceLabel()->setText(iOSTableCellStoreProduct_1::samplePrice());
    if (item.contains(DataManagerItemImage)) {
        const Image picture = CellPictures::pictureInFolder(cachePath(), WidgetKeys::stringValue(item, DataManagerItemImage),
                                                            CellPictures::shownSize(*rowView->imageView()));
        if (!picture.isNull())
            rowView->imageView()->setNewImage(picture);
    } else {
        rowView->imageView()->setNewImage(CanvasProject::resourceImageWithName(QStringLiteral("DefaultCartItem")));
    }
    iOSTableCell::refresh();
}
