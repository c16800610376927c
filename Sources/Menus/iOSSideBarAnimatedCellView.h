#pragma once

#include "Menus/MenuRowView.h"

// An animated side-bar row: icon and title on the row's colour, without
// lines, so that the rows merge into one band of the list's colour. The
// row's colour is kept and draws nothing.
class iOSSideBarAnimatedCellView : public MenuRowView {
    Q_OBJECT
public:
    explicit iOSSideBarAnimatedCellView(const QRectF& frame = QRectF());
};
