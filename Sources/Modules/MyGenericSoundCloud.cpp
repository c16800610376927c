#include "Modules/MyGenericSoundCloud.h"

#include "Feeds/DataManagerKeys.h"
#include "Feeds/SoundCloudManager.h"
#include "Modules/ModuleSoundCloud.h"
#include "Platform/Localized.h"
#include "WebServices/SoundCloudClient.h"

MyGenericSoundCloud::MyGenericSoundCloud()
    : MusicListScreen(QStringLiteral("SoundCloudList"))
{
}

std::shared_ptr<MyGenericSoundCloud> MyGenericSoundCloud::make(ModuleSoundCloud* module)
{
    std::shared_ptr<MyGenericSoundCloud> screen(new MyGenericSoundCloud);
    screen->initWithModule(module);
    return screen;
}

// The manager goes first: its answers die with it.
MyGenericSoundCloud::~MyGenericSoundCloud() = default;

ModuleSoundCloud* MyGenericSoundCloud::module() const
{
    return static_cast<ModuleSoundCloud*>(musicModule());
}

void MyGenericSoundCloud::startDataManager()
{
    const QString account = module() ? module()->accountName() : QString();
    sayWhenNoAccount();
    if (!m_manager) {
        m_manager = std::make_unique<SoundCloudManager>(account, cachePath());
        m_manager->setDelegate(this);
    } else {
        m_manager->setAccountName(account);
    }
    // The manager keeps the handler and dies with the screen.
    SoundCloudManager* manager = m_manager.get();
    manager->requestClientCredentialsAccess([this, manager](const std::optional<Error>& error) {
        if (error) {
            // No key of the service, or no answer: the page says which, once
            // there is an account to show (its want comes first).
            if (module() && !module()->accountName().isEmpty())
                refreshWithFailure(*error);
            return;
        }
        if (SoundCloudClient::shared().account())
            manager->start();
    });
}

void MyGenericSoundCloud::refresh()
{
    MusicListScreen::refresh();
    sayWhenNoAccount();
}

void MyGenericSoundCloud::sayWhenNoAccount()
{
    QPointer<ModuleSoundCloud> soundCloud = module();
    refreshWithMissingLater(soundCloud, [soundCloud] {
        return soundCloud && soundCloud->accountName().isEmpty() ? Localized("ModuleNeedsSoundCloudAccount") : QString();
    });
}

void MyGenericSoundCloud::dropDataManager()
{
    m_manager.reset();
}

QList<OVMusicAlbum> MyGenericSoundCloud::segmentAlbums() const
{
    return m_manager ? m_manager->playlistList() : QList<OVMusicAlbum>();
}

qint64 MyGenericSoundCloud::numberOfSourceItems()
{
    if (!m_manager)
        return 0;
    if (m_manager->numberOfPlaylists() > 0)
        return m_manager->playlistAtIndex(0).tracks().size();
    return m_manager->numberOfTracks();
}

QVariantMap MyGenericSoundCloud::itemSourceAtIndex(qint32 index)
{
    if (!m_manager || index < 0)
        return {};
    // Past the end of either list there is no row: the list may ask for more
    // rows than a short playlist holds.
    std::optional<OVMusicTrack> track;
    if (m_manager->numberOfPlaylists() > 0) {
        const QList<OVMusicTrack> tracks = m_manager->playlistAtIndex(0).tracks();
        if (index < tracks.size())
            track = tracks.at(index);
    } else if (index < m_manager->numberOfTracks()) {
        track = m_manager->trackAtIndex(index);
    }
    QVariantMap item;
    if (track && !track->title().isEmpty())
        item.insert(DataManagerItemTitle, track->title());
    return item;
}
