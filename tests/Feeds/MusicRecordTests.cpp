/*
 * Checks the album and track records built from SoundCloud and iTunes JSON and from their
 * dictionary (property list) form. One JSON object holding every key is read by each service and
 * kind to show which keys each reader takes. Further tests cover iTunes tracks without a trackId,
 * null values, how missing or bad dates are handled, a round trip of the dictionary form through
 * an XML property list under a foreign locale, and ordering newest first.
 */
#include "Feeds/OVMusicAlbum.h"
#include "Feeds/OVMusicTrack.h"
#include "Platform/PropertyList.h"

#include <QJsonDocument>
#include <QLocale>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

// A JSON object as the services' reader gives it (numbers stay integers).
QVariantMap recordJson(const char* text)
{
    // Text that does not parse gives a null document, and so an empty map.
    return QJsonDocument::fromJson(text).toVariant().toMap();
}

// Every field a service fills, one distinct value per key.
const char* kAllKeys = R"({"id": 7, "trackId": 70, "created_at": "2015-03-01T10:20:30Z",
    "title": "t", "collectionName": "cn", "trackName": "tn",
    "download_url": "d", "stream_url": "s", "previewUrl": "p",
    "permalink_url": "pl", "trackViewUrl": "tv",
    "artwork_url": "a", "artworkUrl100": "a100"})";

struct Fields {
    QString title, download, stream, trackView, cover;
};

// Fields shared by every reader (identifier, date) are fixed here. Only the per-reader fields come
// from expected, and SCOPED_TRACE labels any failure with the reader's name.
void expectFields(const OVMusicRecord& record, const Fields& expected, const char* what)
{
    SCOPED_TRACE(what);
    EXPECT_EQ(record.identifier(), QVariant(qlonglong(7)));
    EXPECT_EQ(record.title(), expected.title);
    EXPECT_EQ(record.downloadURL(), expected.download);
    EXPECT_EQ(record.streamURL(), expected.stream);
    EXPECT_EQ(record.trackViewURL(), expected.trackView);
    EXPECT_EQ(record.coverURL(), expected.cover);
    EXPECT_EQ(record.creationDate(), QDateTime(QDate(2015, 3, 1), QTime(10, 20, 30), QTimeZone::utc()));
}

}

TEST(MusicRecords, EachServiceAndKindReadsItsOwnKeys)
{
    const QVariantMap object = recordJson(kAllKeys);
    // Field order is title, download, stream, track view, cover. A SoundCloud album takes
    // permalink_url as its view URL and has no download or stream. iTunes readers take previewUrl
    // as stream, trackViewUrl, artworkUrl100 and collectionName or trackName as title.
    expectFields(OVMusicAlbum::initWithSoundCloud(object), {"t", "", "", "pl", "a"}, "SoundCloud playlist");
    expectFields(OVMusicTrack::initWithSoundCloud(object), {"t", "d", "s", "", "a"}, "SoundCloud track");
    expectFields(OVMusicAlbum::initWithITunes(object), {"cn", "", "p", "tv", "a100"}, "iTunes album");
    // The iTunes track reader returns an optional, because a track can be refused.
    const std::optional<OVMusicTrack> song = OVMusicTrack::initWithITunes(object);
    ASSERT_TRUE(song);
    expectFields(*song, {"tn", "", "p", "tv", "a100"}, "iTunes track");
    EXPECT_EQ(song->trackID(), QVariant(qlonglong(70)));
    EXPECT_FALSE(song->playing());
    EXPECT_FALSE(song->loading());
    // Only the JSON fields: a read never fills an album's tracks.
    EXPECT_TRUE(OVMusicAlbum::initWithSoundCloud(object).tracks().isEmpty());
}

TEST(MusicRecords, ATrackNeedsATrackIDAndNullsCountAsAbsent)
{
    const QVariantMap artist = recordJson(R"({"wrapperType": "artist", "artistName": "A", "trackId": null})");
    // A null trackId and a missing one both give no track, while an album read from the same
    // object is still built.
    EXPECT_FALSE(OVMusicTrack::initWithITunes(artist));
    EXPECT_FALSE(OVMusicTrack::initWithITunes(recordJson(R"({"collectionName": "c"})")));
    EXPECT_EQ(OVMusicAlbum::initWithITunes(recordJson(R"({"collectionName": "c"})")).title(), "c");

    // A null is no value: the dictionary leaves the key out and stays a
    // property list that can be written.
    const OVMusicTrack track = OVMusicTrack::initWithSoundCloud(recordJson(R"({"id": null, "title": null, "stream_url": "s"})"));
    const QVariantMap dictionary = track.dictionary();
    EXPECT_FALSE(dictionary.contains("Identifier"));
    EXPECT_FALSE(dictionary.contains("Title"));
    EXPECT_EQ(dictionary.value("stream_url"), "s");
}

TEST(MusicRecords, DatesFromJSONFallBackToNowButNotFromTheDictionary)
{
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    // A missing, an unreadable and a null created_at each give a date between one second before
    // the loop and the moment of the check.
    for (const char* text : {R"({})", R"({"created_at": "yesterday-ish"})", R"({"created_at": null})"}) {
        const OVMusicTrack track = OVMusicTrack::initWithSoundCloud(recordJson(text));
        EXPECT_GE(track.creationDate(), before) << text;
        EXPECT_LE(track.creationDate(), QDateTime::currentDateTime()) << text;
    }
    // From the dictionary an unreadable date stays invalid rather than becoming now, and an
    // invalid date is not written back.
    EXPECT_FALSE(OVMusicTrack::initWithDictionary({{"CreateDate", "yesterday-ish"}}).creationDate().isValid());
    const OVMusicAlbum undated = OVMusicAlbum::initWithDictionary({});
    EXPECT_FALSE(undated.creationDate().isValid());
    EXPECT_FALSE(undated.dictionary().contains("CreateDate"));
}

TEST(MusicRecords, DictionaryFormRoundTripsWithTheCoverUnderEachKindsKey)
{
    // The user's locale must not change the written date (other digits or
    // calendars would not read back).
    const QLocale previous;
    // A locale with other digits is set while the dictionary is written, and restored right after,
    // to prove the date text does not depend on it.
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));

    OVMusicTrack track = OVMusicTrack::initWithSoundCloud(recordJson(R"({"id": "abc", "title": "Song",
        "download_url": "d", "stream_url": "s", "artwork_url": "a", "created_at": "2015-03-01T10:20:30Z"})"));
    // A track view URL is set by hand on a SoundCloud track so that its round trip can be checked.
    track.setTrackViewURL(QString("tv"));
    // 12345678901 does not fit in 32 bits. The test checks that it comes back as qlonglong after
    // the property-list trip.
    OVMusicAlbum album = OVMusicAlbum::initWithSoundCloud(recordJson(R"({"id": 12345678901, "title": "List",
        "permalink_url": "pl", "artwork_url": "cover", "created_at": "2016-01-02T03:04:05Z"})"));
    album.setTracks({track, OVMusicTrack::initWithDictionary({{"Title", "Bare"}})});

    const QVariantMap dictionary = album.dictionary();
    QLocale::setDefault(previous);
    // An album writes its cover under "artwork" and a track under "artwork_url", and neither
    // writes the other key.
    EXPECT_EQ(dictionary.value("artwork"), "cover");
    EXPECT_FALSE(dictionary.contains("artwork_url"));
    EXPECT_EQ(dictionary.value("Identifier"), QVariant(qlonglong(12345678901)));
    EXPECT_EQ(dictionary.value("CreateDate"),
              OVMusicRecord::dateText(QDateTime(QDate(2016, 1, 2), QTime(3, 4, 5), QTimeZone::utc())));
    EXPECT_EQ(dictionary.value("CreateDate").toString().size(), 19);
    const QVariantMap first = dictionary.value("tracks").toList().value(0).toMap();
    EXPECT_EQ(first.value("artwork_url"), "a");
    EXPECT_FALSE(first.contains("artwork"));
    // A SoundCloud track has no trackID, so no trackId key is written.
    EXPECT_FALSE(first.contains("trackId"));

    // Through a written and read property list, as the caches do.
    const QVariant reread = PropertyList::fromData(PropertyList::toXml(QVariantMap{{"album", dictionary}})).value_or(QVariant()).toMap().value("album");
    const OVMusicAlbum back = OVMusicAlbum::initWithDictionary(reread.toMap());
    EXPECT_EQ(back.dictionary(), dictionary);
    EXPECT_EQ(back.identifier(), QVariant(qlonglong(12345678901)));
    EXPECT_EQ(back.coverURL(), "cover");
    EXPECT_EQ(back.creationDate(), album.creationDate());
    ASSERT_EQ(back.tracks().size(), 2);
    // The string id "abc" comes back as a string, not as a number.
    EXPECT_EQ(back.tracks()[0].identifier(), "abc");
    EXPECT_EQ(back.tracks()[0].coverURL(), "a");
    EXPECT_EQ(back.tracks()[0].trackViewURL(), "tv");
    EXPECT_EQ(back.tracks()[1].title(), "Bare");
    EXPECT_FALSE(back.tracks()[0].trackID().isValid());

    // The other kind's cover key is not read; no "tracks" is an empty list.
    EXPECT_EQ(OVMusicAlbum::initWithDictionary({{"artwork_url", "x"}}).coverURL(), "");
    EXPECT_EQ(OVMusicTrack::initWithDictionary({{"artwork", "x"}}).coverURL(), "");
    EXPECT_EQ(OVMusicAlbum::initWithDictionary({}).dictionary().value("tracks"), QVariantList());
}

TEST(MusicRecords, CompareOrdersNewestFirst)
{
    OVMusicTrack older, newer, undated;
    older.setCreationDate(QDateTime(QDate(2015, 1, 1), QTime(0, 0), QTimeZone::utc()));
    newer.setCreationDate(QDateTime(QDate(2016, 1, 1), QTime(0, 0), QTimeZone::utc()));
    // compare gives -1 when the receiver is newer, 1 when it is older and 0 for the same date.
    EXPECT_EQ(newer.compare(older), -1);
    EXPECT_EQ(older.compare(newer), 1);
    EXPECT_EQ(older.compare(older), 0);
    // Against an undated record the result is 0, so undated records keep their place in a sort.
    EXPECT_EQ(older.compare(undated), 0);
}
