#pragma once

#include "StoreModules/CatalogListScreen.h"

// Every record of a catalog table as a list, in the order of the tree: a
// record inside a category comes where the category stands.
class MyGenericCatalogRecordList : public CatalogListScreen {
public:
    static std::shared_ptr<MyGenericCatalogRecordList> make(OneModule* module)
    {
        std::shared_ptr<MyGenericCatalogRecordList> screen(new MyGenericCatalogRecordList);
        screen->initWithModule(module);
        return screen;
    }

protected:
    MyGenericCatalogRecordList() : CatalogListScreen(CatalogRows::Kind::TreeRecords, true) {}
};
