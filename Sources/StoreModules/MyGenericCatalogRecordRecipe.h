#pragma once

#include "StoreModules/MyGenericCatalogRecord.h"

// The record page of a recipe table, and of every favourites list.
class MyGenericCatalogRecordRecipe : public MyGenericCatalogRecord {
public:
    static std::unique_ptr<MyGenericCatalogRecordRecipe> make(OneModule* module)
    {
        std::unique_ptr<MyGenericCatalogRecordRecipe> screen(new MyGenericCatalogRecordRecipe);
        screen->initWithModule(module);
        return screen;
    }

    // Nothing is drawn over this page.
    void refresh() override {}

protected:
    MyGenericCatalogRecordRecipe() = default;
};
