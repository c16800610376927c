#include "Feeds/BackgroundFeedParser.h"
#include "Feeds/FeedCache.h"
#include "Feeds/RSSManager.h"
#include "Feeds/RSSParser.h"
#include "FeedTestSupport.h"
#include "Platform/BackgroundWork.h"
#include "Platform/Localized.h"
#include "Platform/MainThread.h"
#include "support/LocalHttpServer.h"
#include "support/AddressSpaceLimit.h"
#include "support/PeakMemory.h"
#include "support/ThreadsTaken.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTimeZone>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

QByteArray titledRss(const QByteArray& title, int items)
{
    QByteArray text = "<rss version=\"2.0\"><channel><title>" + title + "</title>";
    for (int i = 0; i < items; ++i)
        text += "<item><title>" + title + "</title><link>http://n.test/" + title + "/" + QByteArray::number(i)
            + "</link></item>";
    return text + "</channel></rss>";
}

// Holds the parse jobs instead of running them, so a test decides when and
// on which thread each one runs; nothing depends on timing.
class HeldParses : public testing::Test {
protected:
    void SetUp() override
    {
        BackgroundFeedParser::setRunner([this](std::function<void()> job) { jobs.append(std::move(job)); });
    }
    void TearDown() override { BackgroundFeedParser::setRunner({}); }

    // Runs a held job on a thread of its own, then delivers what it handed
    // to the main thread.
    void runOnWorker(qsizetype index)
    {
        std::thread worker(jobs[index]);
        worker.join();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }

    QList<std::function<void()>> jobs;
};

// What a completion was handed, and on which thread.
struct Outcome {
    int calls = 0;
    bool onMainThread = false;
    QStringList titles;
    Error error;

    BackgroundFeedParser::Completion record()
    {
        return [this](const std::optional<ParsedFeed>& feed, const Error& e) {
            ++calls;
            onMainThread = MainThread::isMainThread();
            error = e;
            if (feed) {
                titles << feed->header.value(kHeaderTitle).toString();
                for (const QVariant& item : feed->items)
                    titles << item.toMap().value(kItemTitle).toString();
            }
        };
    }
};

} // namespace

TEST_F(HeldParses, FeedsAreReadOnAWorkerAndHandedBackOnTheMainThread)
{
    BackgroundFeedParser parser;
    Outcome read, notAFeed, failed;
    parser.newFetch(read.record())(titledRss("A", 2), std::nullopt);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(read.calls, 0); // nothing read on the caller's turn
    runOnWorker(0);
    EXPECT_EQ(read.calls, 1);
    EXPECT_TRUE(read.onMainThread);
    EXPECT_EQ(read.titles, (QStringList{"A", "A", "A"}));

    parser.newFetch(notAFeed.record())("<html><body>moved", std::nullopt);
    runOnWorker(1);
    EXPECT_EQ(notAFeed.calls, 1);
    EXPECT_TRUE(notAFeed.titles.isEmpty());
    EXPECT_EQ(notAFeed.error.domain, "RSSParser");

    // A failed request is handed over as it is, without a parse.
    parser.newFetch(failed.record())({}, Error{"HTTP", 503, "down"});
    EXPECT_EQ(jobs.size(), 2);
    EXPECT_EQ(failed.calls, 1);
    EXPECT_EQ(failed.error.code, 503);
}

TEST_F(HeldParses, AnswersOfOlderFetchesAndOfAGoneParserAreDropped)
{
    struct Row {
        const char* name;
        // Runs the older fetch's answer and the newer fetch, in some order.
        std::function<void(BackgroundFeedParser::Answer& older, BackgroundFeedParser& parser, Outcome& newer)> race;
        int olderJobs; // the older answer's parses still to run, after the newer one's
    };
    const Row rows[] = {
        {"older answer read after the newer fetch began",
         [](auto& older, auto& parser, Outcome& newer) {
             older(titledRss("old", 1), std::nullopt);
             parser.newFetch(newer.record())(titledRss("new", 1), std::nullopt);
         },
         1},
        {"older answer arriving after the newer fetch began",
         [](auto& older, auto& parser, Outcome& newer) {
             parser.newFetch(newer.record())(titledRss("new", 1), std::nullopt);
             older(titledRss("old", 1), std::nullopt);
         },
         0},
        {"older request failing after the newer fetch began",
         [](auto& older, auto& parser, Outcome& newer) {
             parser.newFetch(newer.record())(titledRss("new", 1), std::nullopt);
             older({}, Error{"HTTP", 500, "busy"});
         },
         0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        jobs.clear();
        BackgroundFeedParser parser;
        Outcome old, newer;
        BackgroundFeedParser::Answer older = parser.newFetch(old.record());
        row.race(older, parser, newer);
        ASSERT_EQ(jobs.size(), 1 + row.olderJobs);
        // The newer feed first, then the older one finishing late.
        runOnWorker(row.olderJobs ? 1 : 0);
        if (row.olderJobs)
            runOnWorker(0);
        EXPECT_EQ(old.calls, 0);
        EXPECT_EQ(newer.calls, 1);
        EXPECT_EQ(newer.titles, (QStringList{"new", "new"}));
    }

    Outcome orphan;
    {
        BackgroundFeedParser gone;
        gone.newFetch(orphan.record())(titledRss("A", 1), std::nullopt);
    }
    runOnWorker(jobs.size() - 1);
    EXPECT_EQ(orphan.calls, 0);
}

// A news module restarted while its first answer is still being read shows
// only the second answer's items, whichever parse ends first.
TEST_F(HeldParses, ARestartedNewsFetchKeepsOnlyTheNewerFeed)
{
    std::atomic<int> served = 0; // before the server, which reads it until it goes
    LocalHttpServer server;
    server.route("GET", "/feed", [&served](const LocalHttpServer::Request&) {
        return LocalHttpServer::Answer::text(titledRss(++served == 1 ? "first" : "second", 3), 200, "application/rss+xml");
    });
    QTemporaryDir dir;
    RSSManager manager(server.url("/feed").toString(), dir.path());
    RecordingDelegate delegate;
    manager.setDelegate(&delegate);

    manager.start();
    ASSERT_TRUE(waitUntil([&] { return jobs.size() == 1; }));
    manager.reset();
    manager.start();
    ASSERT_TRUE(waitUntil([&] { return jobs.size() == 2; }));
    runOnWorker(1);
    runOnWorker(0);

    EXPECT_EQ(delegate.received, 1);
    EXPECT_TRUE(delegate.errors.isEmpty());
    ASSERT_EQ(manager.numberOfItemsInDataManager(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(manager.itemSourceAtIndex(i)->value(DataManagerItemTitle), "second");
}

// A feed far larger than the cache is read into just the entries the cache
// keeps (the newest; undated ones count as new; of equal dates the earlier),
// in the feed's order, without ever holding the rest.
TEST(BackgroundFeedParser, AHugeFeedIsReadIntoOnlyTheKeptEntries)
{
    constexpr int count = 150000;
    constexpr int dated = count - 3;
    const QDateTime start(QDate(2000, 1, 1), QTime(0, 0), QTimeZone::utc());
    const auto date = [&](int hour) {
        return start.addSecs(qint64(hour) * 3600).toString("ddd, dd MMM yyyy HH:mm:ss 'GMT'").toLatin1();
    };
    // Entries dated an hour apart in no order, three undated ones spread
    // among them, and last a twin of the oldest kept date.
    const int oldestKept = dated - (FeedCache::MaxItems - 3);
    QByteArray feed = "<rss version=\"2.0\"><channel><title>Huge</title>";
    QStringList expected;
    for (int i = 0, hour = 0; i < count; ++i) {
        if (i % 50000 == 25000) {
            feed += "<item><title>undated " + QByteArray::number(i) + "</title></item>";
            expected << QString("undated %1").arg(i);
            continue;
        }
        const int h = int((qint64(hour++) * 7919) % dated);
        feed += "<item><title>" + QByteArray::number(h) + "</title><pubDate>" + date(h) + "</pubDate></item>";
        if (h >= oldestKept)
            expected << QString::number(h);
    }
    feed += "<item><title>twin</title><pubDate>" + date(oldestKept) + "</pubDate></item></channel></rss>";
    ASSERT_EQ(expected.size(), FeedCache::MaxItems);

    resetPeakMemory();
    const qint64 before = peakMemorySinceReset();
    Error error;
    const std::optional<ParsedFeed> parsed = BackgroundFeedParser::parseNow(feed, &error);
    const qint64 peak = peakMemorySinceReset() - before;
    ASSERT_TRUE(parsed) << error.description.toStdString();
    QStringList titles;
    for (const QVariant& item : parsed->items)
        titles << item.toMap().value(kItemTitle).toString();
    EXPECT_EQ(titles.size(), expected.size());
    EXPECT_EQ(titles, expected);
    // Besides the parser's own copy of the text: all the entries held at
    // once came to some 60 MB more here.
    if (before > 0)
        EXPECT_LT(peak, feed.size() + (12ll << 20));

    // A feed within the limit gives every entry, in order.
    const std::optional<ParsedFeed> small = BackgroundFeedParser::parseNow(titledRss("S", FeedCache::MaxItems), &error);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->items.size(), FeedCache::MaxItems);
    EXPECT_EQ(small->items.last().toMap().value(kItemLink), QString("http://n.test/S/%1").arg(FeedCache::MaxItems - 1));
}

// A feed whose reader cannot start (no thread to be had) ends in a failure
// that says so, and nothing is left for the program's quit to wait for.
TEST(BackgroundFeedParser, AReaderThatCannotStartIsAFailureWithItsReason)
{
    const std::string ended = runWithinAddressSpace(48 << 20, 20000, [] {
        const ThreadsTaken taken;
        if (!taken.refused())
            return 1;
        BackgroundFeedParser parser;
        Outcome outcome;
        parser.newFetch(outcome.record())(titledRss("A", 2), std::nullopt);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        if (outcome.calls != 1 || !outcome.titles.isEmpty())
            return 2;
        if (outcome.error.description
            != "It could not be started: too little memory was free, or too many tasks were running.")
            return 3;
        return waitUntil([] { return BackgroundWork::runningJobs() == 0; }) ? 0 : 4;
    });
    EXPECT_EQ(ended, "exit 0");
}

// Memory that runs short reading a large feed, in the XML parser or in what
// keeps its values, is said as such, never as a document that is no feed:
// the feed may be fine, and may be read later.
TEST(BackgroundFeedParser, MemoryRunningShortIsSaidAsSuch)
{
    const QString said = Localized("FeedErrorOutOfMemory");
    ASSERT_TRUE(said.contains("Memory ran short")) << said.toStdString();
    const QByteArray big(24 << 20, 'x');
    const struct {
        const char* where;
        QByteArray feed;
    } rows[] = {
        // The parser keeps a start tag whole before it reads it.
        {"the XML parser", "<rss version=\"2.0\" note=\"" + big + "\"><channel><title>T</title></channel></rss>"},
        {"an item's value", "<rss version=\"2.0\"><channel><title>T</title><item><title>A</title><description><![CDATA["
                                + big + "]]></description></item></channel></rss>"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.where);
        Error error;
        ASSERT_TRUE(BackgroundFeedParser::parseNow(row.feed, &error)) << "read with room to spare";
        const std::string ended = runWithinAddressSpace(8 << 20, 60000, [&] {
            useUpHeldRoom(8 << 20);
            Error shortOfMemory;
            if (BackgroundFeedParser::parseNow(row.feed, &shortOfMemory))
                return 1;
            return shortOfMemory.domain == "RSSParser" && shortOfMemory.description == said ? 0 : 2;
        });
        EXPECT_EQ(ended, "exit 0");
    }
}
