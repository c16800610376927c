#pragma once

#include "Feeds/SoundCloundManagerDelegate.h"
#include "Modules/MusicListScreen.h"

#include <memory>

class ModuleSoundCloud;
class SoundCloudManager;

// The playlists of a SoundCloud account in the segment bar, and the first
// playlist's tracks in the list "SoundCloudList" (the account's own tracks
// when it has no playlist). The manager is made by the first start and kept,
// with what it cached.
class MyGenericSoundCloud : public MusicListScreen, public SoundCloundManagerDelegate {
public:
    static std::shared_ptr<MyGenericSoundCloud> make(ModuleSoundCloud* module);
    ~MyGenericSoundCloud() override;

    // Asks the SoundCloud client for access, then fetches once the client
    // holds an account. A refused access is said over the page, as a failed
    // fetch is.
    void startDataManager() override;
    // Without an account name the page says where to enter one.
    void refresh() override;
    void dropDataManager() override;

    qint64 numberOfSourceItems() override;
    // The track's title under DataManagerItemTitle (no key without a title);
    // an empty dictionary past the end.
    QVariantMap itemSourceAtIndex(qint32 index) override;

    void dataReceived(SoundCloudManager*) override { refresh(); }
    void dataManager(SoundCloudManager*, const Error& error) override { refreshWithFailure(error); }

    ModuleSoundCloud* module() const;
    SoundCloudManager* manager() const { return m_manager.get(); }

protected:
    QList<OVMusicAlbum> segmentAlbums() const override;

private:
    MyGenericSoundCloud();
    void sayWhenNoAccount();

    std::unique_ptr<SoundCloudManager> m_manager;
};
