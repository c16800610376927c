#pragma once

#include "StoreModules/StoreScreen.h"

// The shop's categories as a grid of tiles on a "PageGenericGrid" page. The
// grid is bound (source, picture folders) at every refresh, not before: a
// grid page shows no tile until its module first refreshes.
class MyGenericStoreCategoriesGrid : public StoreScreen {
public:
    static std::shared_ptr<MyGenericStoreCategoriesGrid> make(StoreModuleBase* module);

    // Binds the grid, redraws it, then titles the page.
    void refresh() override;
    // The tile style of the grid.
    void setGridClass(const QString& gridClass);
    QVariantMap settings() const override { return pageSettings(); }
    void setSettings(const QVariantMap& settings) override { setPageSettings(settings); }

protected:
    explicit MyGenericStoreCategoriesGrid(Rows rows = {Rows::Categories});
    void initWithModule(StoreModuleBase* module);
};
