#pragma once

#include "Design/DrawerMenuInspector.h"

class iOSSideBar;

// The inspector of the side-bar menu, given the root of the page
// "PageSideBar": the header title, six colours with a reset of five of them
// to the side bar's defaults (the selected row's text colour keeps its own),
// and the header and footer pictures.
class MenuSideBarController : public DrawerMenuInspector {
public:
    MenuSideBarController();

    // The instance made last that is still alive, or a new one kept for the run.
    static MenuSideBarController* sharedController();

    iOSSideBar* currentItem() const;

protected:
    DrawerMenu* accept(iOSView* item) const override;
};
