#pragma once

#include "Menus/MenuRowCell.h"

// A row of the side bar: a module's icon, painted white, and its title on
// the list's colour between a lighter top line and a darker bottom line.
class iOSSideBarCell : public MenuRowCell {
public:
    using MenuRowCell::initWithDictionary;
    // Type "iOSSideBarCell", 44 high, its view at (0, 0, width, 44) with the mask 39.
    // The item is not read: the menu hands it over as content item next.
    void initWithDictionary(const QVariantMap& item, qint32 cellWidth);

protected:
    QColor iconTint() const override;
};
