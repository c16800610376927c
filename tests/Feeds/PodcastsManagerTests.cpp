/*
 * Tests PodcastsManager against a LocalHttpServer in a temporary folder: turning typed addresses
 * into fetch addresses, naming downloaded files, merging feed entries by guid or link, and
 * queueing enclosure downloads. Each fixture test builds a feed with podcastFeed and episode,
 * serves it, and drives the manager through startAndWait, which waits for PodcastDelegate to see a
 * success or an error. The manager's list, its Podcasts.plist cache and the enclosure files in the
 * folder are checked against each other. A fresh manager built on the same folder shows what is
 * rebuilt from the cache and the files alone.
 */
#include "Feeds/FeedCache.h"
#include "Feeds/PodcastsManager.h"
#include "Feeds/RSSParser.h"
#include "FeedTestSupport.h"
#include "Platform/CacheName.h"
#include "support/LocalHttpServer.h"
#include "support/WriteFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Answer = LocalHttpServer::Answer;

// Records every delegate callback. onRefresh lets a test sample the manager's state at the moment
// of each refresh, for example the download size while a file is still arriving.
struct PodcastDelegate : QObject, PodcastsManagerDelegate {
    int received = 0;
    QList<Error> errors;
    int refreshes = 0;
    std::function<void()> onRefresh;
    void dataReceived(PodcastsManager*) override { ++received; }
    void dataManager(PodcastsManager*, const Error& error) override { errors << error; }
    void refresh() override
    {
        ++refreshes;
        if (onRefresh)
            onRefresh();
    }
    // Successes and errors together, so a wait on this count ends on either outcome of a fetch.
    int calls() const { return received + int(errors.size()); }
};

// Wraps raw item XML in an RSS 2.0 channel with the media namespace and a channel image. Episodes
// without their own picture are expected to carry that channel image.
QByteArray podcastFeed(const QByteArray& items)
{
    return "<?xml version=\"1.0\"?>\n<rss version=\"2.0\" xmlns:media=\"http://search.yahoo.com/mrss/\"><channel>"
           "<title>Show</title><image><url>http://p.test/cover.png</url></image>\n"
        + items + "</channel></rss>";
}

// identity is inserted verbatim, so a caller chooses guid, link, thumbnail or nothing. An empty
// date or enclosure leaves that element out, and every enclosure claims a length of 1234.
QByteArray episode(const QByteArray& title, const QByteArray& identity, const QByteArray& date,
                   const QByteArray& enclosure, const QByteArray& type = "audio/mpeg")
{
    QByteArray text = "<item><title>" + title + "</title>" + identity + "<description>About " + title + "</description>";
    if (!date.isEmpty())
        text += "<pubDate>" + date + "</pubDate>";
    if (!enclosure.isEmpty())
        text += "<enclosure url=\"" + enclosure + "\" length=\"1234\" type=\"" + type + "\"/>";
    return text + "</item>\n";
}

struct PodcastFixture : testing::Test {
    QTemporaryDir dir;
    LocalHttpServer server;
    PodcastDelegate delegate;

    // The delegate is set before start so the first callback is not lost. Taking the count before
    // starting lets the same manager be started again and waited on a second time.
    void startAndWait(PodcastsManager& manager)
    {
        manager.setDelegate(&delegate);
        const int before = delegate.calls();
        manager.start();
        waitUntil([&] { return delegate.calls() > before; });
        EXPECT_TRUE(settle());
    }
    // The path where the manager keeps or looks for the downloaded file of an enclosure URL.
    QString enclosurePath(const QString& url) const { return dir.filePath(PodcastsManager::enclosureFileName(url)); }
};

}

// Checks the two static helpers, which need no server or folder.
TEST(PodcastsManager, AddressesAndEnclosureFileNames)
{
    const struct {
        const char* typed;
        const char* fetched;
    } addresses[] = {
        {"feed://a.test/rss", "http://a.test/rss"},   {"itpc://a.test/rss", "http://a.test/rss"},
        {"pcast://a.test/rss", "http://a.test/rss"},  {"FEED://a.test/rss", "http://a.test/rss"},
        {"feed:https://a.test/rss", "https://a.test/rss"}, {"feed:a.test/rss", "http://a.test/rss"},
        {"https://a.test/rss", "https://a.test/rss"}, {"http://a.test/rss", "http://a.test/rss"},
        {"a.test/rss", "http://a.test/rss"},          {"127.0.0.1:8080/rss", "http://127.0.0.1:8080/rss"},
        {"ftp://a.test/rss", "ftp://a.test/rss"},     {"", ""},
        // A scheme that lost its "//" or its ":" is no host to ask for.
        {"http//a.test/rss", ""},                     {"htp:/bad address", ""},
    };
    // feed, itpc and pcast schemes become http in any case, while "feed:" before an https address
    // keeps https. A bare host gets http, ftp passes unchanged, and a scheme missing its "//" or
    // ":" yields an empty address.
    for (const auto& a : addresses)
        EXPECT_EQ(PodcastsManager::requestAddress(a.typed), a.fetched) << a.typed;

    const struct {
        const char* url;
        const char* extension;
    } enclosures[] = {
        {"http://a.test/show/ep1.mp3", "mp3"}, {"http://a.test/show/ep1", ""},   {"http://a.test/v1.2/ep", ""},
        {"http://a.test/x.tar.gz", "gz"},      {"http://a.test/ep.m4a?t=1", "m4a?t=1"}, {"http://a.test/show/", ""},
    };
    // The extension is the text after the last dot of the last path segment, query included:
    // "x.tar.gz" gives "gz" and "ep.m4a?t=1" gives "m4a?t=1". "v1.2/ep" gives an empty one because
    // its dot is in an earlier segment. The dot is always appended, even with no extension.
    for (const auto& e : enclosures)
        EXPECT_EQ(PodcastsManager::enclosureFileName(e.url), cacheNameForURL(e.url) + "." + e.extension) << e.url;
}

// Six entries reduce to five, because both g-1 entries share a guid. The survivors are g-1, the
// link-only l2, the two entries with no date and g-3.
TEST_F(PodcastFixture, FetchesMergesByGuidAndMarksPresentEnclosures)
{
    const QByteArray present = "http://p.test/present.mp3";
    // A file already sitting at this enclosure's path is what makes the manager mark the entry as
    // downloaded.
    writeFile(enclosurePath(present), "already here");
    server.route("GET", "/rss",
                 Answer::text(podcastFeed(
                     episode("Old", "<guid>g-1</guid><link>http://p.test/l1</link>", "Sat, 01 Jun 2024 10:00:00 GMT",
                             "http://p.test/old.mp3", "audio/mpeg")
                     + episode("Linked", "<link>http://p.test/l2</link>", "Mon, 03 Jun 2024 10:00:00 GMT", present)
                     + episode("Undated", "", "", "")
                     + episode("Undated too", "", "not a date", "")
                     + episode("Thumbnailed", "<guid>g-3</guid><media:thumbnail url=\"http://p.test/t.jpg\"/>",
                               "Sun, 02 Jun 2024 10:00:00 GMT", "")
                     // A later entry of g-1 updates the first one but keeps its type.
                     + episode("Old again", "<guid>g-1</guid>", "Tue, 04 Jun 2024 10:00:00 GMT",
                               "http://p.test/again.mp3", "video/mp4"))));
    // The feed scheme must be rewritten to http for the local server to receive the request.
    PodcastsManager manager(QStringLiteral("feed://127.0.0.1:%1/rss").arg(server.port()), dir.path());
    const QDateTime before = QDateTime::currentDateTime();
    startAndWait(manager);

    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(delegate.received, 1);
    ASSERT_EQ(manager.numberOfPodcasts(), 5);
    QStringList titles;
    for (int i = 0; i < manager.numberOfPodcasts(); ++i)
        titles << manager.podcastAtIndex(i)->value(DataManagerItemTitle).toString();
    // The two undated ones are dated at the fetch, so they come first.
    EXPECT_EQ(titles.mid(2), QStringList({"Old again", "Linked", "Thumbnailed"}));
    EXPECT_TRUE(titles.mid(0, 2).contains("Undated") && titles.mid(0, 2).contains("Undated too"));
    // One second of slack before the fetch began.
    EXPECT_GE(manager.podcastAtIndex(0)->value(DataManagerItemPubDate).toDateTime(), before.addSecs(-1));
    // The undated entries have neither guid nor link.
    EXPECT_FALSE(manager.podcastAtIndex(0)->contains(DataManagerItemLink));

    const QVariantMap merged = *manager.newsWithURL("g-1");
    EXPECT_EQ(merged.value(DataManagerItemTitle), "Old again");
    EXPECT_EQ(merged.value(DataManagerEnclosureURL), "http://p.test/again.mp3");
    // The type stays that of the first g-1 entry even though the URL is the later one's.
    EXPECT_EQ(merged.value(DataManagerEnclosureType), "audio/mpeg");
    EXPECT_EQ(merged.value(DataManagerItemPubDate).toDateTime(), utc(2024, 6, 4, 10));
    EXPECT_EQ(merged.value(DataManagerItemImage), "http://p.test/cover.png");
    EXPECT_EQ(merged.value(DataManagerItemFavorite), false);
    EXPECT_FALSE(merged.contains(DataManagerEnclosureDownloaded));

    const QVariantMap linked = *manager.newsWithURL("http://p.test/l2");
    EXPECT_EQ(linked.value(DataManagerEnclosureDownloaded), true);
    EXPECT_EQ(linked.value(DataManagerItemDownloading), false);
    EXPECT_EQ(linked.value(DataManagerEnclosureLength), "1234");
    // A thumbnail does not give the entry a picture, and the channel image is not added here
    // either.
    EXPECT_FALSE(manager.newsWithURL("g-3")->contains(DataManagerItemImage));
    // Entries without identity cannot be looked up by an empty string.
    EXPECT_EQ(manager.newsWithURL(""), nullptr);

    EXPECT_EQ(FeedCache::readItems(dir.filePath("Podcasts.plist")).size(), 5);
}

// Nothing is fetched here. The constructor alone loads the cache and rewrites each entry's
// download state.
TEST_F(PodcastFixture, ReloadCleansDownloadStateFromTheFiles)
{
    const QString here = "http://p.test/here.mp3", gone = "http://p.test/gone.mp3";
    writeFile(enclosurePath(here), "x");
    // Parser keys and in-progress download state that are not expected to survive the reload.
    const QVariantMap parserKeys{{kItemGuid, "g"}, {kItemTitle, "t"}, {kRSSParserEnclosureURL, "u"},
                                 {DataManagerItemWaitingForDownload, true}, {DataManagerItemDownloading, true},
                                 {DataManagerItemSizeDownloaded, 99}, {DataManagerEnclosureDownloaded, true}};
    QVariantMap withFile = parserKeys, withoutFile = parserKeys;
    withFile.insert(DataManagerEnclosureURL, here);
    withFile.insert(DataManagerItemTitle, "Here");
    withoutFile.insert(DataManagerEnclosureURL, gone);
    FeedCache::writeItems(dir.filePath("Podcasts.plist"), {withFile, withoutFile});

    PodcastsManager manager("feed://p.test/rss", dir.path());
    ASSERT_EQ(manager.numberOfPodcasts(), 2);
    // The parser keys, the waiting flag and the size are all dropped. Downloaded stays only
    // because its file exists, and Downloading is forced to false.
    EXPECT_EQ(*manager.podcastAtIndex(0),
              (QVariantMap{{DataManagerEnclosureURL, here}, {DataManagerItemTitle, "Here"},
                           {DataManagerEnclosureDownloaded, true}, {DataManagerItemDownloading, false}}));
    // With no file on disk, every download key is removed, leaving only the enclosure URL.
    EXPECT_EQ(*manager.podcastAtIndex(1), (QVariantMap{{DataManagerEnclosureURL, gone}}));
    EXPECT_EQ(manager.podcastAtIndex(2), nullptr);
    EXPECT_FALSE(manager.isDownloading());
}

// A successful first fetch sets up the list and the cache. Each failure after that must leave both
// exactly as they were.
TEST_F(PodcastFixture, FailuresReachTheDelegateAndKeepListAndCache)
{
    server.route("GET", "/rss", Answer::text(podcastFeed(episode("One", "<guid>1</guid>", "", ""))));
    const QString address = server.url("/rss").toString();
    PodcastsManager manager(address, dir.path());
    startAndWait(manager);
    ASSERT_EQ(manager.numberOfPodcasts(), 1);
    // The cache bytes after the success, compared byte for byte after each failure.
    const QByteArray cache = [&] {
        QFile file(dir.filePath("Podcasts.plist"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    const struct {
        Answer answer;
        const char* domain;
    } failures[] = {{Answer::text("gone", 500), "HTTP"}, {Answer::text("<html><p>not a feed"), "RSSParser"}};
    for (const auto& f : failures) {
        server.route("GET", "/rss", f.answer);
        // Cleared per row so that exactly one error is counted for each failure.
        delegate.errors.clear();
        startAndWait(manager);
        ASSERT_EQ(delegate.errors.size(), 1) << f.domain;
        EXPECT_EQ(delegate.errors.first().domain, f.domain);
        EXPECT_FALSE(delegate.errors.first().description.isEmpty());
        EXPECT_EQ(manager.numberOfPodcasts(), 1);
        QFile file(dir.filePath("Podcasts.plist"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), cache);
    }
    // Only the first fetch ever reported data.
    EXPECT_EQ(delegate.received, 1);
}

TEST_F(PodcastFixture, QueueDownloadsOneAtATimeIntoTheCacheFolder)
{
    const QString first = server.url("/a.mp3").toString(), broken = server.url("/b.mp3").toString(),
                  last = server.url("/c").toString();
    // 300 bytes sent as three 100-byte pieces, 20 ms apart, so progress refreshes happen between
    // pieces.
    Answer slow = Answer::text(QByteArray(300, 'a'), 200, "audio/mpeg");
    slow.pieceBytes = 100;
    slow.pieceDelayMs = 20;
    server.route("GET", "/a.mp3", slow);
    // Held by the route too: the fixture's server outlives the test's locals.
    const auto firstDoneBeforeNext = std::make_shared<std::atomic<bool>>(true);
    // When b is requested, this records whether a's file already exists at its final path, which
    // holds only if downloads run one at a time.
    server.route("GET", "/b.mp3", [firstDoneBeforeNext, firstPath = enclosurePath(first)](const LocalHttpServer::Request&) {
        *firstDoneBeforeNext = QFile::exists(firstPath);
        return Answer::text("no", 500);
    });
    server.route("GET", "/c", Answer::text("ccc", 200, "audio/mpeg"));
    // Dates place A, B and C at indices 0, 1 and 2, newest first.
    server.route("GET", "/rss", Answer::text(podcastFeed(
                                    episode("A", "<guid>a</guid>", "Tue, 04 Jun 2024 10:00:00 GMT", first.toUtf8())
                                    + episode("B", "<guid>b</guid>", "Mon, 03 Jun 2024 10:00:00 GMT", broken.toUtf8())
                                    + episode("C", "<guid>c</guid>", "Sun, 02 Jun 2024 10:00:00 GMT", last.toUtf8()))));
    PodcastsManager manager(server.url("/rss").toString(), dir.path());
    startAndWait(manager);
    ASSERT_EQ(manager.numberOfPodcasts(), 3);

    QList<qint64> sizesSeen;
    // Each refresh samples A's downloaded size, building a sequence that should only grow.
    delegate.onRefresh = [&] { sizesSeen << manager.podcastAtIndex(0)->value(DataManagerItemSizeDownloaded).toLongLong(); };
    for (int i = 0; i < 3; ++i)
        manager.addPodcastToList(manager.podcastAtIndex(i));
    EXPECT_TRUE(manager.isDownloading());
    EXPECT_EQ(manager.listDownloads().size(), 3);
    EXPECT_EQ(manager.podcastAtIndex(2)->value(DataManagerItemDownloading), true);
    // Waits until the queue has drained, including the failed download of B.
    ASSERT_TRUE(waitUntil([&] { return !manager.isDownloading(); }));

    EXPECT_TRUE(firstDoneBeforeNext->load());
    EXPECT_TRUE(manager.listDownloads().isEmpty());
    // The size grew in the listed dictionary itself, chunk by chunk.
    EXPECT_EQ(manager.podcastAtIndex(0)->value(DataManagerItemSizeDownloaded), 300);
    ASSERT_GE(sizesSeen.size(), 3);
    EXPECT_EQ(sizesSeen.last(), 300);
    EXPECT_TRUE(std::is_sorted(sizesSeen.begin(), sizesSeen.end()));
    // A refresh per chunk, and one before each move (three entries).
    const int chunkRefreshes = delegate.refreshes - 3;
    EXPECT_GE(chunkRefreshes, 2);

    EXPECT_EQ(manager.podcastAtIndex(0)->value(DataManagerEnclosureDownloaded), true);
    EXPECT_EQ(manager.podcastAtIndex(0)->value(DataManagerItemDownloading), false);
    // The failed download is left marked as downloading and is never marked as downloaded.
    EXPECT_EQ(manager.podcastAtIndex(1)->value(DataManagerItemDownloading), true);
    EXPECT_FALSE(manager.podcastAtIndex(1)->contains(DataManagerEnclosureDownloaded));
    EXPECT_EQ(manager.podcastAtIndex(2)->value(DataManagerEnclosureDownloaded), true);

    QFile a(enclosurePath(first)), c(enclosurePath(last));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && c.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), QByteArray(300, 'a'));
    EXPECT_EQ(c.readAll(), "ccc");
    // "/c" has no extension, so its file name ends in a bare dot.
    EXPECT_TRUE(c.fileName().endsWith("."));
    // The failed one leaves nothing, and the folder holds only the cache and the two files.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3);

    // A new manager sees the downloads from the files alone.
    PodcastsManager reloaded(server.url("/rss").toString(), dir.path());
    // Downloaded comes back from a's file, and B's leftover Downloading flag is removed on load.
    EXPECT_EQ(reloaded.newsWithURL("a")->value(DataManagerEnclosureDownloaded), true);
    EXPECT_FALSE(reloaded.newsWithURL("b")->contains(DataManagerItemDownloading));
}
