#pragma once

#include "Feeds/InstagramManagerDelegate.h"
#include "Modules/PhotosViewerScreen.h"

#include <memory>

class InstagramManager;
class ModuleInstagram;

// The recent photos of an Instagram account in the page's "PhotosViewer",
// filled in as their pictures are downloaded into the module's cache folder.
// The manager is made by the first start and kept, with the photos it
// cached; every start looks the account up again with the module's token.
class MyGenericInstagram : public PhotosViewerScreen, public InstagramManagerDelegate {
public:
    static std::shared_ptr<MyGenericInstagram> make(ModuleInstagram* module);
    ~MyGenericInstagram() override;

    // The module's token and account to the manager, then the look-up.
    void startDataManager() override;
    void dropDataManager() override;

    using iOSPhotosViewerViewDataSource::numberOfImages;
    qint32 numberOfImages() override;
    // The photo's picture from the cache folder, reduced to the viewer's
    // thumbnail size, or a null image while it is not there.
    Image imageAtIndex(qint32 index) override;

    // The id found goes to the module (and so to its settings) and to the
    // manager, which then fetches the recent photos. No account of that name:
    // the ids are cleared and the page says the account was not found.
    void searchUserReceived(InstagramManager* manager, const std::optional<QString>& userID) override;
    // The cached photos stay, under the reason (not signed in, a setting missing).
    void searchUserDidFail(InstagramManager*, const Error& error) override
    {
        refresh();
        refreshWithFailure(error);
    }
    void dataReceived(InstagramManager*) override { refresh(); }
    using iOSPhotosViewerViewDataSource::dataManager;
    void dataManager(InstagramManager*, const Error& error) override { refreshWithFailure(error); }

    ModuleInstagram* module() const;
    InstagramManager* instagramManager() const { return m_instagramManager.get(); }

private:
    MyGenericInstagram() = default;

    std::unique_ptr<InstagramManager> m_instagramManager;
};
