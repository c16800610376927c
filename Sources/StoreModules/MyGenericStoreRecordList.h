#pragma once

#include "StoreModules/MyGenericStoreCategoriesList.h"

// The shop's products as a list, styled by the module's products group;
// pictures missing from the shop folder are looked for in the module's own
// folder.
class MyGenericStoreRecordList : public MyGenericStoreCategoriesList {
public:
    static std::shared_ptr<MyGenericStoreRecordList> make(StoreModuleBase* module)
    {
        std::shared_ptr<MyGenericStoreRecordList> screen(new MyGenericStoreRecordList);
        screen->initWithModule(module);
        return screen;
    }

private:
    MyGenericStoreRecordList()
        : MyGenericStoreCategoriesList({Rows::Products}, QStringLiteral("PageGenericList"), Cache::ModuleFolder)
    {
    }
};
