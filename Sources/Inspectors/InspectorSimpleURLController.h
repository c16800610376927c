#pragma once

#include "Inspectors/InspectorSimpleTextController.h"

// The feed address of a news module. The typed text goes to the module as it
// is, empty text included; the module fetches the new address itself.
class InspectorSimpleURLController : public InspectorSimpleTextController {
public:
    InspectorSimpleURLController();

    static InspectorSimpleURLController* sharedController();

    // Shows the module's address (set with setModule).
    void setItem();
    // The field's action.
    void changeURL();

protected:
    void fieldAction() override { changeURL(); }
};
