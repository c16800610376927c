#pragma once

#include "Inspectors/InspectorSimpleTextController.h"

// The SoundCloud account whose tracks a module shows. The typed text is
// stored as it is and the module fetches again.
class InspectorSoundCloudController : public InspectorSimpleTextController {
public:
    InspectorSoundCloudController();

    static InspectorSoundCloudController* sharedController();

    // Keeps the module and shows its account.
    void setItem(OneModule* module);
    // The field's action.
    void changeAccountName();

protected:
    void fieldAction() override { changeAccountName(); }
};
