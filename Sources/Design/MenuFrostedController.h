#pragma once

#include "Design/DrawerMenuInspector.h"

class iOSMenuFrosted;

// The inspector of the frosted menu, given the root of the page
// "PageMenuFrosted": the header title, four colours (the frosted menu has no
// list or header colour of its own) and the header and footer pictures. It
// has no reset.
class MenuFrostedController : public DrawerMenuInspector {
public:
    MenuFrostedController();

    // The instance made last that is still alive, or a new one kept for the run.
    static MenuFrostedController* sharedController();

    iOSMenuFrosted* currentItem() const;

protected:
    DrawerMenu* accept(iOSView* item) const override;
};
