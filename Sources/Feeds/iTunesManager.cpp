#include "Feeds/iTunesManager.h"

#include "Feeds/FeedCache.h"
#include "Feeds/ServiceRequest.h"
#include "Platform/Log.h"
#include "Platform/OutsideServices.h"

#include <QDir>

namespace {
namespace itunes {
const QString kCacheFileName = QStringLiteral("iTunes.plist");
const QString kAlbumsKey = QStringLiteral("albums");

// A lookup of the id (one query value, whatever it holds) for the entity.
std::optional<HTTPRequest> lookup(const QString& id, const QString& entity, Error* whyNot)
{
    const std::optional<QUrl> url = OutsideServices::url(OutsideServices::Setting::iTunesLookupEndpoint, "/lookup", whyNot);
    if (!url)
        return std::nullopt;
    HTTPRequest request;
    request.url = *url;
    request.query = {{"id", id}, {"entity", entity}};
    request.stayOnHost = true;
    return request;
}
} // namespace itunes
}

iTunesManager::iTunesManager(const QString& artistID, const QString& cachePath, QObject* parent)
    : QObject(parent)
    , m_artistID(artistID)
    , m_cachePath(cachePath)
{
    load();
}

void iTunesManager::load()
{
    m_fetchedAlbums.clear();
    if (m_cachePath.isEmpty())
        return;
    for (const QVariant& album : FeedCache::readItems(QDir(m_cachePath).filePath(itunes::kCacheFileName), itunes::kAlbumsKey))
        m_fetchedAlbums.append(OVMusicAlbum::initWithDictionary(album.toMap()));
}

void iTunesManager::save()
{
    if (m_cachePath.isEmpty())
        return;
    QVariantList albums;
    for (const OVMusicAlbum& album : m_fetchedAlbums)
        albums.append(album.dictionary());
    if (!FeedCache::writeRoot(QDir(m_cachePath).filePath(itunes::kCacheFileName), {{itunes::kAlbumsKey, albums}}))
        logLine(QStringLiteral("iTunes not saved"));
}

void iTunesManager::start()
{
    const quint64 run = ++m_run;
    Error whyNot = ServiceRequest::noArtist();
    const std::optional<HTTPRequest> request =
        m_artistID.trimmed().isEmpty() ? std::nullopt : itunes::lookup(m_artistID, "album", &whyNot);
    ServiceRequest::send(this, request, whyNot, [this, run](const QVariant& document, const std::optional<Error>& error) {
        if (run != m_run)
            return;
        if (error) {
            if (iTunesManagerDelegate* d = delegate())
                d->dataManager(this, *error);
            return;
        }
        m_albums = document.toMap().value("results").toList();
        m_fetchedAlbums.clear();
        m_indexAlbum = 0;
        getNextAlbum(run);
    });
}

void iTunesManager::getNextAlbum(quint64 run)
{
    // Entries without a collection id (the artist leads every answer) have
    // no songs to ask for.
    std::optional<QString> collectionID;
    while (m_indexAlbum < m_albums.size()
           && !(collectionID = ServiceRequest::idText(m_albums.at(m_indexAlbum).toMap().value("collectionId"))))
        ++m_indexAlbum;
    if (m_indexAlbum >= m_albums.size()) {
        save();
        if (iTunesManagerDelegate* d = delegate())
            d->dataReceived(this);
        return;
    }
    Error whyNot;
    const std::optional<HTTPRequest> request = itunes::lookup(*collectionID, "song", &whyNot);
    ServiceRequest::send(this, request, whyNot, [this, run](const QVariant& document, const std::optional<Error>& error) {
        if (run != m_run)
            return;
        if (!error) {
            OVMusicAlbum album = OVMusicAlbum::initWithITunes(m_albums.at(m_indexAlbum).toMap());
            QList<OVMusicTrack> tracks;
            for (const QVariant& song : document.toMap().value("results").toList())
                if (std::optional<OVMusicTrack> track = OVMusicTrack::initWithITunes(song.toMap()))
                    tracks.append(*track);
            album.setTracks(tracks);
            m_fetchedAlbums.append(album);
        }
        ++m_indexAlbum;
        getNextAlbum(run);
    });
}

std::optional<OVMusicAlbum> iTunesManager::albumAtIndex(int index) const
{
    if (index < 0 || index >= m_fetchedAlbums.size())
        return std::nullopt;
    return m_fetchedAlbums.at(index);
}
