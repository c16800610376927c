/*
 * Checks how HTTPClient schedules and closes background requests, using local servers whose
 * answers can be held, dripped or stalled. Pictures are sent with request.background set and feeds
 * without it, all through the shared client. Each test waits on the server's request log and the
 * callbacks with waitUntil, then calls settle() so that nothing it set going carries into the next
 * test. The last test reads /proc to bound the threads and files that idle pools across many hosts
 * keep.
 */
#include "Platform/HTTPClient.h"

#include "support/LocalHttpServer.h"
#include "support/TestEventLoop.h"

#include <QDir>
#include <atomic>
#include <memory>
#include <vector>
#include <gtest/gtest.h>

namespace {

// Builds a plain foreground GET of the host's /feed.xml with no query, unlike the feeds of each
// round below.
HTTPRequest requestForFeed(const LocalHttpServer& host)
{
    HTTPRequest request;
    request.url = host.url("/feed.xml");
    return request;
}

// Pictures that a slow host holds take its six connections, and a feed asked
// meanwhile still goes out at once, on a connection of its own.
TEST(HTTPClientBackground, PicturesLeaveTheHostAConnectionForAFeed)
{
    LocalHttpServer server;
    // Each picture answer is held while this flag is false; it is shared so that the server's copy
    // of the check keeps the flag alive however long it holds the answer.
    auto released = std::make_shared<std::atomic<bool>>(false);
    LocalHttpServer::Answer picture = LocalHttpServer::Answer::text("picture", 200, "image/png");
    picture.heldUntil = [released] { return released->load(); };
    server.route("GET", "/picture", picture);
    server.route("GET", "/feed.xml", LocalHttpServer::Answer::text("<rss/>", 200, "application/rss+xml"));

    struct Ends {
        int pictures = 0;
        int feeds = 0;
        std::optional<Error> feedError;
    };
    // Shared so that callbacks arriving after any wait still write to live counters.
    auto ends = std::make_shared<Ends>();
    for (int i = 0; i < 6; ++i) {
        HTTPRequest request;
        request.url = server.url("/picture?n=" + QString::number(i));
        request.background = true;
        HTTPClient::shared().send(request, [ends](const HTTPResponse& response, const std::optional<Error>& error) {
            // Counts only pictures that came without error and with the expected body, so six
            // means every one arrived intact.
            ends->pictures += !error && response.body == "picture";
        });
    }
    // Counts /picture requests the server has received, including those it still holds.
    const auto picturesAsked = [&] {
        int count = 0;
        for (const LocalHttpServer::Request& request : server.requests())
            count += request.path == "/picture";
        return count;
    };
    // All six must be at the server before the feed is sent, so that the feed is asked while every
    // picture is held.
    ASSERT_TRUE(waitUntil([&] { return picturesAsked() >= 6; }, 10000)) << picturesAsked() << " pictures asked";

    HTTPRequest feed;
    feed.url = server.url("/feed.xml");
    HTTPClient::shared().send(feed, [ends](const HTTPResponse&, const std::optional<Error>& error) {
        ++ends->feeds;
        ends->feedError = error;
    });
    // Only recorded here, so that the pictures are still released and settled before a missing
    // feed fails the test.
    const bool feedCame = waitUntil([&] { return ends->feeds > 0; }, 10000);
    // Read while the pictures are still held: more than six would mean a picture request beyond
    // the six reached the server alongside the feed.
    const int askedMeanwhile = picturesAsked();
    released->store(true);
    EXPECT_TRUE(waitUntil([&] { return ends->pictures == 6; }, 10000)) << ends->pictures << " pictures arrived";
    EXPECT_TRUE(settle());
    ASSERT_TRUE(feedCame) << "the feed waited behind the pictures";
    EXPECT_FALSE(ends->feedError);
    EXPECT_EQ(askedMeanwhile, 6);
}

// Four pictures that drip a byte a second leave the host to the fast ones
// below them, which are asked for and arrive while the four still drip.
TEST(HTTPClientBackground, SlowPicturesHoldNoFastOnes)
{
    LocalHttpServer server;
    // At one byte a second, 300 bytes take about five minutes, far past every wait here, so no
    // slow picture can end on its own.
    LocalHttpServer::Answer slow = LocalHttpServer::Answer::text(QByteArray(300, 's'), 200, "image/png");
    slow.pieceBytes = 1;
    slow.pieceDelayMs = 1000;
    server.route("GET", "/slow", slow);
    server.route("GET", "/fast", LocalHttpServer::Answer::text("fast", 200, "image/png"));

    const auto picture = [&](const QString& path, const std::function<void()>& done) {
        HTTPRequest request;
        request.url = server.url(path);
        request.background = true;
        return HTTPClient::shared().send(request, [done](const HTTPResponse&, const std::optional<Error>&) { done(); });
    };
    auto slowEnded = std::make_shared<int>(0);
    QList<quint64> slowOnes;
    for (int i = 0; i < 4; ++i)
        slowOnes.append(picture("/slow?n=" + QString::number(i), [slowEnded] { ++*slowEnded; }));
    // Waits until the four slow ones each hold a request at the server before any fast one is
    // asked.
    ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 4; }, 10000));
    auto fastEnded = std::make_shared<int>(0);
    for (int i = 0; i < 12; ++i)
        picture("/fast?n=" + QString::number(i), [fastEnded] { ++*fastEnded; });
    EXPECT_TRUE(waitUntil([&] { return *fastEnded == 12; }, 10000)) << *fastEnded << " fast pictures of 12 arrived";
    // Still zero shows that the twelve fast ones finished beside the slow ones rather than after
    // them.
    EXPECT_EQ(*slowEnded, 0);
    // Cancelled so that the dripping answers do not outlast the test.
    for (const quint64 handle : slowOnes)
        HTTPClient::shared().cancel(handle);
    EXPECT_TRUE(settle());
}

// A cancelled picture closes its own connection and no other: the feed host's
// kept-alive connection serves every round, and a picture cancelled while it
// waits for a connection opens none.
TEST(HTTPClientBackground, ACancelClosesOnlyItsOwnConnection)
{
    LocalHttpServer pictureHost;
    LocalHttpServer feedHost;
    LocalHttpServer::Answer held;
    // A stalled answer never replies, so a picture request here can only end by being cancelled.
    held.stall = true;
    pictureHost.route("GET", "/picture", held);
    LocalHttpServer::Answer feedAnswer = LocalHttpServer::Answer::text("<rss/>", 200, "application/rss+xml");
    // Lets the feed host reuse one connection across all rounds, which connectionsTaken() checks
    // at the end.
    feedAnswer.keepAlive = true;
    feedHost.route("GET", "/feed.xml", feedAnswer);

    constexpr int kRounds = 3;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        // The outer optional stays empty until the feed ends; the inner one then holds its error,
        // if any.
        auto feedEnded = std::make_shared<std::optional<std::optional<Error>>>();
        HTTPRequest feed;
        feed.url = feedHost.url("/feed.xml?round=" + QString::number(round));
        HTTPClient::shared().send(feed, [feedEnded](const HTTPResponse&, const std::optional<Error>& error) { *feedEnded = error; });
        ASSERT_TRUE(waitUntil([&] { return feedEnded->has_value(); }, 10000));
        EXPECT_FALSE(**feedEnded);

        // Six go out, three wait; cancelled newest first, as a list gives them up.
        QList<quint64> pictures;
        for (int i = 0; i < 9; ++i) {
            HTTPRequest request;
            request.url = pictureHost.url(QStringLiteral("/picture?round=%1&n=%2").arg(round).arg(i));
            request.background = true;
            // A cancelled request must not call back, so any callback fails the test.
            pictures.prepend(HTTPClient::shared().send(request, [](const HTTPResponse&, const std::optional<Error>&) {
                ADD_FAILURE() << "a cancelled picture called back";
            }));
        }
        // The count adds up across rounds: of nine sent each round, six reach the server and three
        // wait, so round 2 expects 18.
        EXPECT_TRUE(waitUntil([&] { return pictureHost.requests().size() == 6 * (round + 1); }, 10000))
            << pictureHost.requests().size() << " pictures asked";
        for (const quint64 handle : pictures)
            HTTPClient::shared().cancel(handle);
        EXPECT_TRUE(settle());
        // Stops at the first failing round rather than waiting through the timeouts of the rounds
        // after it.
        if (HasFailure())
            return;
    }
    auto lastEnded = std::make_shared<bool>(false);
    HTTPClient::shared().send(requestForFeed(feedHost), [lastEnded](const HTTPResponse&, const std::optional<Error>&) { *lastEnded = true; });
    EXPECT_TRUE(waitUntil([&] { return *lastEnded; }, 10000));
    EXPECT_EQ(feedHost.connectionsTaken(), 1) << "the feed host's connection closed with another host's pictures";
    // With three rounds this is 18: none of the three pictures that waited in each round reached
    // the server.
    EXPECT_EQ(pictureHost.requests().size(), 6 * kRounds) << "a cancelled picture that waited was sent";
    // One connection per picture that was sent, so no cancelled connection was reused or reopened.
    EXPECT_EQ(pictureHost.connectionsTaken(), 6 * kRounds);
    EXPECT_TRUE(settle());
}

}

namespace {

// Counts a folder's entries without . and ..; under /proc/self/task that is this process's
// threads, under /proc/self/fd its open files.
int entriesIn(const char* folder)
{
    return int(QDir(QString::fromLatin1(folder)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size());
}

} // namespace

// Kept-alive connections to many hosts, each host's pool a thread of Qt's:
// past the idle pools kept in all, the longest idle close with their threads.
TEST(HTTPClientBackground, ManyHostsKeepABoundedNumberOfThreadsAndFiles)
{
    // Forty hosts, well past the 24 idle pools the limits below allow.
    constexpr int kHosts = 40;
    std::vector<std::unique_ptr<LocalHttpServer>> hosts;
    LocalHttpServer::Answer kept = LocalHttpServer::Answer::text("ok");
    kept.keepAlive = true;
    for (int i = 0; i < kHosts; ++i) {
        hosts.push_back(std::make_unique<LocalHttpServer>());
        hosts.back()->route("GET", "/", kept);
    }
    // The baseline is taken after the servers have started and settled, so their own threads and
    // files are not counted against the client.
    ASSERT_TRUE(settle());
    const int threads = entriesIn("/proc/self/task");
    const int files = entriesIn("/proc/self/fd");
    for (int round = 0; round < 2; ++round) {
        auto ended = std::make_shared<int>(0);
        for (const auto& host : hosts) {
            HTTPRequest request;
            request.url = host->url("/");
            // Round 0 sends foreground and round 1 background requests to every host, so both
            // kinds of request are sent to all forty.
            request.background = round == 1;
            HTTPClient::shared().send(request, [ended](const HTTPResponse&, const std::optional<Error>& error) {
                EXPECT_FALSE(error);
                ++*ended;
            });
        }
        ASSERT_TRUE(waitUntil([&] { return *ended == kHosts; }, 20000));
    }
    ASSERT_TRUE(settle());
    // Each idle pool holds its connection, and Qt's thread for it with that
    // thread's wake-up file; the server side of each connection is this
    // process's too.
    EXPECT_TRUE(waitUntil([&] { return entriesIn("/proc/self/task") <= threads + 24 + 2; }, 10000))
        << entriesIn("/proc/self/task") - threads << " threads more than before";
    // Three files per idle pool, as described above: with 24 pools that is 72, plus 4 to spare.
    EXPECT_TRUE(waitUntil([&] { return entriesIn("/proc/self/fd") <= files + 3 * 24 + 4; }, 10000))
        << entriesIn("/proc/self/fd") - files << " files more than before";
}
