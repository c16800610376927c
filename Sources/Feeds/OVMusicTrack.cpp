/*
 * Builds tracks from SoundCloud or iTunes JSON, and from the cache dictionary, through
 * OVMusicRecord. The cover is kept under "artwork_url" in the cache form.
 */
#include "Feeds/OVMusicTrack.h"

namespace {
const QString kCoverKey = QStringLiteral("artwork_url");
}

OVMusicTrack OVMusicTrack::initWithSoundCloud(const QVariantMap& object)
{
    OVMusicTrack track;
    track.readJSON(object, {"title", "download_url", "stream_url", nullptr, "artwork_url"});
    return track;
}

std::optional<OVMusicTrack> OVMusicTrack::initWithITunes(const QVariantMap& object)
{
    // A lookup answer mixes tracks with other entries. Only objects with a non-null "trackId"
    // become tracks.
    const QVariant trackID = present(object, "trackId");
    if (!trackID.isValid())
        return std::nullopt;
    OVMusicTrack track;
    // trackID lives only in memory; dictionary() does not write it.
    track.m_trackID = trackID;
    track.readJSON(object, {"trackName", nullptr, "previewUrl", "trackViewUrl", "artworkUrl100"});
    return track;
}

OVMusicTrack OVMusicTrack::initWithDictionary(const QVariantMap& dictionary)
{
    OVMusicTrack track;
    track.readDictionary(dictionary, kCoverKey);
    return track;
}

QVariantMap OVMusicTrack::dictionary() const
{
    return dictionaryFields(kCoverKey);
}
