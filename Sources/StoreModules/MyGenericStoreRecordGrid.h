#pragma once

#include "StoreModules/MyGenericStoreCategoriesGrid.h"

// The shop's products as a grid, in the shop's own order, styled by the
// module's products group; otherwise the categories grid.
class MyGenericStoreRecordGrid : public MyGenericStoreCategoriesGrid {
public:
    static std::shared_ptr<MyGenericStoreRecordGrid> make(StoreModuleBase* module)
    {
        std::shared_ptr<MyGenericStoreRecordGrid> screen(new MyGenericStoreRecordGrid);
        screen->initWithModule(module);
        return screen;
    }

private:
    MyGenericStoreRecordGrid()
        : MyGenericStoreCategoriesGrid({Rows::Products})
    {
    }
};
