#pragma once

#include "StoreModules/CatalogGridScreen.h"

// The top level of a catalog table as a grid: its categories and the records
// that stand beside them.
class MyGenericCatalogCategoriesGrid : public CatalogGridScreen {
public:
    static std::shared_ptr<MyGenericCatalogCategoriesGrid> make(OneModule* module)
    {
        std::shared_ptr<MyGenericCatalogCategoriesGrid> screen(new MyGenericCatalogCategoriesGrid);
        screen->initWithModule(module);
        return screen;
    }

protected:
    MyGenericCatalogCategoriesGrid() : CatalogGridScreen(CatalogRows::Kind::TopLevel) {}
};
