#pragma once

#include "StoreModules/MyGenericStoreCategoriesList.h"

class iOSImageView;

// The products page "PageStoreListWithHeader": the product list under a
// header showing the first category's picture and name. Its rows carry no
// image mode; their row style draws the price by itself. The screen keeps no
// settings of its own.
class MyGenericStoreListWithHeader : public MyGenericStoreCategoriesList {
public:
    static std::shared_ptr<MyGenericStoreListWithHeader> make(StoreModuleBase* module);

    // Shows the first category in the header (with none, the header keeps
    // what it showed), titles the page and redraws the list.
    void refresh() override;
    QVariantMap settings() const override { return {}; }
    void setSettings(const QVariantMap&) override {}

private:
    MyGenericStoreListWithHeader();
    void initWithModule(StoreModuleBase* module) override;
    iOSView* header() const;
    iOSImageView* headerImage() const;
};
