#pragma once

#include "StoreModules/MyGenericCatalogRecord.h"

// The record page of a table of shops.
class MyGenericCatalogRecordStore : public MyGenericCatalogRecord {
public:
    static std::unique_ptr<MyGenericCatalogRecordStore> make(OneModule* module)
    {
        std::unique_ptr<MyGenericCatalogRecordStore> screen(new MyGenericCatalogRecordStore);
        screen->initWithModule(module);
        return screen;
    }

    // Nothing is drawn over this page.
    void refresh() override {}

protected:
    MyGenericCatalogRecordStore() = default;
};
