#pragma once

#include "Modules/MyGenericPOIList.h"

// The places map page: the map "MapView" over the list "ListNews". It shows
// no record: no pin is placed and the list is nobody's to fill, so it keeps
// its placeholder rows. Its settings, row style and theme work as on the
// places list page.
class MyGenericPOIMap : public MyGenericPOIList {
public:
    static std::shared_ptr<MyGenericPOIMap> make(OneModule* module);

    void refresh() override;
    void startDataManager() override { refresh(); }

protected:
    void initWithModule(OneModule* module) override;
};
