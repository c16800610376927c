/*
 * Tests the podcasts module against a loopback server that serves an RSS feed of three episodes.
 * Two episodes carry 4096-byte MP3 files sent in 512-byte pieces 15 ms apart, so their downloads
 * advance in steps. The tests check the module's pages, the list rows built from the feed, rows
 * that update while files download, where the files land in the cache, the alerts for bad feed
 * addresses, a new detail page for each load, and settings that survive a reopen in another
 * project.
 */
#include "ModuleFixture.h"

#include "Extensions/DownloadFixtures.h"
#include "Feeds/DataManagerKeys.h"
#include "Feeds/PodcastsManager.h"
#include "Lists/iOSListGeneric.h"
#include "Lists/iOSTableCell.h"
#include "Modules/ModulePodcasts.h"
#include "Modules/MyGenericPodcasts.h"
#include "support/LocalHttpServer.h"
#include "support/TestEventLoop.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

using Answer = LocalHttpServer::Answer;

class PodcastsModule : public ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        // The trailing slash is dropped so that base + "/files/..." makes a well-formed enclosure
        // address.
        const QByteArray base = server.url("/").toString().chopped(1).toUtf8();
        QByteArray items;
        for (int n = 0; n < 3; ++n) {
            const QByteArray id = QByteArray::number(n);
            // Episode n's day of the month is 8 - n, so episode 0 is the newest and episode 2 the
            // oldest.
            items += "<item><title>Episode " + id + "</title><link>http://casts.test/" + id + "</link><pubDate>Sat, 0"
                + QByteArray::number(8 - n) + " Jun 2024 10:00:00 GMT</pubDate>";
            // The oldest episode has no file.
            if (n < 2)
                items += "<enclosure url=\"" + base + "/files/episode" + id + ".mp3\" length=\"4096\" type=\"audio/mpeg\"/>";
            items += "</item>\n";
        }
        server.route("GET", "/feed.xml",
                     Answer::text("<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Casts</title>\n" + items
                                      + "</channel></rss>",
                                  200, "application/rss+xml"));
        // Each file comes in 4096 / 512 = 8 pieces with 15 ms between them, long enough for
        // polling to see partial sizes.
        for (const char* path : {"/files/episode0.mp3", "/files/episode1.mp3"}) {
            Answer file = Answer::text(QByteArray(4096, 'a'), 200, "audio/mpeg");
            file.pieceBytes = 512;
            file.pieceDelayMs = 15;
            server.route("GET", path, file);
        }
    }

    // Returns an empty title while the list or the row does not exist yet, so waits can poll
    // before the feed arrives.
    static QString rowTitle(const iOSListGeneric* list, qint32 row)
    {
        const iOSTableCell* cell = list ? list->cellAtIndex(row) : nullptr;
        return cell ? cell->contentItem().value(DataManagerItemTitle).toString() : QString();
    }
    // Returns an empty map while the list or the row does not exist yet.
    static QVariantMap rowItem(const iOSListGeneric* list, qint32 row)
    {
        const iOSTableCell* cell = list ? list->cellAtIndex(row) : nullptr;
        return cell ? cell->contentItem() : QVariantMap();
    }

    LocalHttpServer server;
};

TEST_F(PodcastsModule, EpisodesShowAndRowsFollowTheDownloads)
{
    auto podcasts = module<ModulePodcasts>({{"Title", "Casts"}, {"PodcastURL", server.url("/feed.xml").toString()}},
                                           "ModulePodcasts");
    ASSERT_TRUE(podcasts);
    // Loading the module creates both the list page and the detail page.
    EXPECT_EQ(pageUUIDs(), QStringList({"UUID-PagePodcasts_1", "UUID-PagePodcastsDetail_1"}));
    EXPECT_EQ(podcasts->pageAtIndex(0), "UUID-PagePodcasts_1");
    EXPECT_EQ(podcasts->pageAtIndex(1), "UUID-PagePodcastsDetail_1");
    EXPECT_EQ(podcasts->numberOfPages(), 1);

    auto* list = control<iOSListGeneric>("UUID-PagePodcasts_1", "ListPodcasts");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->cellStyleClass(), "TableCellPodcasts_1");
    // The rows appear only after the feed has been fetched and parsed.
    ASSERT_TRUE(waitUntil([&] { return rowTitle(list, 2) == "Episode 2"; }));
    EXPECT_EQ(list->numberOfLines(), 3);
    EXPECT_EQ(rowTitle(list, 0), "Episode 0");
    MyGenericPodcasts* screen = podcasts->genericPodcasts();
    EXPECT_EQ(screen->numberOfSourceItems(), 3);
    EXPECT_EQ(screen->itemSourceAtIndex(3), QVariantMap());
    // The parsed feed is saved in the module's cache folder.
    EXPECT_TRUE(QFileInfo::exists(QDir(podcasts->cachePath()).filePath("Podcasts.plist")));

    // Each chunk of a download redraws the rows: the first row shows its size growing.
    PodcastsManager* manager = screen->manager();
    ASSERT_TRUE(manager);
    // Queues both episodes that have files; the third has none.
    manager->addPodcastToList(manager->podcastAtIndex(0));
    manager->addPodcastToList(manager->podcastAtIndex(1));
    QSet<qint64> shownSizes;
    // Each poll records row 0's downloaded size until row 1 reports its file done. Seeing at least
    // three distinct sizes, the full 4096 among them, shows that the row redrew during the
    // download.
    ASSERT_TRUE(waitUntil([&] {
        shownSizes.insert(rowItem(list, 0).value(DataManagerItemSizeDownloaded).toLongLong());
        return rowItem(list, 1).value(DataManagerEnclosureDownloaded).toBool();
    }));
    EXPECT_GE(shownSizes.size(), 3);
    EXPECT_TRUE(shownSizes.contains(4096));
    EXPECT_TRUE(rowItem(list, 0).value(DataManagerEnclosureDownloaded).toBool());
    // The files lie in the cache folder, under the names made from their addresses.
    for (const char* path : {"/files/episode0.mp3", "/files/episode1.mp3"}) {
        // The file name is derived from the enclosure address by enclosureFileName.
        const QString file = PodcastsManager::enclosureFileName(server.url(path).toString());
        EXPECT_TRUE(QFileInfo(QDir(podcasts->cachePath()).filePath(file)).isFile()) << path;
    }

    EXPECT_FALSE(phonePreview(podcasts->pageAtIndex(0), "podcasts-episode-list.png").isNull());
}

TEST_F(PodcastsModule, WithoutAFeedNothingIsFetched)
{
    auto podcasts = module<ModulePodcasts>({}, "ModulePodcasts");
    MyGenericPodcasts* screen = podcasts->genericPodcasts();
    // With no feed address no manager is made, so nothing can be fetched.
    EXPECT_FALSE(screen->manager());
    EXPECT_EQ(screen->numberOfSourceItems(), 0);
    EXPECT_EQ(screen->itemSourceAtIndex(0), QVariantMap());
    EXPECT_EQ(alert(podcasts->pageAtIndex(0)), QString());
    // After the event loop settles, the server must still have received nothing.
    ASSERT_TRUE(settle());
    EXPECT_TRUE(server.requests().isEmpty());
    // Saving must not add an empty PodcastURL key.
    EXPECT_FALSE(podcasts->settings().contains("PodcastURL"));
}

TEST_F(PodcastsModule, FailuresAreDrawnOverTheList)
{
    server.route("GET", "/gone.xml", Answer::text("gone", 404));
    struct Row {
        const char* name;
        QString url;
        QString message;
    };
    // An ftp address is refused before any request; the 404 answer is named in its message; an
    // empty address asks for one.
    const Row rows[] = {
        {"no web address", "ftp://127.0.0.1/feed.xml", "This is not a web address. A web address looks like https://example.com/feed.xml."},
        {"answer that is no feed", server.url("/gone.xml").toString(),
         "This address answers 404. Check the feed's address in the inspector."},
        {"no address yet", "", "Enter the feed's address in the inspector."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto podcasts = module<ModulePodcasts>({{"PodcastURL", row.url}}, "ModulePodcasts");
        const QString page = podcasts->pageAtIndex(0);
        // Skips the loading message shown while the fetch is in progress.
        ASSERT_TRUE(waitUntil([&] { return !alert(page).isEmpty() && alert(page) != "Loading the feed…"; }));
        EXPECT_EQ(alert(page), row.message);
        // Refreshing clears the alert before the next case.
        podcasts->genericPodcasts()->refresh();
        EXPECT_EQ(alert(page), QString());
    }
}

TEST_F(PodcastsModule, EveryLoadMakesANewEpisodePage)
{
    auto podcasts = module<ModulePodcasts>({{"MainPageIdentifier", "PagePodcastsAudio"}}, "ModulePodcasts");
    EXPECT_EQ(podcasts->pageAtIndex(0), "UUID-PagePodcastsAudio_1");
    const QString first = podcasts->pagePodcastsDetails();
    // Reapplying the settings reloads the module, which makes a new detail page.
    podcasts->setSettings(podcasts->settings());
    EXPECT_NE(podcasts->pagePodcastsDetails(), first);
    EXPECT_EQ(podcasts->pageAtIndex(1), podcasts->pagePodcastsDetails());
    // The new detail page's UUID is written back into the settings.
    EXPECT_EQ(podcasts->settings().value("PagePodcastsDetails"), QVariant(podcasts->pagePodcastsDetails()));
    EXPECT_EQ(podcasts->pageAtIndex(2), QString());
}

TEST_F(PodcastsModule, SettingsSurviveSaveAndReopen)
{
    auto podcasts = module<ModulePodcasts>({{"Title", "Casts"}, {"PodcastURL", "http://127.0.0.1:1/feed"}, {"Extra", "kept"}},
                                           "ModulePodcasts");
    QVariantMap page = podcasts->genericPodcasts()->settings();
    page.insert("HeaderTitle", "On air");
    podcasts->genericPodcasts()->setSettings(page);
    const QVariantMap saved = podcasts->settings();
    EXPECT_EQ(saved.value("MainPageIdentifier"), QVariant("PagePodcasts"));
    // Page settings are saved nested under "ViewSettings", and the unknown "Extra" key is kept.
    EXPECT_EQ(saved.value("ViewSettings").toMap().value("HeaderTitle"), QVariant("On air"));
    EXPECT_EQ(saved.value("Extra"), QVariant("kept"));

    // A fresh project shows that the saved settings alone rebuild the page and its header.
    OneProject reopened;
    CanvasProject::setProject(&reopened);
    auto again = module<ModulePodcasts>(saved, "ModulePodcasts");
    EXPECT_EQ(again->podcastURL(), "http://127.0.0.1:1/feed");
    EXPECT_EQ(dynamic_cast<iOSSimpleView*>(reopened.viewWithUUID(again->pageAtIndex(0)))->headerTitle(), "On air");
    EXPECT_EQ(again->settings(), saved);
    // Restores the fixture's project so that teardown works on it.
    CanvasProject::setProject(&project);
}

}
