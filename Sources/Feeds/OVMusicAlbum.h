#pragma once

#include "Feeds/OVMusicRecord.h"
#include "Feeds/OVMusicTrack.h"

#include <QList>

// One album of the iTunes feed or one playlist of the SoundCloud feed, with
// its tracks in the order of the source.
class OVMusicAlbum : public OVMusicRecord {
public:
    // The tracks are not read here: the feeds build them (from the playlist's
    // "tracks" or from a second request).
    static OVMusicAlbum initWithSoundCloud(const QVariantMap& object);
    static OVMusicAlbum initWithITunes(const QVariantMap& object);
    static OVMusicAlbum initWithDictionary(const QVariantMap& dictionary);

    // Cover under "artwork"; "tracks" always, empty when there are none.
    QVariantMap dictionary() const;

    QList<OVMusicTrack> tracks() const { return m_tracks; }
    void setTracks(const QList<OVMusicTrack>& tracks) { m_tracks = tracks; }

private:
    QList<OVMusicTrack> m_tracks;
};
