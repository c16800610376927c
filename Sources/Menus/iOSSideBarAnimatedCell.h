#pragma once

#include "Menus/MenuRowCell.h"

// A row of the animated side bar: the side bar's row without its lines.
class iOSSideBarAnimatedCell : public MenuRowCell {
public:
    using MenuRowCell::initWithDictionary;
    // Type "iOSSideBarAnimatedCell", 44 high, its view at (0, 0, width, 44) with the mask 39.
    // The item is not read: the menu hands it over as content item next.
    void initWithDictionary(const QVariantMap& item, qint32 cellWidth);

protected:
    QColor iconTint() const override;
};
