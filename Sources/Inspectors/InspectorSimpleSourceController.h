#pragma once

#include "Inspectors/CatalogTableInspector.h"

// The table a points-of-interest list or map, or a catalog favourites
// module, reads. It lists the tables as they are when its section is built.
class InspectorSimpleSourceController : public CatalogTableInspector {
public:
    InspectorSimpleSourceController();

    // The instance made last that is still alive; made when there is none.
    static InspectorSimpleSourceController* sharedController();

    // Lists the tables and shows the module's (set with setModule).
    void setItem();
};
