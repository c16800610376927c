#pragma once

#include "Feeds/iTunesManagerDelegate.h"
#include "Modules/MusicListScreen.h"

#include <memory>
#include <optional>

class ModuleITunes;
class iTunesManager;

// The albums of an iTunes artist in the segment bar, and the first album's
// songs in the list "iTunesList". The rows come from the screen's copy of the
// albums, taken at each finished run: what the manager read from its cache
// makes no row before the first answer. The manager is made by the first
// start and kept.
class MyGenericITunes : public MusicListScreen, public iTunesManagerDelegate {
public:
    static std::shared_ptr<MyGenericITunes> make(ModuleITunes* module);
    ~MyGenericITunes() override;

    // The module's artist to the manager, the first album selected, and a run.
    void startDataManager() override;
    void dropDataManager() override;

    qint64 numberOfSourceItems() override;
    // Always the one key DataManagerItemTitle: the song's title, "" without one.
    QVariantMap itemSourceAtIndex(qint32 index) override;

    // The manager's albums become the screen's copy, then a redraw.
    void dataReceived(iTunesManager* manager) override;
    // The error's description, whatever its code.
    void dataManager(iTunesManager*, const Error& error) override { refreshWithFailure(error, {}); }

    ModuleITunes* module() const;
    iTunesManager* manager() const { return m_manager.get(); }
    // Nothing until the first finished run.
    const std::optional<QList<OVMusicAlbum>>& albums() const { return m_albums; }

protected:
    QList<OVMusicAlbum> segmentAlbums() const override;

private:
    MyGenericITunes();
    // The songs of the first album of the copy; none without a copy.
    QList<OVMusicTrack> firstAlbumSongs() const;

    std::unique_ptr<iTunesManager> m_manager;
    std::optional<QList<OVMusicAlbum>> m_albums;
};
