#pragma once

#include "StoreModules/MyGenericStoreProduct.h"

// The full-screen product page: the shop's first product on the page's own
// picture and labels, in the module's text colour, with the styled order
// button; nothing is moved or hidden, and a product without a picture in the
// shop folder leaves the picture shown before.
class MyGenericStoreProductFullscreen : public MyGenericStoreProduct {
public:
    static std::shared_ptr<MyGenericStoreProductFullscreen> make(StoreModuleBase* module);

    void refresh() override;

protected:
    MyGenericStoreProductFullscreen() = default;
    void initWithModule(StoreModuleBase* module, const QString& pageIdentifier);
};
