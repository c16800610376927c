#pragma once

#include "Design/MenuIconsInspector.h"

class iOSMenuButtons;

// The "Icons & Colors" inspector of the buttons menu, given the root of the
// page "PageMenuButtons": its second switch shows or hides the buttons'
// titles. With customisation on, each button takes its module's colour,
// icon and background.
class MenuButtonsIconsController : public MenuIconsInspector<iOSMenuButtons> {
public:
    MenuButtonsIconsController();

    // The instance made last that is still alive, or a new one kept for the run.
    static MenuButtonsIconsController* sharedController();

    iOSMenuButtons* menuButtons() const { return menu(); }
    QCheckBox* buttonTextActive() const { return secondSwitch(); }
    void clickButtonTextActive() { clickSecondSwitch(); }
};
