/*
 * Builds albums and playlists from SoundCloud or iTunes JSON through OVMusicRecord::readJSON, and
 * converts them to and from the cache dictionary. In the dictionary, the tracks are nested under
 * "tracks", each as its own track dictionary.
 */
#include "Feeds/OVMusicAlbum.h"

namespace {
namespace musicalbum {
const QString kCoverKey = QStringLiteral("artwork");
const QString kTracks = QStringLiteral("tracks");
} // namespace musicalbum
}

OVMusicAlbum OVMusicAlbum::initWithSoundCloud(const QVariantMap& object)
{
    OVMusicAlbum album;
    // A SoundCloud playlist gets no download or stream address; the null keys leave them absent.
    album.readJSON(object, {"title", nullptr, nullptr, "permalink_url", "artwork_url"});
    return album;
}

OVMusicAlbum OVMusicAlbum::initWithITunes(const QVariantMap& object)
{
    OVMusicAlbum album;
    album.readJSON(object, {"collectionName", nullptr, "previewUrl", "trackViewUrl", "artworkUrl100"});
    return album;
}

OVMusicAlbum OVMusicAlbum::initWithDictionary(const QVariantMap& dictionary)
{
    OVMusicAlbum album;
    album.readDictionary(dictionary, musicalbum::kCoverKey);
    // A missing or non-list "tracks" gives an empty loop, so the album has no tracks.
    for (const QVariant& track : dictionary.value(musicalbum::kTracks).toList())
        album.m_tracks.append(OVMusicTrack::initWithDictionary(track.toMap()));
    return album;
}

QVariantMap OVMusicAlbum::dictionary() const
{
    QVariantMap map = dictionaryFields(musicalbum::kCoverKey);
    QVariantList tracks;
    for (const OVMusicTrack& track : m_tracks)
        tracks.append(track.dictionary());
    map.insert(musicalbum::kTracks, tracks);
    return map;
}
