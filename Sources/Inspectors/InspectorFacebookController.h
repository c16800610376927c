#pragma once

#include "Inspectors/InspectorSimpleTextController.h"

class QComboBox;

// The Facebook page of the module and what it shows. The page is stored as
// typed, with its last path component as the page id, so a full address and
// a bare name both name the page; the preview is not redrawn for it. A new
// filter (feed, events, albums) is shown at once.
class InspectorFacebookController : public InspectorSimpleTextController {
public:
    InspectorFacebookController();

    static InspectorFacebookController* sharedController();

    QComboBox* filterPopup() const { return m_oFilterType; }

    // Keeps the module, shows its page and selects its filter (none when no item has it).
    void setItem(OneModule* module);
    OneModule* currentModule() const { return m_module; }
    // The field's action.
    void changeAccountName();
    // The pop-up's action.
    void changeFilterType();

protected:
    void fieldAction() override { changeAccountName(); }

private:
    QComboBox* m_oFilterType = nullptr;
};
