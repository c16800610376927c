#pragma once

#include "Lists/iOSTableCell.h"
#include "Lists/iOSTableCellTabletStore_1View.h"

// The shop's row on tablets, 80 points high: the shop row's picture, band
// and title, the title in bold black. It keeps no colour, band or image mode
// of its own; its view draws the content item at every refresh.
class iOSTableCellTabletStore_1 : public iOSTableCell {
public:
    using iOSTableCell::initWithDictionary;
    // Type "CellStoreProduct_1" (the product row's), 80 high; reads nothing;
    // ends with a refresh.
    void initWithDictionary(const QVariantMap& dictionary, qint32 cellWidth);

    // The row's background, then the folders and the item to the view.
    void refresh() override;

    iOSTableCellTabletStore_1View* tabletView() const { return qobject_cast<iOSTableCellTabletStore_1View*>(view()); }
};
