#pragma once

#include "Inspectors/StandInInspector.h"

class TemplateManager;

// The inspector of the buttons menu's icons and colours, one row per module of the template manager
// given. For now a stand-in without controls.
class MenuButtonsIconsController : public StandInInspector {
public:
    void setTemplate(TemplateManager*) {}
};
