#pragma once

#include "Feeds/PhotosDataManagerDelegate.h"
#include "Modules/PhotosViewerScreen.h"

#include <memory>

class FiveHundredspxManager;
class Module500px;

// The photos of a 500px user in the page's "PhotosViewer": every photo of
// the list counts, and those already downloaded into the module's cache
// folder show, filling in as the downloads end. Every start makes a new
// manager; the pictures already in the folder show at once.
class MyGeneric500px : public PhotosViewerScreen, public PhotosDataManagerDelegate {
public:
    static std::shared_ptr<MyGeneric500px> make(Module500px* module);
    ~MyGeneric500px() override;

    // A new manager, asked for the photos of the module's user, even without one.
    void startDataManager() override;
    void dropDataManager() override;

    using iOSPhotosViewerViewDataSource::numberOfImages;
    qint32 numberOfImages() override;
    // The photo's picture from the cache folder, reduced to the viewer's
    // thumbnail size, or a null image while it is not there.
    Image imageAtIndex(qint32 index) override;

    void dataReceived(PhotosDataManager*) override { refresh(); }
    using iOSPhotosViewerViewDataSource::dataManager;
    void dataManager(PhotosDataManager*, const Error& error) override { refreshWithFailure(error); }

    Module500px* module() const;
    FiveHundredspxManager* fiveHundredManager() const { return m_fiveHundredManager.get(); }

private:
    MyGeneric500px() = default;

    std::unique_ptr<FiveHundredspxManager> m_fiveHundredManager;
};
