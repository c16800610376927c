#pragma once

class MenuButtonsIconsView;

// Told by a row of the menu icons inspectors when its module's colour changed.
class MenuButtonsIconsViewDelegate {
public:
    virtual ~MenuButtonsIconsViewDelegate() = default;
    virtual void cellViewUpdated(MenuButtonsIconsView* row) = 0;
};
