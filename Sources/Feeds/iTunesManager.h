#pragma once

#include "Feeds/DelegateReference.h"
#include "Feeds/OVMusicAlbum.h"
#include "Feeds/iTunesManagerDelegate.h"

#include <QObject>
#include <QVariantList>

// The albums of one iTunes artist, each with its songs, kept in "iTunes.plist"
// of the cache folder so the screen has them before any request.
//
// A run asks for the artist's albums, then for the songs of one album at a
// time, in the order of the answer, and saves once at its end. A new start
// drops the run in progress: its late answers are ignored.
class iTunesManager : public QObject {
    Q_OBJECT
public:
    // Sets the artist and the folder, then loads the cache.
    iTunesManager(const QString& artistID, const QString& cachePath, QObject* parent = nullptr);

    void load();
    // Nothing is written without a cache folder; a failed write is logged.
    void save();

    void start();

    int numberOfAlbums() const { return int(m_fetchedAlbums.size()); }
    // Nothing outside the list.
    std::optional<OVMusicAlbum> albumAtIndex(int index) const;
    QList<OVMusicAlbum> fetchedAlbums() const { return m_fetchedAlbums; }
    // The entries of the last album lookup, as received.
    QVariantList albums() const { return m_albums; }

    iTunesManagerDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(iTunesManagerDelegate* delegate) { m_delegate.set(delegate); }
    QString artistID() const { return m_artistID; }
    void setArtistID(const QString& artistID) { m_artistID = artistID; }
    QString cachePath() const { return m_cachePath; }
    void setCachePath(const QString& cachePath) { m_cachePath = cachePath; }
    // Kept for the preview screen; the manager does not read it.
    int selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(int index) { m_selectedIndex = index; }

private:
    // Fetches the songs of the entry at the cursor, or ends the run.
    void getNextAlbum(quint64 run);

    DelegateReference<iTunesManagerDelegate> m_delegate;
    QString m_artistID;
    QString m_cachePath;
    QVariantList m_albums;
    QList<OVMusicAlbum> m_fetchedAlbums;
    int m_selectedIndex = 0;
    int m_indexAlbum = 0;
    quint64 m_run = 0;
};
