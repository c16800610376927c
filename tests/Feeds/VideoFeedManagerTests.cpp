/*
 * Tests the YouTube, Vimeo and Dailymotion feed managers against a local HTTP server. VideoFixture
 * points each manager's static base URL at the server in SetUp and clears it in TearDown. Helpers
 * build Atom documents for YouTube and RSS 2.0 documents for the others. Each test starts a
 * manager through startAndWait with a RecordingDelegate, then checks the requests the server saw,
 * the items returned by itemSourceAtIndex and the plist cache written in the temporary folder. The
 * cases cover the move from the user feed to the channel feed, silence once a manager is gone,
 * each service's handling of duplicate links, account-name encoding, and cache filtering by
 * Source.
 */
#include "Feeds/DailyMotionManager.h"
#include "Feeds/FeedCache.h"
#include "Feeds/RSSParser.h"
#include "Feeds/ServiceRequest.h"
#include "Feeds/VimeoManager.h"
#include "Feeds/YouTubeManager.h"
#include "FeedTestSupport.h"
#include "Platform/Log.h"
#include "support/LocalHttpServer.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Answer = LocalHttpServer::Answer;
using Request = LocalHttpServer::Request;

QByteArray youTubeEntry(const QByteArray& id, const QByteArray& link, const QByteArray& published,
                        const QByteArray& extra = {})
{
    // The id is used three ways: as "yt:video:" + id in the id element, as the videoId, and in the
    // title "Video " + id. The updated date is the same for every entry, so expected dates come
    // from published.
    return "<entry><id>yt:video:" + id + "</id><yt:videoId>" + id + "</yt:videoId><title>Video " + id
        + "</title><link rel=\"alternate\" href=\"" + link + "\"/><published>" + published
        + "</published><updated>2030-01-01T00:00:00+00:00</updated>" + extra + "</entry>\n";
}

QByteArray youTubeFeed(const QByteArray& entries)
{
    // Declares the yt and media namespaces that the entries' prefixed elements need.
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<feed xmlns:yt="http://www.youtube.com/xml/schemas/2015" xmlns:media="http://search.yahoo.com/mrss/" xmlns="http://www.w3.org/2005/Atom">
<title>Uploads</title>
)" + entries + "</feed>";
}

QByteArray rssItem(const QByteArray& title, const QByteArray& link, const QByteArray& date, const QByteArray& extra)
{
    // The description is "About " + title, which the Vimeo and Dailymotion expectations rely on.
    return "<item><title>" + title + "</title><link>" + link + "</link><description>About " + title
        + "</description><pubDate>" + date + "</pubDate>" + extra + "</item>\n";
}

QByteArray rssFeed(const QByteArray& items)
{
    return "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Videos</title>\n" + items + "</channel></rss>";
}

struct VideoFixture : testing::Test {
    QTemporaryDir dir;
    LocalHttpServer server;
    RecordingDelegate delegate;

    void SetUp() override
    {
        // The base URLs are static and shared by every instance, so TearDown clears them so that
        // later tests do not use this closed server.
        YouTubeManager::setBaseURL(server.url("/"));
        VimeoManager::setBaseURL(server.url("/"));
        DailyMotionManager::setBaseURL(server.url("/"));
    }
    void TearDown() override
    {
        YouTubeManager::setBaseURL({});
        VimeoManager::setBaseURL({});
        DailyMotionManager::setBaseURL({});
    }

    // Answers the YouTube user and channel requests, by the query's name.
    void routeYouTube(const Answer& user, const Answer& channel)
    {
        server.route("GET", "/feeds/videos.xml", [user, channel](const Request& request) {
            // One route serves both feeds: a request without a "user" query value gets the channel
            // answer.
            return request.queryValue("user").isNull() ? channel : user;
        });
    }
};

TEST_F(VideoFixture, YouTubeUserFeedGivesFreshVideoItems)
{
    routeYouTube(Answer::text(youTubeFeed(
                     youTubeEntry("AAA", "http://v.test/AAA", "2024-06-01T10:00:00+00:00",
                                  R"(<media:group><media:thumbnail url="http://v.test/AAA-1.jpg" width="480"/>
<media:thumbnail url="http://v.test/AAA-2.jpg"/></media:group><yt:statistics viewCount="12"/>)")
                     + youTubeEntry("BBB", "http://v.test/BBB", "2024-06-02T10:00:00+00:00",
                                    "<summary>Said</summary>"))),
                 Answer::text("no", 500));
    // The account holds a space; the request's user value must decode back to it.
    YouTubeManager manager("some one", dir.path());
    startAndWait(manager, delegate);

    // Only one request: the user feed succeeded, so the channel feed (answering 500) was never
    // asked.
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests().first().queryValue("user"), "some one");
    EXPECT_EQ(delegate.received, 1);
    ASSERT_EQ(manager.numberOfItemsInDataManager(), 2);

    // Index 1 is AAA because BBB, published on June 2, is newer and comes first.
    const QVariantMap first = *manager.itemSourceAtIndex(1);
    // The first thumbnail is chosen, viewCount 12 becomes "12 views", and the UUID is the entry's
    // full id.
    EXPECT_EQ(first, (QVariantMap{{DataManagerItemPubDate, utc(2024, 6, 1, 10)},
                                  {DataManagerItemYTVideoID, "AAA"},
                                  {DataManagerItemUUID, "yt:video:AAA"},
                                  {DataManagerItemTitle, "Video AAA"},
                                  {DataManagerItemStatistics, "12 views"},
                                  {DataManagerItemLink, "http://v.test/AAA"},
                                  {DataManagerItemImage, "http://v.test/AAA-1.jpg"},
                                  {"Source", "YouTube"}}));
    const QVariantMap newest = *manager.itemSourceAtIndex(0);
    EXPECT_EQ(newest.value(DataManagerItemDescription), "Said");
    // BBB has no thumbnail, so it has no image key; its summary becomes the description.
    EXPECT_FALSE(newest.contains(DataManagerItemImage));
    // The cache file holds the same maps in the same order.
    EXPECT_EQ(FeedCache::readItems(dir.filePath("YouTube.plist")), (QVariantList{newest, first}));
}

TEST_F(VideoFixture, YouTubeTriesTheChannelFeedAfterTheUserFeed)
{
    const Answer channelFeed = Answer::text(youTubeFeed(youTubeEntry("CCC", "http://v.test/CCC", "2024-06-01T10:00:00Z")));
    struct Row {
        const char* name;
        Answer user;
        Answer channel;
        int received;
        QString errorDomain; // empty: no failure
        int errorCode;
    };
    const Row rows[] = {
        {"user unknown, channel found", Answer::text("no such user", 404), channelFeed, 1, {}, 0},
        // An unreadable user answer is no feed either: the channel is still tried.
        {"user answer not a feed", Answer::text("<html>"), channelFeed, 1, {}, 0},
        {"both fail: the channel's error", Answer::text("no", 404), Answer::text("down", 503), 0, "HTTP", 503},
        {"channel answer not a feed", Answer::text("no", 404), Answer::text("<html>"), 0, "RSSParser", -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        server.clearRequests();
        routeYouTube(row.user, row.channel);
        RecordingDelegate recorder;
        YouTubeManager manager("UCxyz", dir.path());
        // Reset drops any item loaded from the cache file that an earlier row wrote in the same
        // folder.
        manager.reset();
        startAndWait(manager, recorder);

        const QList<Request> requests = server.requests();
        // Every row makes both requests, the user query first and then channel_id, because the
        // user answer never gives a feed.
        ASSERT_EQ(requests.size(), 2);
        EXPECT_EQ(requests.at(0).rawQuery, "user=UCxyz");
        EXPECT_EQ(requests.at(1).rawQuery, "channel_id=UCxyz");
        EXPECT_EQ(recorder.received, row.received);
        if (row.errorDomain.isEmpty()) {
            EXPECT_TRUE(recorder.errors.isEmpty());
            ASSERT_EQ(manager.numberOfItemsInDataManager(), 1);
            EXPECT_EQ(manager.itemSourceAtIndex(0)->value(DataManagerItemYTVideoID), "CCC");
        } else {
            ASSERT_EQ(recorder.errors.size(), 1);
            EXPECT_EQ(recorder.errors.first().domain, row.errorDomain);
            // A negative code means only the domain is checked, as in the unreadable channel row.
            if (row.errorCode >= 0)
                EXPECT_EQ(recorder.errors.first().code, row.errorCode);
            EXPECT_EQ(manager.numberOfItemsInDataManager(), 0);
        }
    }
}

TEST_F(VideoFixture, AManagerGoneBeforeItsAnswerTellsNothing)
{
    // The default answer for the channel is never used, because the user feed succeeds.
    routeYouTube(Answer::text(youTubeFeed(youTubeEntry("AAA", "http://v.test/AAA", "2024-06-01T10:00:00Z"))), {});
    YouTubeManager manager("u", dir.path());
    startAndWait(manager, delegate);
    ASSERT_EQ(delegate.received, 1);

    // The answer comes after the manager is gone.
    Answer slow = Answer::text(youTubeFeed(youTubeEntry("AAA", "http://v.test/AAA", "2024-06-01T10:00:00Z")));
    // The answer is held back 100 ms so that the manager can be destroyed first.
    slow.delayMs = 100;
    routeYouTube(slow, slow);
    RecordingDelegate orphan;
    {
        auto gone = std::make_unique<YouTubeManager>("u", dir.path());
        gone->setDelegate(&orphan);
        gone->start();
        // Two requests: one from the first run and one from this manager, which then goes out of
        // scope before its answer comes.
        ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 2; }));
    }
    ASSERT_TRUE(settle());
    // No callback of any kind reaches the orphaned delegate.
    EXPECT_EQ(orphan.calls(), 0);
}

// Two entries share a link; each service has its own rule for the second.
TEST_F(VideoFixture, DuplicateLinksFollowEachServicesRule)
{
    const QByteArray thumbnailA = R"(<media:thumbnail url="http://v.test/a.jpg"/>)";
    const QByteArray thumbnailB = R"(<media:thumbnail url="http://v.test/b.jpg"/>)";
    server.route("GET", "/feeds/videos.xml",
                 Answer::text(youTubeFeed(
                     youTubeEntry("one", "http://v.test/same", "2024-06-01T10:00:00Z", thumbnailA)
                     + youTubeEntry("two", "http://v.test/same", "2024-06-02T10:00:00Z", thumbnailB))));
    // One RSS document serves both Vimeo and Dailymotion; the two items differ in image and dm:id.
    const QByteArray twoItems = rssFeed(
        rssItem("One", "http://v.test/same", "Sat, 01 Jun 2024 10:00:00 GMT", thumbnailA + "<dm:id>x1</dm:id>")
        + rssItem("Two", "http://v.test/same", "Sun, 02 Jun 2024 10:00:00 GMT", thumbnailB + "<dm:id>x2</dm:id>"));
    // Vimeo's path is "/<account>/videos/rss" and Dailymotion's is "/rss/user/<account>/1".
    server.route("GET", "/acct/videos/rss", Answer::text(twoItems));
    server.route("GET", "/rss/user/acct/1", Answer::text(twoItems));

    struct Row {
        const char* name;
        std::function<std::unique_ptr<VideoFeedManager>()> make;
        const char* title;
        const char* image;
        QVariant dmid;
    };
    // YouTube keeps the first entry whole; Vimeo keeps the first title and date but takes the
    // second's image and id; Dailymotion keeps the first image and takes only the second's id.
    const Row rows[] = {
        {"YouTube keeps the first", [&] { return std::make_unique<YouTubeManager>("acct", dir.path()); }, "Video one",
         "http://v.test/a.jpg", {}},
        {"Vimeo takes the image and id", [&] { return std::make_unique<VimeoManager>("acct", dir.path()); }, "One",
         "http://v.test/b.jpg", "x2"},
        {"Dailymotion takes the id", [&] { return std::make_unique<DailyMotionManager>("acct", dir.path()); }, "One",
         "http://v.test/a.jpg", "x2"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Held as the VideoFeedManager base, so one loop covers all three services.
        const auto manager = row.make();
        RecordingDelegate recorder;
        startAndWait(*manager, recorder);
        ASSERT_EQ(recorder.received, 1);
        ASSERT_EQ(manager->numberOfItemsInDataManager(), 1);
        const QVariantMap video = *manager->itemSourceAtIndex(0);
        EXPECT_EQ(video.value(DataManagerItemTitle), row.title);
        EXPECT_EQ(video.value(DataManagerItemImage), row.image);
        EXPECT_EQ(video.value(DataManagerItemDMID), row.dmid);
        // In all three rules the date stays the first entry's June 1.
        EXPECT_EQ(video.value(DataManagerItemPubDate).toDateTime(), utc(2024, 6, 1, 10));
    }
}

TEST_F(VideoFixture, VimeoAndDailymotionItemsKeepTheParsersKeys)
{
    const QByteArray feed = rssFeed(rssItem("V", "http://v.test/v", "Sat, 01 Jun 2024 10:00:00 GMT",
                                            R"(<media:thumbnail url="http://v.test/v.jpg"/><dm:id>x9</dm:id>)"));
    server.route("GET", "/acct/videos/rss", Answer::text(feed));
    server.route("GET", "/rss/user/acct/1", Answer::text(feed));

    VimeoManager vimeo("acct", dir.path());
    startAndWait(vimeo, delegate);
    DailyMotionManager dailyMotion("acct", dir.path());
    startAndWait(dailyMotion, delegate);
    // Both managers share one delegate, so two receipts mean each reported once.
    ASSERT_EQ(delegate.received, 2);

    const QVariantMap v = *vimeo.itemSourceAtIndex(0);
    EXPECT_EQ(v.value("Source"), "Vimeo");
    EXPECT_EQ(v.value(DataManagerItemDescription), "About V");
    // Vimeo items keep the parser's own keys next to the DataManager description.
    EXPECT_EQ(v.value(kItemTitle), "V");
    EXPECT_EQ(v.value(kItemLink), "http://v.test/v");
    // The thumbnail stays as the parser's list of maps, each holding a url.
    EXPECT_EQ(v.value(kRSSParserItemThumbnail), (QVariantList{QVariantMap{{"url", "http://v.test/v.jpg"}}}));
    EXPECT_EQ(FeedCache::readItems(dir.filePath("Vimeo.plist")), QVariantList{v});

    const QVariantMap d = *dailyMotion.itemSourceAtIndex(0);
    EXPECT_EQ(d.value("Source"), "DailyMotion");
    EXPECT_EQ(d.value(DataManagerItemDMID), "x9");
    // Dailymotion keeps the description only under the parser's key.
    EXPECT_FALSE(d.contains(DataManagerItemDescription));
    EXPECT_EQ(d.value(kItemDescription), "About V");
    EXPECT_EQ(FeedCache::readItems(dir.filePath("DailyMotion.plist")), QVariantList{d});
}

// Account names go into their addresses encoded: they can neither add a
// parameter nor leave their path segment.
TEST_F(VideoFixture, AccountNamesAreEncodedIntoTheirAddresses)
{
    struct Row {
        const char* account;
        QByteArray vimeoPath;
        QByteArray dailyMotionPath;
        QString youTubeUser;
    };
    // "a%20b" stays %20 rather than becoming %2520, and YouTube decodes it to "a b"; "/", "?",
    // "&", "=" and "#" are escaped inside the path segment; "é" becomes its UTF-8 bytes %C3%A9.
    const Row rows[] = {
        {"a b", "/a%20b/videos/rss", "/rss/user/a%20b/1", "a b"},
        {"a%20b", "/a%20b/videos/rss", "/rss/user/a%20b/1", "a b"}, // a typed escape is not doubled
        {"x/../y?z=1&access=2#f", "/x%2F..%2Fy%3Fz%3D1%26access%3D2%23f/videos/rss",
         "/rss/user/x%2F..%2Fy%3Fz%3D1%26access%3D2%23f/1", "x/../y?z=1&access=2#f"},
        {"caf\u00e9", "/caf%C3%A9/videos/rss", "/rss/user/caf%C3%A9/1", "caf\u00e9"},
    };
    // An empty but readable feed, so YouTube stops at its user request and each row makes exactly
    // three requests.
    server.route("GET", "/feeds/videos.xml", Answer::text(youTubeFeed({})));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.account);
        server.clearRequests();
        VimeoManager vimeo(QString::fromUtf8(row.account), dir.path());
        DailyMotionManager dailyMotion(QString::fromUtf8(row.account), dir.path());
        YouTubeManager youTube(QString::fromUtf8(row.account), dir.path());
        // The order Vimeo, Dailymotion, YouTube matches the request indices checked below.
        for (DataManager* manager : std::initializer_list<DataManager*>{&vimeo, &dailyMotion, &youTube}) {
            RecordingDelegate recorder;
            startAndWait(*manager, recorder);
        }
        const QList<Request> requests = server.requests();
        ASSERT_EQ(requests.size(), 3);
        EXPECT_EQ(requests.at(0).path, row.vimeoPath);
        EXPECT_TRUE(requests.at(0).rawQuery.isEmpty());
        EXPECT_EQ(requests.at(1).path, row.dailyMotionPath);
        // A single query parameter shows that "&access=2" did not add one.
        EXPECT_EQ(requests.at(2).query.size(), 1);
        EXPECT_EQ(requests.at(2).queryValue("user"), row.youTubeUser);
    }

    // No account, or one with a broken escape, makes no address: one failure
    // that asks for the account, and no request.
    for (const QString& account : {QString(), QStringLiteral("50%")}) {
        server.clearRequests();
        VimeoManager vimeo(account, dir.path());
        YouTubeManager youTube(account, dir.path());
        for (DataManager* manager : std::initializer_list<DataManager*>{&vimeo, &youTube}) {
            RecordingDelegate recorder;
            startAndWait(*manager, recorder);
            ASSERT_EQ(recorder.errors.size(), 1) << account.toStdString();
            // Each manager reports the noAccount error once and makes no request.
            EXPECT_EQ(recorder.errors.first(), ServiceRequest::noAccount());
        }
        EXPECT_TRUE(server.requests().isEmpty());
    }
}

TEST_F(VideoFixture, CacheFilesKeepEachServicesOwnItems)
{
    // Three files share one mixed list; each service keeps only entries whose Source is its own,
    // so the entry without a Source is kept by none.
    const QVariantList mixed{
        QVariantMap{{DataManagerItemLink, "1"}, {"Source", "YouTube"}},
        QVariantMap{{DataManagerItemLink, "2"}, {"Source", "Vimeo"}},
        QVariantMap{{DataManagerItemLink, "3"}},
        QVariantMap{{DataManagerItemLink, "4"}, {"Source", "YouTube"}},
    };
    for (const char* file : {"YouTube.plist", "Vimeo.plist", "DailyMotion.plist"})
        ASSERT_TRUE(FeedCache::writeItems(dir.filePath(file), mixed));

    // YouTube keeps links 1 and 4, in the file's order, so index 1 is link 4.
    EXPECT_EQ(YouTubeManager("a", dir.path()).numberOfItemsInDataManager(), 2);
    EXPECT_EQ(YouTubeManager("a", dir.path()).itemSourceAtIndex(1)->value(DataManagerItemLink), "4");
    EXPECT_EQ(VimeoManager("a", dir.path()).numberOfItemsInDataManager(), 1);
    EXPECT_EQ(DailyMotionManager("a", dir.path()).numberOfItemsInDataManager(), 0);

    // Failed writes log each service's own line.
    struct Row {
        std::function<std::unique_ptr<VideoFeedManager>(const QString&)> make;
        const char* line;
    };
    const Row rows[] = {
        {[](const QString& path) { return std::make_unique<YouTubeManager>("a", path); }, "YouTube not saved"},
        {[](const QString& path) { return std::make_unique<VimeoManager>("a", path); }, "Projects not saved"},
        {[](const QString& path) { return std::make_unique<DailyMotionManager>("a", path); }, "Projects not saved"},
    };
    for (const Row& row : rows) {
        // The folder does not exist, so the save fails; Vimeo and Dailymotion both log "Projects
        // not saved".
        const auto manager = row.make(dir.filePath("missing/folder"));
        LogCapture log;
        manager->save();
        EXPECT_EQ(log.lines(), QStringList{row.line});
    }
}

}
