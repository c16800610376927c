#pragma once

#include "Inspectors/InspectorSimpleTextController.h"

// The start address of the browser module. A typed address without a scheme
// is completed with "http://"; one with a scheme the browser cannot open
// (ftp:, file: …) is refused with an alert and the module keeps its address.
// The field keeps the text as typed.
class InspectorWebBrowserController : public InspectorSimpleTextController {
public:
    InspectorWebBrowserController();

    static InspectorWebBrowserController* sharedController();

    // Keeps the module and shows its start address.
    void setItem(OneModule* module);
    OneModule* currentItem() const { return m_module; }
    // The field's action.
    void changeStartURL();

protected:
    void fieldAction() override { changeStartURL(); }
};
