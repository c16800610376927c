/*
 * Feeds an iTunes artist's screen from a manager made on the first start and reused after. The
 * segment bar reads the manager's albums directly, while the list rows read a copy taken in
 * dataReceived. Row count and titles come from the first album's tracks in that copy, and stay
 * zero or empty while there is no manager or it holds no album. Dropping the manager empties the
 * segment bar but keeps the copy.
 */
#include "Modules/MyGenericITunes.h"

#include "Feeds/DataManagerKeys.h"
#include "Feeds/iTunesManager.h"
#include "Modules/ModuleITunes.h"

// The page template's one list, which the screen both feeds and redraws.
MyGenericITunes::MyGenericITunes()
    : MusicListScreen(QStringLiteral("iTunesList"))
{
}

std::shared_ptr<MyGenericITunes> MyGenericITunes::make(ModuleITunes* module)
{
    std::shared_ptr<MyGenericITunes> screen(new MyGenericITunes);
    screen->initWithModule(module);
    return screen;
}

// The manager goes first: its answers die with it.
MyGenericITunes::~MyGenericITunes() = default;

ModuleITunes* MyGenericITunes::module() const
{
    return static_cast<ModuleITunes*>(musicModule());
}

void MyGenericITunes::startDataManager()
{
    const QString artist = module() ? module()->iTunesID() : QString();
    // Later starts only change the artist, so the manager and what it holds are kept.
    if (!m_manager) {
        m_manager = std::make_unique<iTunesManager>(artist, cachePath());
        m_manager->setDelegate(this);
    } else {
        m_manager->setArtistID(artist);
    }
    m_manager->setSelectedIndex(0);
    m_manager->start();
}

void MyGenericITunes::dropDataManager()
{
    m_manager.reset();
}

void MyGenericITunes::dataReceived(iTunesManager*)
{
    if (m_manager)
        m_albums = m_manager->fetchedAlbums();
    refresh();
}

QList<OVMusicAlbum> MyGenericITunes::segmentAlbums() const
{
    return m_manager ? m_manager->fetchedAlbums() : QList<OVMusicAlbum>();
}

QList<OVMusicTrack> MyGenericITunes::firstAlbumSongs() const
{
    return m_albums && !m_albums->isEmpty() ? m_albums->first().tracks() : QList<OVMusicTrack>();
}

qint64 MyGenericITunes::numberOfSourceItems()
{
    // The manager's album count gates the rows, so a leftover copy shows nothing after the manager
    // is dropped or empties.
    if (!m_manager || m_manager->numberOfAlbums() < 1)
        return 0;
    return firstAlbumSongs().size();
}

QVariantMap MyGenericITunes::itemSourceAtIndex(qint32 index)
{
    QString title;
    if (m_manager && m_manager->numberOfAlbums() > 0) {
        const QList<OVMusicTrack> songs = firstAlbumSongs();
        // An index outside the first album's songs gives an empty title rather than reading past
        // the list.
        if (index >= 0 && index < songs.size())
            title = songs.at(index).title();
    }
    // A null title becomes an empty string, so the value is never a null QString.
    return {{DataManagerItemTitle, title.isNull() ? QString("") : title}};
}
