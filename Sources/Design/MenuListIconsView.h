#pragma once

#include "Design/MenuButtonsIconsView.h"
#include "Design/MenuButtonsIconsViewDelegate.h"

// A row of the list menu's icons inspector: the same row as the buttons
// menu's, told to the same kind of delegate.
class MenuListIconsView : public MenuButtonsIconsView {
public:
    using MenuButtonsIconsView::MenuButtonsIconsView;
};

using MenuListIconsViewDelegate = MenuButtonsIconsViewDelegate;
