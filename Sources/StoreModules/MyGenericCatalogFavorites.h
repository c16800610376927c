#pragma once

#include "App/OneModule.h"
#include "StoreModules/CatalogListScreen.h"

// The favourites list of a catalog table: the table's records in their own
// order, on the module's main page, under the title its template gives.
class MyGenericCatalogFavorites : public CatalogListScreen {
public:
    static std::shared_ptr<MyGenericCatalogFavorites> make(OneModule* module)
    {
        std::shared_ptr<MyGenericCatalogFavorites> screen(new MyGenericCatalogFavorites);
        screen->initWithModule(module);
        return screen;
    }

    void startDataManager() override { refresh(); }

protected:
    MyGenericCatalogFavorites() : CatalogListScreen(CatalogRows::Kind::IndexRecords, false) {}
    QString pageIdentifier() const override { return m_module ? m_module->mainPageIdentifier() : QString(); }
};
