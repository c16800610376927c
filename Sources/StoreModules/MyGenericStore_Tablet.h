#pragma once

#include "StoreModules/MyGenericStoreCategoriesList.h"

// The one shop page of a tablet: the products in the list of the
// "PageStore_Tablet" page, whose row style the page itself names.
class MyGenericStore_Tablet : public MyGenericStoreCategoriesList {
public:
    static std::shared_ptr<MyGenericStore_Tablet> make(StoreModuleBase* module)
    {
        std::shared_ptr<MyGenericStore_Tablet> screen(new MyGenericStore_Tablet);
        screen->initWithModule(module);
        return screen;
    }

private:
    MyGenericStore_Tablet()
        : MyGenericStoreCategoriesList({Rows::Products}, QStringLiteral("PageStore_Tablet"), Cache::ModuleFolder)
    {
    }
};
