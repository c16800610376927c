#pragma once

#include "Design/DrawerMenuInspector.h"

class iOSSideBarAnimated;

// The inspector of the animated side-bar menu, given the root of the page
// "PageSideBarAnimated": the side bar's inspector for the animated side bar,
// whose settings the menu module keeps apart.
class MenuSideBarAnimatedController : public DrawerMenuInspector {
public:
    MenuSideBarAnimatedController();

    // The instance made last that is still alive, or a new one kept for the run.
    static MenuSideBarAnimatedController* sharedController();

    iOSSideBarAnimated* currentItem() const;

protected:
    DrawerMenu* accept(iOSView* item) const override;
};
