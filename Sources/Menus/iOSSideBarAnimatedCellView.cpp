#include "Menus/iOSSideBarAnimatedCellView.h"

#include "App/OneCustomTheme.h"

iOSSideBarAnimatedCellView::iOSSideBarAnimatedCellView(const QRectF& frame)
    : MenuRowView(frame, OneCustomTheme::defaultFontWithSize(16))
{
    layoutSubviews();
}
