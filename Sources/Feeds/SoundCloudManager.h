#pragma once

#include "Feeds/DelegateReference.h"
#include "Feeds/OVMusicAlbum.h"
#include "Feeds/SoundCloundManagerDelegate.h"
#include "Platform/Error.h"

#include <QObject>
#include <functional>
#include <optional>

// The playlists (with their tracks) and the tracks of one SoundCloud account,
// kept in "SoundCloud.plist" of the cache folder so the screen has them
// before any request. Every request goes through the SoundCloud client,
// which the SoundCloud module configures.
//
// A fetch: the account's user (signed with the client's account), then on a
// later turn of the loop its playlists, then at once its tracks. Each step
// replaces its own list and saves; a failed step keeps its list and the file.
class SoundCloudManager : public QObject {
    Q_OBJECT
public:
    using CompletionHandler = std::function<void(const std::optional<Error>& error)>;

    // Sets the account and the folder, loads the cache, then follows the
    // SoundCloud client's account changes and access failures.
    SoundCloudManager(const QString& accountName, const QString& cachePath, QObject* parent = nullptr);

    void load();
    // Nothing is written without a cache folder; a failed write is logged.
    void save();

    // Asks the SoundCloud client for access of the application. The handler
    // is kept: every later account change of the client calls it again (no
    // error), every access failure with the error.
    void requestClientCredentialsAccess(CompletionHandler handler);
    void accountDidChange();
    void failToRequestAccess(const Error& error);

    void start();
    // Steps 2 and 3 of a fetch, for a user id.
    void playlists(const QString& userID);
    void tracks(const QString& userID);

    int numberOfPlaylists() const { return int(m_playlists.size()); }
    int numberOfTracks() const { return int(m_tracks.size()); }
    // The index must be below the count.
    OVMusicAlbum playlistAtIndex(int index) const { return m_playlists.at(index); }
    OVMusicTrack trackAtIndex(int index) const { return m_tracks.at(index); }
    QList<OVMusicAlbum> playlistList() const { return m_playlists; }
    QList<OVMusicTrack> trackList() const { return m_tracks; }

    SoundCloundManagerDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(SoundCloundManagerDelegate* delegate) { m_delegate.set(delegate); }
    QString accountName() const { return m_accountName; }
    void setAccountName(const QString& accountName) { m_accountName = accountName; }
    QString cachePath() const { return m_cachePath; }
    void setCachePath(const QString& cachePath) { m_cachePath = cachePath; }
    CompletionHandler completionHandler() const { return m_completionHandler; }

private:
    void failed(const Error& error);
    // GETs the encoded path on the SoundCloud endpoint; the handler gets the
    // JSON answer, or the step fails with the reason.
    void request(const QString& encodedPath, bool withClientID, bool signed_,
                 std::function<void(const QVariant& document)> handler);

    DelegateReference<SoundCloundManagerDelegate> m_delegate;
    QString m_accountName;
    QString m_cachePath;
    QList<OVMusicAlbum> m_playlists;
    QList<OVMusicTrack> m_tracks;
    CompletionHandler m_completionHandler;
};
