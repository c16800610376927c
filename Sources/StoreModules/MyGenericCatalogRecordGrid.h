#pragma once

#include "StoreModules/CatalogGridScreen.h"

// Every record of a catalog table as a grid, in the order of the tree.
class MyGenericCatalogRecordGrid : public CatalogGridScreen {
public:
    static std::shared_ptr<MyGenericCatalogRecordGrid> make(OneModule* module)
    {
        std::shared_ptr<MyGenericCatalogRecordGrid> screen(new MyGenericCatalogRecordGrid);
        screen->initWithModule(module);
        return screen;
    }

protected:
    MyGenericCatalogRecordGrid() : CatalogGridScreen(CatalogRows::Kind::TreeRecords) {}
};
