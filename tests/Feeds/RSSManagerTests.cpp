/*
 * Tests RSSManager fetching a typed address from a LocalHttpServer and converting parsed entries
 * into news items. It covers folding entries that share a link, dates, enclosures and pictures,
 * and how failures reach the delegate. It also covers reading and writing the News.plist cache and
 * the cap on how many items are kept. NewsFixture::fetch serves one body at /feed and returns a
 * manager that has already been reset and started. startAndWait and RecordingDelegate come from
 * the shared feed test support. Results are read back through the manager's accessors, FeedCache
 * and, for the cap, the background parser directly.
 */
#include "Feeds/BackgroundFeedParser.h"
#include "Feeds/FeedCache.h"
#include "Feeds/RSSManager.h"
#include "Feeds/RSSParser.h"
#include "FeedTestSupport.h"
#include "Platform/Log.h"
#include "support/LocalHttpServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Answer = LocalHttpServer::Answer;

// Wraps raw item XML in an RSS 2.0 channel.
QByteArray rssOf(const QByteArray& items)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\"><channel><title>News</title>\n" + items
        + "</channel></rss>";
}

// Every item carries a link, which is the key that newsWithURL looks up. extra is appended
// verbatim before the item closes.
QByteArray item(const QByteArray& title, const QByteArray& link, const QByteArray& date, const QByteArray& extra = {})
{
    QByteArray text = "<item><title>" + title + "</title><link>" + link + "</link><description>About " + title
        + "</description>";
    if (!date.isEmpty())
        text += "<pubDate>" + date + "</pubDate>";
    return text + extra + "</item>\n";
}

QString feedAddress(const LocalHttpServer& server, const QString& pathAndQuery)
{
    // As a user types it: no scheme.
    return QStringLiteral("127.0.0.1:%1%2").arg(server.port()).arg(pathAndQuery);
}

struct NewsFixture : testing::Test {
    QTemporaryDir dir;
    LocalHttpServer server;
    RecordingDelegate delegate;

    QString cachePath() const { return dir.filePath("News.plist"); }

    // The manager is reset before it starts, the same order the failure table uses. The returned
    // manager stays usable for later fetches.
    std::unique_ptr<RSSManager> fetch(const QByteArray& body, int status = 200)
    {
        server.route("GET", "/feed", Answer::text(body, status, "application/rss+xml"));
        auto manager = std::make_unique<RSSManager>(feedAddress(server, "/feed"), dir.path());
        manager->reset();
        startAndWait(*manager, delegate);
        return manager;
    }
};

TEST_F(NewsFixture, FetchesTheTypedAddressAndCachesItemsNewestFirst)
{
    server.route("GET", "/feed", Answer::text(rssOf(item("Old", "http://n.test/1", "Sat, 01 Jun 2024 10:00:00 GMT")
                                                  + item("New", "http://n.test/3", "Mon, 03 Jun 2024 10:00:00 GMT")
                                                  + item("Mid", "http://n.test/2", "Sun, 02 Jun 2024 10:00:00 GMT"))));
    // The "&amp;" in the typed query must reach the server as a plain "&".
    RSSManager manager(feedAddress(server, "/feed?a=1&amp;b=2"), dir.path());
    startAndWait(manager, delegate);

    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests().first().path, "/feed");
    EXPECT_EQ(server.requests().first().rawQuery, "a=1&b=2");
    EXPECT_EQ(delegate.received, 1);
    EXPECT_TRUE(delegate.errors.isEmpty());

    ASSERT_EQ(manager.numberOfItemsInDataManager(), 3);
    const char* titles[] = {"New", "Mid", "Old"};
    for (int i = 0; i < 3; ++i) {
        // Items are sorted newest first by date: New, Mid, Old, one day earlier for each index.
        const QVariantMap news = *manager.itemSourceAtIndex(i);
        EXPECT_EQ(news.value(DataManagerItemTitle), titles[i]);
        EXPECT_EQ(news.value(DataManagerItemDescription), QString("About ") + titles[i]);
        EXPECT_EQ(news.value(DataManagerItemFavorite), false);
        EXPECT_EQ(news.value(DataManagerItemPubDate).toDateTime(), utc(2024, 6, 3 - i, 10));
        // A news item keeps what the parser read.
        EXPECT_EQ(news.value(kItemTitle), titles[i]);
    }
    EXPECT_EQ(manager.itemSourceAtIndex(0)->value(DataManagerItemLink), "http://n.test/3");
    // Out-of-range indices on either side return no item.
    EXPECT_FALSE(manager.itemSourceAtIndex(3));
    EXPECT_FALSE(manager.itemSourceAtIndex(-1));

    // Beside its items, the cache keeps the address they came from.
    const QVariantMap root = FeedCache::readRoot(cachePath());
    // The cache root holds exactly these two keys. The address is stored as typed, entity
    // included.
    EXPECT_EQ(root.keys(), QStringList({"address", "items"}));
    EXPECT_EQ(root.value("address").toString(), feedAddress(server, "/feed?a=1&amp;b=2"));
    EXPECT_EQ(root.value("items").toList(), manager.news());

    // A new manager of the module starts from the cache.
    RSSManager again(feedAddress(server, "/feed"), dir.path());
    // The constructor loads the cached items without fetching, even though the address here
    // differs from the stored one.
    EXPECT_EQ(again.news(), manager.news());
}

// "Second" shares the first entry's link, so three entries become two. The folded item sorts first
// because it takes the later date.
TEST_F(NewsFixture, EntriesSharingALinkFoldIntoTheFirstWithTheLaterValues)
{
    const auto manager = fetch(rssOf(item("First", "http://n.test/a", "Sat, 01 Jun 2024 10:00:00 GMT")
                                   + item("Other", "http://n.test/b", "Sun, 02 Jun 2024 10:00:00 GMT")
                                   + item("Second", "http://n.test/a", "Mon, 03 Jun 2024 10:00:00 GMT",
                                          "<enclosure url=\"http://n.test/a.jpg\" type=\"image/jpeg\"/>")));
    ASSERT_EQ(manager->numberOfItemsInDataManager(), 2);
    const QVariantMap folded = *manager->itemSourceAtIndex(0);
    EXPECT_EQ(folded.value(DataManagerItemLink), "http://n.test/a");
    EXPECT_EQ(folded.value(DataManagerItemTitle), "Second");
    EXPECT_EQ(folded.value(DataManagerItemDescription), "About Second");
    EXPECT_EQ(folded.value(DataManagerEnclosureURL), "http://n.test/a.jpg");
    EXPECT_EQ(folded.value(DataManagerItemPubDate).toDateTime(), utc(2024, 6, 3, 10));
    // The parser's own keys stay those of the first entry.
    EXPECT_EQ(folded.value(kItemTitle), "First");

    // A favourite survives a fetch that updates its item, and is saved.
    manager->markNewsAsFavorite(true, "http://n.test/b");
    // The same feed is fetched again. The favourite flag must be carried over onto the refreshed
    // item.
    startAndWait(*manager, delegate);
    EXPECT_EQ(manager->newsWithURL("http://n.test/b")->value(DataManagerItemFavorite), true);
    EXPECT_EQ(manager->numberOfItemsInDataManager(), 2);
    EXPECT_EQ(FeedCache::readItems(cachePath()), manager->news());
    // Lookup by link is exact, so a trailing space finds nothing.
    EXPECT_FALSE(manager->newsWithURL("http://n.test/b "));
}

TEST_F(NewsFixture, ConvertsDatesEnclosuresAndPictures)
{
    const QDateTime before = QDateTime::currentDateTime();
    // An Atom entry with only an updated element uses that time as its date.
    const auto manager = fetch(R"(<feed xmlns="http://www.w3.org/2005/Atom">
<entry><title>Updated only</title><link rel="alternate" href="http://n.test/u"/><updated>2024-06-05T08:00:00Z</updated></entry>
</feed>)");
    EXPECT_EQ(manager->newsWithURL("http://n.test/u")->value(DataManagerItemPubDate).toDateTime(), utc(2024, 6, 5, 8));

    struct Row {
        const char* link;
        QByteArray date;
        QByteArray extra;
        QVariant enclosure; // null: none
        QVariant image;
    };
    // Rule of each row: an image enclosure of any letter case gives the enclosure URL and no
    // picture, and an audio enclosure gives neither. media:content gives the picture. A thumbnail
    // counts only when neither an image enclosure nor media:content is present.
    const Row rows[] = {
        {"jpeg", "Mon, 03 Jun 2024 10:00:00 GMT", R"(<enclosure url="http://n.test/e.jpg" type="image/jpeg"/>)",
         "http://n.test/e.jpg", {}},
        {"png", "Mon, 03 Jun 2024 10:00:00 GMT", R"(<enclosure url="http://n.test/e.png" type="image/png"/>)",
         "http://n.test/e.png", {}},
        {"upper case type", "Mon, 03 Jun 2024 10:00:00 GMT",
         R"(<enclosure url="http://n.test/e.jpg" type="image/JPEG"/>)", "http://n.test/e.jpg", {}},
        {"sound", "Mon, 03 Jun 2024 10:00:00 GMT", R"(<enclosure url="http://n.test/e.mp3" type="audio/mpeg"/>)", {},
         {}},
        {"media picture", "Mon, 03 Jun 2024 10:00:00 GMT", R"(<media:content url="http://n.test/m.jpg"/>)", {},
         "http://n.test/m.jpg"},
        // The first thumbnail, only where nothing else gives a picture.
        {"thumbnails", "Mon, 03 Jun 2024 10:00:00 GMT",
         R"(<media:thumbnail url="http://n.test/t1.jpg"/><media:thumbnail url="http://n.test/t2.jpg"/>)", {},
         "http://n.test/t1.jpg"},
        {"thumbnail and sound", "Mon, 03 Jun 2024 10:00:00 GMT",
         R"(<enclosure url="http://n.test/f.mp3" type="audio/mpeg"/><media:thumbnail url="http://n.test/t.jpg"/>)", {},
         "http://n.test/t.jpg"},
        {"thumbnail and picture enclosure", "Mon, 03 Jun 2024 10:00:00 GMT",
         R"(<enclosure url="http://n.test/g.png" type="image/png"/><media:thumbnail url="http://n.test/t.jpg"/>)",
         "http://n.test/g.png", {}},
        {"thumbnail and media picture", "Mon, 03 Jun 2024 10:00:00 GMT",
         R"(<media:content url="http://n.test/n.jpg"/><media:thumbnail url="http://n.test/t.jpg"/>)", {},
         "http://n.test/n.jpg"},
        {"undated", {}, {}, {}, {}},
        {"unreadable date", "yesterday", {}, {}, {}},
    };
    QByteArray items;
    for (const Row& row : rows)
        items += item("t", row.link, row.date, row.extra);
    const auto more = fetch(rssOf(items));
    for (const Row& row : rows) {
        const std::optional<QVariantMap> news = more->newsWithURL(row.link);
        ASSERT_TRUE(news) << row.link;
        EXPECT_EQ(news->value(DataManagerEnclosureURL), row.enclosure) << row.link;
        EXPECT_EQ(news->value(DataManagerItemImage), row.image) << row.link;
        const QDateTime date = news->value(DataManagerItemPubDate).toDateTime();
        // Entries with a missing or unreadable date are stamped with the time of conversion.
        if (row.date.isEmpty() || row.date == "yesterday")
            EXPECT_GE(date, before) << row.link; // the moment of conversion
        else
            EXPECT_EQ(date, utc(2024, 6, 3, 10)) << row.link;
    }
    // Undated entries are newer than every dated one.
    EXPECT_GE(more->itemSourceAtIndex(0)->value(DataManagerItemPubDate).toDateTime(), before);
    // The two undated rows sort ahead of every dated one.
    EXPECT_GE(more->itemSourceAtIndex(1)->value(DataManagerItemPubDate).toDateTime(), before);
}

TEST_F(NewsFixture, FailedFetchesReachTheDelegateAndSaveNothing)
{
    struct Row {
        const char* name;
        std::function<void(RSSManager&)> setUp;
        QString domain;
        int code;
    };
    // Each row prepares the server or the manager for one kind of failure and names the expected
    // error domain. A code of -1 means the code is not checked.
    const Row rows[] = {
        {"error status",
         [&](RSSManager&) { server.route("GET", "/feed", Answer::text("gone", 404)); }, "HTTP", 404},
        {"server error",
         [&](RSSManager&) { server.route("GET", "/feed", Answer::text(rssOf(item("x", "y", {})), 500)); }, "HTTP", 500},
        // After the module's reset an unreadable answer must not look like an empty feed.
        {"not a feed",
         [&](RSSManager&) { server.route("GET", "/feed", Answer::text("<html><body><p>Moved</body></html>")); },
         "RSSParser", -1},
        {"stalled server",
         [&](RSSManager& manager) {
             Answer stall;
             stall.stall = true;
             server.route("GET", "/feed", stall);
             // The short timeout lets the stalled request fail well inside the 3000 ms limit
             // checked below.
             manager.setTimeoutMs(200);
         },
         "Network", HTTPClient::TimedOutCode},
        {"other scheme", [&](RSSManager& manager) { manager.setUrl("ftp://127.0.0.1/feed"); }, "Network",
         HTTPClient::BadURLCode},
        {"broken escape", [&](RSSManager& manager) { manager.setUrl(feedAddress(server, "/feed%zz")); }, "Network",
         HTTPClient::BadURLCode},
    };
    // Every row gets a fresh manager and delegate and starts with no cache file, so nothing from
    // an earlier row can satisfy the checks.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QFile::remove(cachePath());
        RecordingDelegate failures;
        RSSManager manager(feedAddress(server, "/feed"), dir.path());
        row.setUp(manager);
        manager.reset();
        QElapsedTimer clock;
        clock.start();
        startAndWait(manager, failures);
        EXPECT_LT(clock.elapsed(), 3000);
        EXPECT_EQ(failures.received, 0);
        ASSERT_EQ(failures.errors.size(), 1);
        EXPECT_EQ(failures.errors.first().domain, row.domain);
        if (row.code >= 0)
            EXPECT_EQ(failures.errors.first().code, row.code);
        // A sentence from the string tables, not a bare key.
        EXPECT_TRUE(failures.errors.first().description.contains(" ")) << failures.errors.first().description.toStdString();
        // A failed first fetch leaves the list empty and writes no cache file.
        EXPECT_EQ(manager.numberOfItemsInDataManager(), 0);
        EXPECT_FALSE(QFile::exists(cachePath()));
    }
}

TEST_F(NewsFixture, CacheReadingAndWritingFailures)
{
    const QVariantList cached{QVariantMap{{DataManagerItemLink, "http://n.test/c"}, {DataManagerItemTitle, "C"}}};
    // The cache is seeded directly with the stored address, the same one the managers below use.
    ASSERT_TRUE(FeedCache::writeRoot(cachePath(), {{"items", cached}, {"address", feedAddress(server, "/feed")}}));

    // A temporary manager reads the cache in its constructor.
    EXPECT_EQ(RSSManager(feedAddress(server, "/feed"), dir.path()).news(), cached);
    // Without an address nothing is read.
    EXPECT_TRUE(RSSManager(QString(), dir.path()).news().isEmpty());

    QFile file(cachePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // A truncated plist is unreadable and yields an empty list rather than partial items.
    file.write("<plist><dict><key>items</key>");
    file.close();
    EXPECT_TRUE(RSSManager(feedAddress(server, "/feed"), dir.path()).news().isEmpty());

    // A folder that cannot be written: the line is logged and the list kept.
    RSSManager manager(feedAddress(server, "/feed"), dir.filePath("missing/folder"));
    manager.setNews(cached);
    LogCapture log;
    manager.save();
    EXPECT_TRUE(log.contains("Items not saved in RSSManager"));
    EXPECT_EQ(manager.news(), cached);
}

}

// The feed has 6000 entries, far more than MaxItems. Only the newest MaxItems survive, both in the
// manager and in the cache.
TEST_F(NewsFixture, AHugeFeedKeepsOnlyTheNewestItemsTheCacheKeeps)
{
    // Entries in no order of date, one an hour over a long stretch.
    constexpr int count = 6000;
    QByteArray items;
    const QDateTime start = utc(2020, 1, 1);
    for (int i = 0; i < count; ++i) {
        // 7919 shares no factor with 6000, so each hour from 0 to 5999 appears exactly once, in
        // scrambled order.
        const int hour = (i * 7919) % count; // a permutation of 0..count-1
        const QByteArray date = start.addSecs(qint64(hour) * 3600).toString("ddd, dd MMM yyyy HH:mm:ss 'GMT'").toLatin1();
        items += item("Entry " + QByteArray::number(hour), "http://n.test/" + QByteArray::number(hour), date);
    }
    const std::unique_ptr<RSSManager> manager = fetch(rssOf(items));
    ASSERT_TRUE(delegate.errors.isEmpty());
    ASSERT_EQ(manager->numberOfItemsInDataManager(), FeedCache::MaxItems);
    for (int i = 0; i < FeedCache::MaxItems; ++i) {
        const QVariantMap news = *manager->itemSourceAtIndex(i);
        // Index i holds the entry of hour count-1-i, because one entry per hour means newest first
        // is descending hour.
        ASSERT_EQ(news.value(DataManagerItemTitle).toString(), QString("Entry %1").arg(count - 1 - i)) << i;
    }
    EXPECT_EQ(FeedCache::readItems(cachePath()).size(), FeedCache::MaxItems);

    // The newest few hundred also come out of the reading itself, in the feed's order.
    Error error;
    // Parsing the same bytes directly shows that the cap is already applied by the parser, not
    // only by the manager.
    const std::optional<ParsedFeed> parsed = BackgroundFeedParser::parseNow(rssOf(items), &error);
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->items.size(), FeedCache::MaxItems);
    int previousPosition = -1;
    for (const QVariant& entry : parsed->items) {
        // mid(6) skips "Entry " to recover the hour number.
        const int hour = entry.toMap().value(kItemTitle).toString().mid(6).toInt();
        EXPECT_GE(hour, count - FeedCache::MaxItems);
        // The trailing "<" stops "Entry 12" from matching inside "Entry 123". Rising positions
        // show the kept items stay in their order in the feed.
        const int position = int(items.indexOf("Entry " + QByteArray::number(hour) + "<"));
        EXPECT_GT(position, previousPosition);
        previousPosition = position;
    }
}
