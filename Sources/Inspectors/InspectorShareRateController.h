#pragma once

#include "Inspectors/InspectorSimpleTextController.h"

// The copyright line of the about page, stored as typed; the page is redrawn.
class InspectorShareRateController : public InspectorSimpleTextController {
public:
    InspectorShareRateController();

    static InspectorShareRateController* sharedController();

    // Keeps the module and shows its copyright line.
    void setItem(OneModule* module);
    OneModule* currentModule() const { return m_module; }
    // The field's action.
    void changeCopyright();

protected:
    void fieldAction() override { changeCopyright(); }
};
