#pragma once

#include "Lists/iOSGridViewDataSource.h"
#include "Modules/FlickrSetsScreen.h"

#include <QObject>

class iOSGridView;

// The photo sets of a Flickr account as cover tiles in the page's
// "GridView". The grid is redrawn at each photo the manager sizes and at
// each downloaded picture, so the covers fill in as the account loads. The grid holds its source weakly:
// make the screen with make().
class MyGenericFlickrSets_2 : public FlickrSetsScreen,
                              public iOSGridViewDataSource,
                              public std::enable_shared_from_this<MyGenericFlickrSets_2> {
public:
    static std::shared_ptr<MyGenericFlickrSets_2> make(ModuleFlickr* module);

    qint64 numberOfSourceItems() override { return numberOfSets(); }
    QVariantMap itemSourceAtIndex(qint64 index) override { return setAtIndex(index); }
    QVariantMap coverPhotoWithSetID(const QString& setID) override { return FlickrSetsScreen::coverPhotoWithSetID(setID); }

    void imagesInfoReceived(FlickrManager*) override { refresh(); }
    // A photo of any account was sized.
    void imageDownloaded() { refresh(); }

protected:
    void refreshControl() override;

private:
    MyGenericFlickrSets_2() = default;
    iOSGridView* grid() const;

    // Owns the observation, which ends with the screen.
    QObject m_observer;
};
