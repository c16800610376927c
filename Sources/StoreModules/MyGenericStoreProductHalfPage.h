#pragma once

#include "StoreModules/MyGenericStoreProductFullscreen.h"

// The half-page product page: the full-screen page's filling on the
// "PageStoreProductHalfPage" page.
class MyGenericStoreProductHalfPage : public MyGenericStoreProductFullscreen {
public:
    static std::shared_ptr<MyGenericStoreProductHalfPage> make(StoreModuleBase* module)
    {
        std::shared_ptr<MyGenericStoreProductHalfPage> screen(new MyGenericStoreProductHalfPage);
        screen->initWithModule(module, QStringLiteral("PageStoreProductHalfPage"));
        return screen;
    }

private:
    MyGenericStoreProductHalfPage() = default;
};
