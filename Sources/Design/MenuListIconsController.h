#pragma once

#include "Design/MenuIconsInspector.h"

class iOSMenuList;

// The "Icons & Colors" inspector of the list menu, given the root of the page
// "PageMenuList": its second switch shows or hides the rows' icons. The
// preview draws the icons, the text colour and the button colour; the rest
// is kept for the built app.
class MenuListIconsController : public MenuIconsInspector<iOSMenuList> {
public:
    MenuListIconsController();

    // The instance made last that is still alive, or a new one kept for the run.
    static MenuListIconsController* sharedController();

    iOSMenuList* menuList() const { return menu(); }
    QCheckBox* buttonIconActive() const { return secondSwitch(); }
    void clickButtonIconActive() { clickSecondSwitch(); }
};
