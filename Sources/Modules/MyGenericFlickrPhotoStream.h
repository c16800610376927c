#pragma once

#include "Feeds/FlickrPublicManager.h"
#include "Feeds/FlickrPublicManagerDelegate.h"
#include "Modules/ModuleFlickr.h"
#include "Modules/PhotosViewerScreen.h"
#include "Platform/Image.h"

#include <memory>


// The public photos of a Flickr account in the page's "PhotosViewer": the
// thumbnails read from the module's cache folder, filled in as each one is
// downloaded. Every start makes a new manager.
class MyGenericFlickrPhotoStream : public PhotosViewerScreen, public FlickrPublicManagerDelegate {
public:
    static std::shared_ptr<MyGenericFlickrPhotoStream> make(ModuleFlickr* module);
    ~MyGenericFlickrPhotoStream() override;

    // A new manager for the module's current account; nothing is sent without
    // one, and the page says what to fill in.
    void startDataManager() override;
    void dropDataManager() override;

    using iOSPhotosViewerViewDataSource::numberOfImages;
    qint32 numberOfImages() override;
    // The thumbnail from the cache folder, or a null image while it is not there.
    Image imageAtIndex(qint32 index) override;

    void NSIDReceived(const QString& nsid) override;
    // The lookup got no answer: its text is drawn over the page, as a note
    // when what is missing is a setting.
    void NSIDDidFail(const QString& description) override
    {
        if (module() && module()->waitsForASetting())
            refreshWithMissing(description);
        else
            refreshWithError(description);
    }
    void userPublicPhotosReceived(FlickrPublicManager*) override { refresh(); }
    void userPublicPhotosFailed(const Error& error) override { refreshWithFailure(error); }

    ModuleFlickr* module() const { return static_cast<ModuleFlickr*>(photosModule()); }
    FlickrPublicManager* flickrManager() const { return m_flickrManager.get(); }

private:
    MyGenericFlickrPhotoStream() = default;

    std::unique_ptr<FlickrPublicManager> m_flickrManager;
};
