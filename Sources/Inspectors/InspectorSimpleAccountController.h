#pragma once

#include "Inspectors/InspectorSimpleTextController.h"

// The account whose content a 500px, YouTube, Vimeo or Dailymotion module
// shows. The typed text goes to the module as it is, empty text included;
// the module fetches again for its new account itself.
class InspectorSimpleAccountController : public InspectorSimpleTextController {
public:
    InspectorSimpleAccountController();

    static InspectorSimpleAccountController* sharedController();

    // Shows the module's account (set with setModule).
    void setItem();
    // The field's action.
    void changeAccountName();

protected:
    void fieldAction() override { changeAccountName(); }
};
