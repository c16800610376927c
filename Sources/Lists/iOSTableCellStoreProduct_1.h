#pragma once

#include "Lists/iOSTableCell.h"
#include "Lists/iOSTableCellStoreProduct_1View.h"

// The shop's product row, 80 points high: the product's name and the line
// under it from the content item, and a sample price, the same on every row
// (the shop screens' items carry no price).
class iOSTableCellStoreProduct_1 : public iOSTableCell {
public:
    using iOSTableCell::initWithDictionary;
    // Type "CellStoreProduct_1", 80 high; reads nothing; ends with a refresh.
    void initWithDictionary(const QVariantMap& dictionary, qint32 cellWidth);

    // The row's background, then the three texts.
    void refresh() override;

    iOSTableCellStoreProduct_1View* productView() const { return qobject_cast<iOSTableCellStoreProduct_1View*>(view()); }

    // The price every product and cart row shows.
    static QString samplePrice() { return QStringLiteral("20.99€"); }
};
