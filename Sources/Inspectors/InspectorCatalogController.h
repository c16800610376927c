#pragma once

#include "Inspectors/CatalogTableInspector.h"

// The table of a catalog module. While it lives it follows the catalog
// editors: after every "UpdateCatalog" (a table created or deleted) it lists
// the tables anew and shows the table of the module it was given last.
class InspectorCatalogController : public CatalogTableInspector {
public:
    InspectorCatalogController();

    // The instance made last that is still alive; made when there is none.
    static InspectorCatalogController* sharedController();

    void setCatalog(OneModule* module);
    void updateCatalogNotification();
};
