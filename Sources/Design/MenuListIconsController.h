#pragma once

#include "Inspectors/StandInInspector.h"

class TemplateManager;

// The inspector of the list menu's icons and colours, one row per module of the template manager
// given. For now a stand-in without controls.
class MenuListIconsController : public StandInInspector {
public:
    void setTemplate(TemplateManager*) {}
};
