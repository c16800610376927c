/*
 * Checks the SoundCloud and iTunes music modules, and how four account-based module kinds keep
 * their settings, against services answered by a loopback HTTP server. The fixture's constructor
 * points each outside service's endpoint at that server, and SetUp routes the token, user,
 * playlist, track and lookup answers the modules ask for. Each test makes a module from its
 * settings and waits for its screen's items or list rows to arrive. It then reads the segment bar,
 * the item titles, the cell style and the alert text drawn over the page.
 */
#include "ModuleFixture.h"

#include "App/OrvAppDelegate.h"
#include "Feeds/DataManagerKeys.h"
#include "Feeds/iTunesManager.h"
#include "Lists/iOSListGeneric.h"
#include "Lists/iOSTableCell.h"
#include "Modules/Module500px.h"
#include "Modules/ModuleITunes.h"
#include "Modules/ModuleInstagram.h"
#include "Modules/ModuleSoundCloud.h"
#include "Modules/MyGeneric500px.h"
#include "Modules/MyGenericITunes.h"
#include "Modules/MyGenericSoundCloud.h"
#include "Platform/URLError.h"
#include "WebServices/SoundCloudClient.h"
#include "Widgets/iOSScrollableSegment.h"
#include "support/LocalHttpServer.h"
#include "support/OutsideServicesFixture.h"
#include "support/TestEventLoop.h"

#include <QDir>

namespace {

using Answer = LocalHttpServer::Answer;

// The sentence an error of code -1009 in the URL error domain must show; both tests hand such an
// error straight to the screen and compare against this.
const QString kMusicOffline = "Your Internet connection appears to be offline.";
// Credentials placed in the SoundCloud service settings below; the first test checks that the
// shared client took this ID as the module loaded.
const QString kClientID = "00112233445566778899aabbccddeeff";
const QString kSecret = "ffeeddccbbaa99887766554433221100";

// Tracks with ids 1 to count, each titled with the prefix and its id: soundTracks("Night", 8)
// gives "Night 1" up to "Night 8". A count below one gives an empty list.
QVariantList soundTracks(const QString& prefix, int count)
{
    QVariantList tracks;
    for (int n = 1; n <= count; ++n)
        tracks.append(QVariantMap{{"id", n}, {"title", QStringLiteral("%1 %2").arg(prefix).arg(n)}});
    return tracks;
}

// An album lookup's results: the album entry first, then count songs. songs("First", 12) thus
// holds 13 maps with song n at index n, which is why results[3] below is the third song.
QVariantList songs(const QString& album, int count)
{
    QVariantList results{QVariantMap{{"collectionId", 1}, {"collectionName", album}}};
    for (int n = 1; n <= count; ++n)
        results.append(QVariantMap{{"trackId", n}, {"trackName", QStringLiteral("%1 %2").arg(album).arg(n)}});
    return results;
}

// SoundCloud and iTunes services on loopback: SoundCloud user "ann" (7) has
// three playlists, the last untitled, and "bob" (8) none; iTunes artist 42
// has albums of 12, 9 and 4 songs, the last untitled, and artist "down" fails.
class MusicModules : public ModuleFixture {
protected:
    // Every service's endpoint is the loopback server's URL, read here while the members are
    // built.
    MusicModules()
        : services({{"SoundCloud", QVariantMap{{"Endpoint", server.url().toString()}, {"ClientID", kClientID},
                                               {"ClientSecret", kSecret}}},
                    {"iTunes", QVariantMap{{"LookupEndpoint", server.url().toString()}}},
                    // The photo kinds of the settings test stay on loopback too.
                    {"500px", QVariantMap{{"Endpoint", server.url().toString()}}},
                    {"Instagram", QVariantMap{{"Endpoint", server.url().toString()}}}})
    {
    }

    void SetUp() override
    {
        ModuleFixture::SetUp();
        // Removes any folder under the images path named for the two UUIDs the modules take by
        // default, so a run does not start with files an earlier run left there.
        for (const QString uuid : {"UUID-ModuleSoundCloud_1", "UUID-ModuleITunes_1"})
            QDir(QDir(OrvAppDelegate::imagesPath()).filePath(uuid)).removeRecursively();
        // Every token request gets the same app token; the user lookups give ann the id 7 and bob
        // the id 8, which the playlist and track routes use.
        server.route("POST", "/oauth2/token", Answer::json(QVariantMap{{"access_token", "app-token"}}));
        server.route("GET", "/users/ann.json", Answer::json(QVariantMap{{"id", 7}}));
        server.route("GET", "/users/bob.json", Answer::json(QVariantMap{{"id", 8}}));
        QVariantList morning = soundTracks("Morning", 3);
        morning[1] = QVariantMap{{"id", 2}};
        // ann's playlists: Morning with three tracks, Night with eight, and a third with no title,
        // which the segment bar leaves out.
        server.route("GET", "/users/7/playlists.json",
                     Answer::json(QVariantList{QVariantMap{{"title", "Morning"}, {"tracks", morning}},
                                               QVariantMap{{"title", "Night"}, {"tracks", soundTracks("Night", 8)}},
                                               QVariantMap{{"tracks", soundTracks("Untitled", 1)}}}));
        // ann also has two own tracks; the first test expects her first playlist's tracks instead.
        server.route("GET", "/users/7/tracks.json", Answer::json(soundTracks("Own", 2)));
        // bob has no playlists, so the first test expects his five own tracks.
        server.route("GET", "/users/8/playlists.json", Answer::json(QVariantList()));
        server.route("GET", "/users/8/tracks.json", Answer::json(soundTracks("Bob", 5)));

        // One handler for every lookup, told apart by its query: the albums of artist 42, the
        // songs of albums 101 to 103, and a 503 for anything else, including the artist "down".
        server.route("GET", "/lookup", [](const LocalHttpServer::Request& request) {
            const QString id = request.queryValue("id");
            // Artist 42's albums: an artist wrapper, then albums 101 and 102 with titles and 103
            // without; the bar shows only "First" and "Second".
            if (request.queryValue("entity") == "album" && id == "42")
                return Answer::json(QVariantMap{{"results", QVariantList{
                    QVariantMap{{"wrapperType", "artist"}, {"artistId", 42}},
                    QVariantMap{{"collectionId", 101}, {"collectionName", "First"}},
                    QVariantMap{{"collectionId", 102}, {"collectionName", "Second"}},
                    QVariantMap{{"collectionId", 103}},
                }}});
            if (id == "101") {
                QVariantList results = songs("First", 12);
                // The third song of the first album has no title; the iTunes test reads it as an
                // empty title.
                results[3] = QVariantMap{{"trackId", 3}};
                return Answer::json(QVariantMap{{"results", results}});
            }
            if (id == "102")
                return Answer::json(QVariantMap{{"results", songs("Second", 9)}});
            if (id == "103")
                return Answer::json(QVariantMap{{"results", songs("Third", 4)}});
            // Every other request fails with 503, including id 42 asked without entity=album.
            return Answer::text("down", 503);
        });
    }

    static QStringList titles(MusicListScreen* screen)
    {
        QStringList list;
        for (qint64 i = 0; i < screen->numberOfSourceItems(); ++i)
            list << screen->itemSourceAtIndex(qint32(i)).value(DataManagerItemTitle, "<none>").toString();
        return list;
    }
    // The segment titles of the page's bar, or "<no bar>" when the page has no such control, so a
    // missing bar differs from an empty one.
    QStringList segments(const QString& page) const
    {
        auto* bar = control<iOSScrollableSegment>(page, "ScrollableSegment");
        return bar ? bar->segments() : QStringList{"<no bar>"};
    }

    // Declared before services, whose constructor reads this server's URL; members are built in
    // declaration order, so swapping the two would read a server not yet built.
    LocalHttpServer server;
    OutsideServicesFixture services;
};

TEST_F(MusicModules, SoundCloudPlaylistsOverTheFirstPlaylistsTracks)
{
    auto module = this->module<ModuleSoundCloud>({{"AccountName", "ann"}}, "ModuleSoundCloud");
    ASSERT_TRUE(module);
    // The shared client took its ID from the service settings when the module loaded.
    EXPECT_EQ(SoundCloudClient::shared().clientID(), kClientID);
    MyGenericSoundCloud* screen = module->genericSound();
    const QString page = screen->pageMain();
    // The SoundCloud screen's main page is also the module's page at index 4.
    EXPECT_EQ(page, "UUID-PageSoundCloud_1");
    EXPECT_EQ(module->pageAtIndex(4), page);
    auto* list = control<iOSListGeneric>(page, "SoundCloudList");
    ASSERT_TRUE(list);
    // The rows are drawn once the tracks, the last step, have arrived.
    ASSERT_TRUE(waitUntil([&] { return list->numberOfLines() == 3; }, 10000));

    // ann has three playlists; the untitled third gets no segment.
    EXPECT_EQ(segments(page), QStringList({"Morning", "Night"}));
    // The first playlist's tracks; the second had its title removed in SetUp.
    EXPECT_EQ(titles(screen), QStringList({"Morning 1", "<none>", "Morning 3"}));
    // The second playlist is never listed: past the first one's end there is no row.
    EXPECT_EQ(screen->itemSourceAtIndex(3), QVariantMap());
    EXPECT_EQ(list->cellStyleClass(), "TableCellSoundCloud_1");
    EXPECT_FALSE(preview(page, "soundcloud-playlists.png").isNull());

    // Hands the screen a -1009 error as if its manager had reported it, without any request being
    // made.
    screen->dataManager(screen->manager(), Error{URLError::Domain, -1009, "offline"});
    EXPECT_EQ(alert(page), kMusicOffline);

    // Without playlists, the account's own tracks; the next answer clears the text.
    module->setAccountName("bob");
    // Fetches again for the new name; bob's lookups lead to his five own tracks.
    module->startDataManager();
    ASSERT_TRUE(waitUntil([&] { return screen->numberOfSourceItems() == 5; }, 10000));
    EXPECT_EQ(titles(screen), QStringList({"Bob 1", "Bob 2", "Bob 3", "Bob 4", "Bob 5"}));
    // No playlists, so no segments, and the offline sentence set above is gone.
    EXPECT_EQ(segments(page), QStringList());
    EXPECT_EQ(alert(page), QString());
}

TEST_F(MusicModules, ITunesAlbumsOverTheFirstAlbumsSongs)
{
    auto module = this->module<ModuleITunes>({{"ArtistName", "Band"}, {"iTunesID", "42"}}, "ModuleITunes");
    MyGenericITunes* screen = module->genericSound();
    // Nothing before the first answer, which arrives asynchronously from the server.
    EXPECT_EQ(screen->numberOfSourceItems(), 0);
    // Twelve items: the songs of the first album, 101.
    ASSERT_TRUE(waitUntil([&] { return screen->numberOfSourceItems() == 12; }, 10000));
    EXPECT_EQ(segments(screen->pageMain()), QStringList({"First", "Second"}));
    const QStringList shown = titles(screen);
    EXPECT_EQ(shown.mid(0, 4), QStringList({"First 1", "First 2", "", "First 4"}));
    EXPECT_EQ(shown.last(), "First 12");
    // One past the last song gives a map with an empty title, where SoundCloud's screen gave an
    // empty map.
    EXPECT_EQ(screen->itemSourceAtIndex(12), QVariantMap({{DataManagerItemTitle, ""}}));
    auto* list = control<iOSListGeneric>(screen->pageMain(), "iTunesList");
    ASSERT_TRUE(list);
    // The list draws seven lines while the screen holds twelve items.
    EXPECT_EQ(list->numberOfLines(), 7);
    EXPECT_EQ(list->cellStyleClass(), "TableCellITunes_1");
    EXPECT_FALSE(preview(screen->pageMain(), "itunes-albums.png").isNull());

    // A new screen has no rows before its first answer, though its manager read the cache.
    server.route("GET", "/lookup", Answer::text("down", 503));
    // Setting the module's own settings again gives it a new screen, so the pointer is fetched
    // anew below.
    module->setSettings(module->settings());
    screen = module->genericSound();
    // The new manager still knows the three albums from the earlier fetch, though the server now
    // fails.
    EXPECT_EQ(screen->manager()->numberOfAlbums(), 3);
    EXPECT_EQ(screen->numberOfSourceItems(), 0);
    EXPECT_EQ(screen->itemSourceAtIndex(0), QVariantMap({{DataManagerItemTitle, ""}}));

    // A failure shows its sentence, never its domain and code; no connection is the offline sentence.
    ASSERT_TRUE(waitUntil([&] { return !alert(screen->pageMain()).isEmpty(); }));
    // The 503 from the rerouted lookup is said as a sentence; the streamed text shows the whole
    // alert when it does not match.
    EXPECT_TRUE(alert(screen->pageMain()).startsWith("The server answered 503")) << alert(screen->pageMain()).toStdString();
    EXPECT_FALSE(alert(screen->pageMain()).contains("-1011"));
    // A -1009 error replaces that sentence with the offline one.
    screen->dataManager(screen->manager(), Error{URLError::Domain, -1009, "no network"});
    EXPECT_EQ(alert(screen->pageMain()), kMusicOffline);
}

TEST_F(MusicModules, AccountKindsKeepTheirSettingsThroughSaveAndReopen)
{
    // A module kind and the keys that kind keeps of its own.
    struct Row {
        const char* kind;
        QVariantMap own;
    };
    // 500px keeps its page settings under ViewSettings; the other kinds have account keys only.
    const Row rows[] = {
        {"Module500px", {{"500pxAccountName", "ann"}, {"ViewSettings", QVariantMap{{"ImageName", "Mine.png"}}}}},
        {"ModuleInstagram", {{"AccountName", "cat"}, {"UserID", "4711"}, {"AccessToken", "tok"}}},
        {"ModuleSoundCloud", {{"AccountName", "ann"}, {"AccountToken", "acct"}}},
        {"ModuleITunes", {{"ArtistName", "Band"}, {"iTunesID", "42"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        // Absent keys stay absent; the page's settings are always there.
        const QVariantMap bare = this->module<OneModule>({{"UUID", "UUID-bare"}}, row.kind)->settings();
        for (const QString& key : row.own.keys())
            EXPECT_EQ(bare.contains(key), key == "ViewSettings") << key.toStdString();

        QVariantMap given = row.own;
        // Title and an unknown Extra key are added so the check below covers a shared key and a
        // key no kind reads.
        given.insert("Title", "Kept");
        given.insert("Extra", QVariantMap{{"from", "a newer version"}});
        auto module = this->module<OneModule>(given, row.kind);
        const QVariantMap saved = module->settings();
        // ViewSettings is left out here; the reopened page's ImageName is checked below instead.
        for (const QString& key : given.keys())
            if (key != "ViewSettings")
                EXPECT_EQ(saved.value(key), given.value(key)) << key.toStdString();

        // A fresh project is made current so the module below builds its pages there; the
        // fixture's project is set back at the end of each row.
        OneProject reopened;
        CanvasProject::setProject(&reopened);
        // Built from the saved map, which holds the same UUID as the module it came from.
        auto again = this->module<OneModule>(saved, row.kind);
        EXPECT_EQ(again->settings(), saved);
        if (row.own.contains("ViewSettings"))
            EXPECT_EQ(dynamic_cast<iOSSimpleView*>(reopened.viewWithUUID(again->pageAtIndex(0)))->settings().value("ImageName"),
                      QVariant("Mine.png"));
        CanvasProject::setProject(&project);
    }
}

}
