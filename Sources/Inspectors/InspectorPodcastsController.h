#pragma once

#include "Inspectors/InspectorSimpleTextController.h"

// The feed address of the podcast module, stored as typed; the module fetches
// the new address at once, by its own rules.
class InspectorPodcastsController : public InspectorSimpleTextController {
public:
    InspectorPodcastsController();

    static InspectorPodcastsController* sharedController();

    // Keeps the module and shows its feed address.
    void setItem(OneModule* module);
    OneModule* currentItem() const { return m_module; }
    // The field's action.
    void changeRSSFeed();

protected:
    void fieldAction() override { changeRSSFeed(); }
};
