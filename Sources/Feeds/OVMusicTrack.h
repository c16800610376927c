#pragma once

#include "Feeds/OVMusicRecord.h"

#include <optional>

// One track of the SoundCloud or iTunes feed.
class OVMusicTrack : public OVMusicRecord {
public:
    static OVMusicTrack initWithSoundCloud(const QVariantMap& object);
    // Nothing when the object has no "trackId" (the album or artist entries
    // of a lookup answer).
    static std::optional<OVMusicTrack> initWithITunes(const QVariantMap& object);
    static OVMusicTrack initWithDictionary(const QVariantMap& dictionary);

    // Cover under "artwork_url"; trackID and the two flags are not kept.
    QVariantMap dictionary() const;

    QVariant trackID() const { return m_trackID; }
    void setTrackID(const QVariant& trackID) { m_trackID = trackID; }
    bool playing() const { return m_playing; }
    void setPlaying(bool playing) { m_playing = playing; }
    bool loading() const { return m_loading; }
    void setLoading(bool loading) { m_loading = loading; }

private:
    QVariant m_trackID;
    bool m_playing = false;
    bool m_loading = false;
};
