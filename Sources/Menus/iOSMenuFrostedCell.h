#pragma once

#include "Menus/MenuRowCell.h"

// A row of the frosted menu: a module's icon and title, both in the menu's
// text colour, over nothing of its own.
class iOSMenuFrostedCell : public MenuRowCell {
public:
    using MenuRowCell::initWithDictionary;
    // Type "iOSMenuFrostedCell", 44 high, its view at (0, 0, width, 44) with the mask 39.
    // The item is not read: the menu hands it over as content item next.
    void initWithDictionary(const QVariantMap& item, qint32 cellWidth);

protected:
    QColor iconTint() const override;
};
