#pragma once

#include "Lists/iOSTableCell.h"
#include "Lists/iOSTableCellPanier_1View.h"

// A line of the shopping cart, 80 points high: the product's name, its
// quantity ("0" when the item has none), the sample price and its picture,
// read by name from the row's cache folder only. Without a picture name the
// row shows "DefaultCartItem"; a picture that cannot be read leaves what the
// row showed, which for a new row is that same default.
class iOSTableCellPanier_1 : public iOSTableCell {
public:
    using iOSTableCell::initWithDictionary;
    // Type "CellPanier_1", 80 high; reads nothing; ends with a refresh.
    void initWithDictionary(const QVariantMap& dictionary, qint32 cellWidth);

    // The texts and the picture, then the row's background.
    void refresh() override;

    iOSTableCellPanier_1View* cartView() const { return qobject_cast<iOSTableCellPanier_1View*>(view()); }
};
