/*
 * Keeps one SoundCloud account's playlists and tracks, loaded from the cache file at construction
 * and refreshed by a chain of GETs. start() resolves the account name to a user id and posts
 * playlists(id). Its handler replaces the playlists, saves, then calls tracks(id), which replaces
 * the tracks, saves and tells the delegate dataReceived. Any failing step goes through failed() to
 * the delegate's dataManager(this, error). The lists are left as they were. Apart from the chain,
 * two notification observers fire the kept access completion handler.
 */
#include "Feeds/SoundCloudManager.h"

#include "Feeds/FeedCache.h"
#include "Feeds/ServiceRequest.h"
#include "Platform/Log.h"
#include "Platform/MainThread.h"
#include "Platform/NotificationCenter.h"
#include "Platform/OAuth2Client.h"
#include "Platform/OutsideServices.h"
#include "WebServices/SoundCloudClient.h"

#include <QDir>
#include <QPointer>

namespace {
namespace soundcloud {
const QString kCacheFileName = QStringLiteral("SoundCloud.plist");
const QString kPlaylistsKey = QStringLiteral("playlists");
const QString kTracksKey = QStringLiteral("tracks");
} // namespace soundcloud
}

SoundCloudManager::SoundCloudManager(const QString& accountName, const QString& cachePath, QObject* parent)
    : QObject(parent)
    , m_accountName(accountName)
    , m_cachePath(cachePath)
{
    // Loaded before the observers are added, so the lists are filled before any notification can
    // arrive.
    load();
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.addObserver(this, SoundCloudClient::AccountDidChangeNotification,
                       [this](QObject*, const QVariantMap&) { accountDidChange(); });
    center.addObserver(this, SoundCloudClient::DidFailToRequestAccessNotification,
                       [this](QObject*, const QVariantMap& userInfo) {
                           // An access failure without a readable error in userInfo still reaches
                           // the handler, as an OAuth2 error with code 0 and no text.
                           failToRequestAccess(OAuth2Client::errorFromValue(userInfo.value(OAuth2Client::ErrorKey))
                                                   .value_or(Error{OAuth2Client::ErrorDomain, 0, {}}));
                       });
}

void SoundCloudManager::load()
{
    // Cleared first, so a manager without a cache folder starts empty.
    m_playlists.clear();
    m_tracks.clear();
    if (m_cachePath.isEmpty())
        return;
    const QString path = QDir(m_cachePath).filePath(soundcloud::kCacheFileName);
    for (const QVariant& playlist : FeedCache::readItems(path, soundcloud::kPlaylistsKey))
        m_playlists.append(OVMusicAlbum::initWithDictionary(playlist.toMap()));
    for (const QVariant& track : FeedCache::readItems(path, soundcloud::kTracksKey))
        m_tracks.append(OVMusicTrack::initWithDictionary(track.toMap()));
}

void SoundCloudManager::save()
{
    if (m_cachePath.isEmpty())
        return;
    // Both lists are written each time, so each step's save also rewrites the other list from
    // memory.
    QVariantList playlists;
    for (const OVMusicAlbum& playlist : m_playlists)
        playlists.append(playlist.dictionary());
    QVariantList tracks;
    for (const OVMusicTrack& track : m_tracks)
        tracks.append(track.dictionary());
    if (!FeedCache::writeRoot(QDir(m_cachePath).filePath(soundcloud::kCacheFileName), {{soundcloud::kPlaylistsKey, playlists}, {soundcloud::kTracksKey, tracks}}))
        logLine(QStringLiteral("SoundCloud not saved"));
}

void SoundCloudManager::requestClientCredentialsAccess(CompletionHandler handler)
{
    // Replaces any earlier handler; only the latest one is ever called.
    m_completionHandler = std::move(handler);
    SoundCloudClient::shared().requestClientCredentialsAccess();
}

void SoundCloudManager::accountDidChange()
{
    // An empty optional means success; the handler stays set, so every later account change calls
    // it again.
    if (m_completionHandler)
        m_completionHandler(std::nullopt);
}

void SoundCloudManager::failToRequestAccess(const Error& error)
{
    if (m_completionHandler)
        m_completionHandler(error);
}

void SoundCloudManager::failed(const Error& error)
{
    if (SoundCloundManagerDelegate* d = delegate())
        d->dataManager(this, error);
}

void SoundCloudManager::request(const QString& encodedPath, bool withClientID, bool signed_,
                                std::function<void(const QVariant& document)> handler)
{
    SoundCloudClient& client = SoundCloudClient::shared();
    Error whyNot;
    std::optional<QUrl> url = OutsideServices::url(OutsideServices::Setting::SoundCloudEndpoint, encodedPath, &whyNot);
    if (url && withClientID) {
        // setQuery replaces the whole query with client_id alone; the id is percent-encoded first.
        url->setQuery("client_id=" + QString::fromLatin1(QUrl::toPercentEncoding(client.clientID())));
    }
    if (!url) {
        // Posted so the failure reaches the delegate after request() returns, as an answered
        // request would.
        QPointer<SoundCloudManager> self(this);
        MainThread::post([self, whyNot] {
            if (self)
                self->failed(whyNot);
        });
        return;
    }
    // Unsigned requests pass no account even when the client has one.
    const std::optional<SoundCloudClient::Account> account = signed_ ? client.account() : std::nullopt;
    client.get(*url, account, this, [this, handler](const HTTPResponse& response, const std::optional<Error>& error) {
        // A transport error, then an answer that is not JSON, each end the step; the handler sees
        // only a parsed document.
        if (error)
            return failed(*error);
        const std::optional<QVariant> document = response.json();
        if (!document)
            return failed(ServiceRequest::unreadableAnswer());
        handler(*document);
    });
}

void SoundCloudManager::start()
{
    // Escapes the name holds are undone first, so "a b" and "a%20b" name one user.
    const QString name = QUrl::fromPercentEncoding(m_accountName.toUtf8());
    // A name that is empty or only whitespace after unescaping fails as noAccount, reported on a
    // later turn.
    if (name.trimmed().isEmpty()) {
        QPointer<SoundCloudManager> self(this);
        MainThread::post([self] {
            if (self)
                self->failed(ServiceRequest::noAccount());
        });
        return;
    }
    // The unescaped name is escaped again as one path segment, so "a%20b" and "a b" ask for the
    // same user.
    request("/users/" + OutsideServices::pathSegment(name) + ".json", false, true, [this](const QVariant& document) {
        // The id may come back as an integer, a large whole double or a string; anything else, or
        // an answer that is not an object, fails as unreadable.
        const std::optional<QString> userID =
            document.typeId() == QMetaType::QVariantMap ? ServiceRequest::idText(document.toMap().value("id")) : std::nullopt;
        if (!userID)
            return failed(ServiceRequest::unreadableAnswer());
        QPointer<SoundCloudManager> self(this);
        // The id is copied into the posted call, and the playlists step runs only if the manager
        // still lives.
        MainThread::post([self, id = *userID] {
            if (self)
                self->playlists(id);
        });
    });
}

void SoundCloudManager::playlists(const QString& userID)
{
    request("/users/" + OutsideServices::pathSegment(userID) + "/playlists.json", true, false,
            [this, userID](const QVariant& document) {
                // An answer that is not a list fails the step and keeps the old playlists and
                // file.
                if (document.typeId() != QMetaType::QVariantList)
                    return failed(ServiceRequest::unreadableAnswer());
                m_playlists.clear();
                for (const QVariant& element : document.toList()) {
                    const QVariantMap object = element.toMap();
                    OVMusicAlbum playlist = OVMusicAlbum::initWithSoundCloud(object);
                    QList<OVMusicTrack> tracks;
                    // A playlist without a "tracks" list gets an empty track list.
                    for (const QVariant& track : object.value("tracks").toList())
                        tracks.append(OVMusicTrack::initWithSoundCloud(track.toMap()));
                    playlist.setTracks(tracks);
                    m_playlists.append(playlist);
                }
                save();
                // Tracks are fetched only after the playlists were stored and saved.
                tracks(userID);
            });
}

void SoundCloudManager::tracks(const QString& userID)
{
    request("/users/" + OutsideServices::pathSegment(userID) + "/tracks.json", true, false, [this](const QVariant& document) {
        if (document.typeId() != QMetaType::QVariantList)
            return failed(ServiceRequest::unreadableAnswer());
        m_tracks.clear();
        for (const QVariant& element : document.toList())
            m_tracks.append(OVMusicTrack::initWithSoundCloud(element.toMap()));
        save();
        // Only the end of the whole chain tells the delegate that data arrived.
        if (SoundCloundManagerDelegate* d = delegate())
            d->dataReceived(this);
    });
}
