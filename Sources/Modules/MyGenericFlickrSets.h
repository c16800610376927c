#pragma once

#include "Lists/iOSListGenericDataSource.h"
#include "Modules/FlickrSetsScreen.h"

class iOSListGeneric;

// The photo sets of a Flickr account as the rows of the page's "ListSets",
// each with its title and its number of photos. The list holds its source
// weakly: make the screen with make().
class MyGenericFlickrSets : public FlickrSetsScreen,
                            public iOSListGenericDataSource,
                            public std::enable_shared_from_this<MyGenericFlickrSets> {
public:
    static std::shared_ptr<MyGenericFlickrSets> make(ModuleFlickr* module);

    void startDataManager() override;

    qint64 numberOfSourceItems() override { return numberOfSets(); }
    QVariantMap itemSourceAtIndex(qint32 index) override { return setAtIndex(index); }

protected:
    void refreshControl() override;

private:
    MyGenericFlickrSets() = default;
    iOSListGeneric* list() const;
    void attachList();
};
