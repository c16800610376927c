#pragma once

#include "StoreModules/CatalogListScreen.h"

// The top level of a catalog table as a list: its categories and the records
// that stand beside them.
class MyGenericCatalogCategoriesList : public CatalogListScreen {
public:
    static std::shared_ptr<MyGenericCatalogCategoriesList> make(OneModule* module)
    {
        std::shared_ptr<MyGenericCatalogCategoriesList> screen(new MyGenericCatalogCategoriesList);
        screen->initWithModule(module);
        return screen;
    }

protected:
    MyGenericCatalogCategoriesList() : CatalogListScreen(CatalogRows::Kind::TopLevel, true) {}
};
