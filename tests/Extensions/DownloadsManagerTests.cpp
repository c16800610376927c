/*
 * Drives the shared DownloadsManager against local HTTP servers and checks the files it writes,
 * the requests it makes and the notifications it posts. The queue is a process-wide singleton
 * reached through queue(), so tests wait for their tasks to end and check that it is idle before
 * leaving. Ends counts DownloadManagerItemReceivedNotification posts for the scope of one test or
 * row. Timeouts shortens the queue's limits and restores them on destruction. The tests cover
 * start order, repeated entries, cancelling by folder, the kinds of failure, the per-task
 * deadline, a large burst, the per-server and overall running limits, and compressed bodies cut
 * short.
 */
#include "Extensions/DownloadsManager.h"

#include "DownloadFixtures.h"
#include "Extensions/DownloadTask.h"
#include "Platform/CacheName.h"
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "support/Compressed.h"
#include "support/TestEventLoop.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using Answer = LocalHttpServer::Answer;

// Counts the queue's notifications while it lives.
class Ends {
public:
    Ends()
    {
        // m_owner is the observer object and the lambda captures this; QObject cannot be copied,
        // so neither can Ends, and the captured pointer always refers to the counter being read.
        NotificationCenter::defaultCenter().addObserver(&m_owner, DownloadManagerItemReceivedNotification,
                                                        [this](QObject* sender, const QVariantMap&) {
                                                            ++count;
                                                            // Counts posts that carry a non-null sender; the
                                                            // tests expect this to stay 0.
                                                            withSender += sender != nullptr;
                                                        });
    }
    int count = 0;
    int withSender = 0;

private:
    QObject m_owner;
};

QStringList pathsOf(const QList<LocalHttpServer::Request>& requests)
{
    QStringList paths;
    for (const auto& request : requests)
        paths.append(QString::fromLatin1(request.path));
    return paths;
}

// One queue shared by every test, so state left by one test carries into the next.
DownloadsManager& queue()
{
    return DownloadsManager::sharedManager();
}

// Shortened waits for one test.
struct Timeouts {
    Timeouts(int noByteMs, int requestMs, int deadlineMs = DownloadTask::DefaultDeadlineMs)
    {
        queue().setTimeouts(noByteMs, requestMs, deadlineMs);
    }
    // The destructor restores the no-byte and request limits and passes no deadline, leaving that
    // to the default argument of setTimeouts.
    ~Timeouts() { queue().setTimeouts(DownloadTask::DefaultNoByteTimeoutMs, DownloadTask::DefaultRequestTimeoutMs); }
};

}

TEST(DownloadsManager, ServesTheLatestEntryFirstAndPostsOncePerTask)
{
    LocalHttpServer server;
    Answer slow = DownloadFixtures::pngAnswer(Qt::red);
    slow.delayMs = 300;
    server.route("GET", "/a", slow);
    server.route("GET", "/b", DownloadFixtures::pngAnswer(Qt::green));
    server.route("GET", "/c", DownloadFixtures::pngAnswer(Qt::blue));
    QTemporaryDir folder;
    Ends ends;
    LogCapture log;

    // /s shares the 300 ms delayed answer with /a, so two slow requests fill this server's share
    // of running slots.
    server.route("GET", "/s", slow);
    const QString a = server.url("/a").toString(), b = server.url("/b").toString(), c = server.url("/c").toString();
    // Two slow pictures fill the server's share of the queue; the others wait.
    queue().addImageToDownload(a, folder.path());
    // Waiting for the server to see each request before adding the next fixes the start order of a
    // and /s for the log check below.
    ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 1; }));
    queue().addImageToDownload(server.url("/s").toString(), folder.path());
    ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 2; }));
    queue().addImageToDownload(b, folder.path());
    queue().addImageToDownload(c, folder.path(), "c.png");
    // Running and waiting entries both count: two running plus b and c.
    EXPECT_EQ(queue().numberOfDownloads(), 4);
    // Without a file name, the entry's UUID is the URL's cache name, and the map holds just these
    // three keys.
    EXPECT_EQ(queue().downloadAtIndex(0), (QVariantMap{{DownloadManagerUUID, cacheNameForURL(a)},
                                                       {DownloadManagerURL, a},
                                                       {DownloadManagerDefaultPath, folder.path()}}));
    // An explicit file name becomes the entry's UUID.
    EXPECT_EQ(queue().downloadAtIndex(3).value(DownloadManagerUUID), "c.png");
    // An index past the end gives an empty map rather than failing.
    EXPECT_TRUE(queue().downloadAtIndex(4).isEmpty());

    ASSERT_TRUE(waitUntil([&] { return ends.count == 4; }));
    // settle lets any late notification arrive, so the checks below catch a fifth post.
    ASSERT_TRUE(settle());
    EXPECT_EQ(ends.count, 4);
    EXPECT_EQ(ends.withSender, 0);
    // The queue starts the latest entry first; the two then go out on
    // connections of their own, so the server may meet them in either order.
    QStringList started;
    for (const QString& line : log.lines())
        if (line.startsWith("Start downloading "))
            started << line.mid(int(qstrlen("Start downloading ")));
    // a and /s started as they were added; when a slot freed, c, added last, started before b.
    EXPECT_EQ(started, (QStringList{a, server.url("/s").toString(), c, b}));
    QStringList paths = pathsOf(server.requests());
    // The first two requests are fixed by the waits above; the last two may reach the server in
    // either order, so only they are sorted.
    std::sort(paths.begin() + 2, paths.end());
    EXPECT_EQ(paths, (QStringList{"/a", "/s", "/b", "/c"}));
    EXPECT_EQ(DownloadFixtures::readFile(folder.filePath(cacheNameForURL(a))), DownloadFixtures::png(Qt::red));
    EXPECT_EQ(DownloadFixtures::readFile(folder.filePath(cacheNameForURL(b))), DownloadFixtures::png(Qt::green));
    EXPECT_EQ(DownloadFixtures::readFile(folder.filePath("c.png")), DownloadFixtures::png(Qt::blue));
    EXPECT_TRUE(log.contains("Start downloading " + a));
    EXPECT_TRUE(log.contains("End downloading " + c));
    EXPECT_FALSE(queue().downloading());
    EXPECT_EQ(queue().numberOfDownloads(), 0);

    // An idle queue starts the next addition at once.
    queue().addImageToDownload(b, folder.path(), "again.png");
    // Checked with no event-loop turn in between, so the task starts inside addImageToDownload.
    EXPECT_TRUE(queue().downloading());
    ASSERT_TRUE(waitUntil([&] { return ends.count == 5; }));
    EXPECT_TRUE(QFile::exists(folder.filePath("again.png")));
}

TEST(DownloadsManager, TheSameNameQueuedTwiceIsFetchedForEachEntry)
{
    LocalHttpServer server;
    Answer slow = DownloadFixtures::pngAnswer();
    slow.delayMs = 200;
    server.route("GET", "/first", slow);
    server.route("GET", "/p", DownloadFixtures::pngAnswer());
    QTemporaryDir one, two;
    Ends ends;

    const QString p = server.url("/p").toString();
    // The slow first entry keeps the queue busy so that the three /p entries are queued while it
    // runs.
    queue().addImageToDownload(server.url("/first").toString(), one.path());
    queue().addImageToDownload(p, one.path());
    // The same URL, folder and name queued again is not merged: the server sees a request for each
    // entry.
    queue().addImageToDownload(p, one.path());
    queue().addImageToDownload(p, two.path());
    ASSERT_TRUE(waitUntil([&] { return ends.count == 4; }));
    ASSERT_TRUE(settle());

    EXPECT_EQ(ends.count, 4);
    // Pictures of one server may run side by side, each on its own connection:
    // which reaches the server first is theirs to settle.
    QStringList asked = pathsOf(server.requests());
    asked.sort();
    EXPECT_EQ(asked, (QStringList{"/first", "/p", "/p", "/p"}));
    EXPECT_TRUE(QFile::exists(one.filePath(cacheNameForURL(p))));
    EXPECT_TRUE(QFile::exists(two.filePath(cacheNameForURL(p))));
    EXPECT_EQ(queue().numberOfDownloads(), 0);
}

TEST(DownloadsManager, AFolderGivenUpLosesItsRunningAndQueuedPicturesOnly)
{
    LocalHttpServer server;
    Answer slow = DownloadFixtures::pngAnswer(Qt::red);
    slow.delayMs = 300;
    server.route("GET", "/running", slow);
    server.route("GET", "/running2", slow);
    server.route("GET", "/queued", DownloadFixtures::pngAnswer(Qt::green));
    server.route("GET", "/other", DownloadFixtures::pngAnswer(Qt::blue));
    QTemporaryDir gone, kept;
    Ends ends;

    // Two running (the server's share), two waiting.
    queue().addImageToDownload(server.url("/running").toString(), gone.path());
    ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 1; }));
    queue().addImageToDownload(server.url("/running2").toString(), gone.path());
    ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 2; }));
    queue().addImageToDownload(server.url("/queued").toString(), gone.path());
    const QString other = server.url("/other").toString();
    queue().addImageToDownload(other, kept.path());
    // The folder is given with a trailing slash while the entries were added without one, and all
    // three gone entries are still removed.
    queue().cancelDownloadsInFolder(gone.path() + "/");
    // Synchronous: both running tasks post before any event-loop turn, while the waiting /queued
    // entry is dropped with no post, hence three in all with /other.
    EXPECT_EQ(ends.count, 2) << "the running tasks end at once, as failed";

    ASSERT_TRUE(waitUntil([&] { return ends.count == 3; }));
    ASSERT_TRUE(settle()); // the running pictures' answers ended
    EXPECT_EQ(ends.count, 3);
    // /queued never reaches the server.
    EXPECT_EQ(pathsOf(server.requests()), (QStringList{"/running", "/running2", "/other"}));
    // No partial file survives for the cancelled running downloads.
    EXPECT_TRUE(DownloadFixtures::filesIn(gone.path()).isEmpty());
    EXPECT_EQ(DownloadFixtures::readFile(kept.filePath(cacheNameForURL(other))), DownloadFixtures::png(Qt::blue));
    EXPECT_EQ(queue().numberOfDownloads(), 0);
}

TEST(DownloadsManager, EveryFailureEndsItsTaskWithOneNotificationAndNoFile)
{
    // 300 ms without a byte, 400 ms for the request, so the timed rows end in well under a second.
    const Timeouts shortened(300, 400);
    LocalHttpServer server;
    LocalHttpServer untrusted(LocalHttpServer::Scheme::Https, LocalHttpServer::Trust::Untrusted);
    // Called before any row, so the untrusted row runs with the test authority already trusted by
    // the shared client.
    DownloadFixtures::trustTestAuthority();
    untrusted.route("GET", "/p", DownloadFixtures::pngAnswer());
    server.route("GET", "/p", DownloadFixtures::pngAnswer());
    server.route("GET", "/404", Answer::text("<html>not found</html>", 404, "text/html"));
    server.route("GET", "/text", Answer::text("<html>no picture</html>", 200, "text/html"));
    server.route("GET", "/auth", DownloadFixtures::challengeAnswer());
    server.route("GET", "/stall", DownloadFixtures::stallAnswer());
    server.route("GET", "/stops", DownloadFixtures::stopsMidway(DownloadFixtures::png(Qt::red), 5000));
    server.route("GET", "/trickle", DownloadFixtures::trickle(DownloadFixtures::png(Qt::red), 6, 150));
    Answer half = DownloadFixtures::pngAnswer();
    half.drop = Answer::Drop::MidBody;
    server.route("GET", "/half", half);
    QUrl closed;
    {
        // A server built and destroyed in this scope leaves a URL on a port that is no longer
        // listening, used by the connection-refused row.
        LocalHttpServer gone;
        closed = gone.url("/p");
    }
    QTemporaryDir folder;

    struct Row {
        const char* name;
        QUrl url;
        QString fileName; // empty: the cache name
        QString subfolder;
        bool ok;
        int minMs, maxMs; // maxMs: late on a loaded machine, far from the 30 s and 60 s defaults
    };
    const QList<Row> rows = {
        {"error page", server.url("/404"), {}, {}, false, 0, 4000},
        {"a 200 that is no picture", server.url("/text"), {}, {}, false, 0, 4000},
        {"authentication challenge", server.url("/auth"), {}, {}, false, 0, 4000},
        {"untrusted certificate", untrusted.url("/p"), {}, {}, false, 0, 4000},
        {"connection refused", closed, {}, {}, false, 0, 4000},
        {"no byte before the time-out", server.url("/stall"), {}, {}, false, 280, 4000},
        {"silent after some bytes", server.url("/stops"), {}, {}, false, 380, 4000},
        {"half a picture, then the connection closes", server.url("/half"), {}, {}, false, 0, 4000},
        {"a slow trickle is not cut", server.url("/trickle"), {}, {}, true, 600, 4000},
        {"file name that climbs out", server.url("/p"), "../escaped.png", {}, false, 0, 4000},
        {"folder missing", server.url("/p"), {}, "missing", false, 0, 4000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh Ends for each row, so every row is checked for exactly one post.
        Ends ends;
        QElapsedTimer clock;
        clock.start();
        const QString target = row.subfolder.isEmpty() ? folder.path() : folder.filePath(row.subfolder);
        // An empty fileName falls back to the URL's cache name, matching the queue's own default.
        const QString name = row.fileName.isEmpty() ? cacheNameForURL(row.url.toString()) : row.fileName;
        queue().addImageToDownload(row.url.toString(), target, name);
        // The 6 s wait outlasts every maxMs, so a slow row fails on the time check instead of
        // here.
        ASSERT_TRUE(waitUntil([&] { return ends.count > 0; }, 6000));
        const qint64 elapsed = clock.elapsed();
        ASSERT_TRUE(settle());

        EXPECT_EQ(ends.count, 1);
        EXPECT_GE(elapsed, row.minMs);
        EXPECT_LT(elapsed, row.maxMs);
        // Only the trickle row may leave a file; the missing-folder row targets a subfolder that
        // does not exist, so nothing appears in the folder either.
        EXPECT_EQ(DownloadFixtures::filesIn(folder.path()).size(), row.ok ? 1 : 0);
        // Both the folder itself and its parent are checked, so a name with ../ cannot place a
        // file anywhere.
        EXPECT_FALSE(QFile::exists(folder.filePath("escaped.png")) || QFile::exists(QDir(folder.path()).filePath("../escaped.png")));
        EXPECT_FALSE(queue().downloading());
        EXPECT_EQ(queue().numberOfDownloads(), 0);
        // The folder is emptied after each row so that the next row's file count starts at zero.
        for (const QString& file : DownloadFixtures::filesIn(folder.path()))
            QFile::remove(folder.filePath(file));
    }
}

TEST(DownloadsManager, AnEndlessTrickleHoldsTheQueueOnlyUntilItsDeadline)
{
    // A 600 ms deadline is added to the shortened no-byte and request limits.
    const Timeouts shortened(300, 400, 600);
    LocalHttpServer server;
    // With pieces equal to the body size, pieceBytes is (n + n - 1) / n = 1; a byte every 100 ms
    // never trips the 300 ms no-byte limit, so only the deadline ends it.
    server.route("GET", "/endless", DownloadFixtures::trickle(DownloadFixtures::png(Qt::red), int(DownloadFixtures::png(Qt::red).size()), 100)); // a byte every 100 ms
    server.route("GET", "/p", DownloadFixtures::pngAnswer());
    QTemporaryDir folder;
    Ends ends;

    QElapsedTimer clock;
    clock.start();
    queue().addImageToDownload(server.url("/endless").toString(), folder.path(), "endless.png");
    // Waiting for the first request makes sure the endless task is running before /p is added.
    ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 1; }));
    queue().addImageToDownload(server.url("/p").toString(), folder.path(), "p.png");
    ASSERT_TRUE(waitUntil([&] { return ends.count == 2; }, 6000));
    // /p ends quickly, so the second post comes from the endless task at its 600 ms deadline, less
    // 50 ms of slack.
    EXPECT_GE(clock.elapsed(), 550);
    EXPECT_LT(clock.elapsed(), 4000); // the trickle alone would take many seconds
    // The task cut off at its deadline leaves no file; only p.png is stored.
    EXPECT_EQ(DownloadFixtures::filesIn(folder.path()), QStringList{"p.png"});
}

TEST(DownloadsManager, ABurstOf300PicturesAllArrive)
{
    LocalHttpServer server;
    server.route("GET", "/p", DownloadFixtures::pngAnswer());
    QTemporaryDir folder;
    Ends ends;

    constexpr int count = 300;
    for (int i = 0; i < count; ++i)
        queue().addImageToDownload(server.url(QString("/p?n=%1").arg(i)).toString(), folder.path());
    ASSERT_TRUE(waitUntil([&] { return ends.count == count; }, 60000));
    ASSERT_TRUE(settle(60000));

    EXPECT_EQ(ends.count, count);
    EXPECT_EQ(DownloadFixtures::filesIn(folder.path()).size(), count);
    // Exactly one request per entry: none retried and none merged.
    EXPECT_EQ(server.requests().size(), count);
    EXPECT_FALSE(queue().downloading());
}

TEST(DownloadsManager, SlowServersHoldUpOnlyTheirOwnShareOfTheQueue)
{
    // Two slow servers together ask for every shared slot.
    LocalHttpServer slowServers[2];
    LocalHttpServer fastServer;
    // A byte every 100 ms: these take seconds each.
    const Answer slow = DownloadFixtures::trickle(DownloadFixtures::png(Qt::red), int(DownloadFixtures::png(Qt::red).size()), 100);
    for (LocalHttpServer& server : slowServers) {
        for (int i = 0; i < 4; ++i)
            server.route("GET", QString("/slow%1").arg(i).toLatin1(), slow);
    }
    fastServer.route("GET", "/fast", DownloadFixtures::pngAnswer(Qt::green));
    fastServer.route("GET", "/fast2", DownloadFixtures::pngAnswer(Qt::blue));
    QTemporaryDir folder;
    Ends ends;

    for (int s = 0; s < 2; ++s) {
        for (int i = 0; i < 4; ++i)
            queue().addImageToDownload(slowServers[s].url(QString("/slow%1").arg(i)).toString(), folder.path(), QString("slow%1-%2.png").arg(s).arg(i));
    }
    // Each slow server gets exactly its share while its other entries wait behind it.
    ASSERT_TRUE(waitUntil([&] {
        return slowServers[0].requests().size() == DownloadsManager::MaxRunningPerServer
            && slowServers[1].requests().size() == DownloadsManager::MaxRunningPerServer;
    }));
    // Queued behind every slow picture, the third server's pictures still come at once.
    QElapsedTimer clock;
    clock.start();
    // Added after all eight slow entries, so they are last in the queue.
    queue().addImageToDownload(fastServer.url("/fast").toString(), folder.path(), "fast.png");
    queue().addImageToDownload(fastServer.url("/fast2").toString(), folder.path(), "fast2.png");
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(folder.filePath("fast.png")) && QFile::exists(folder.filePath("fast2.png")); }, 6000));
    EXPECT_LT(clock.elapsed(), 4000); // behind a slow one it would wait many seconds
    for (const LocalHttpServer& server : slowServers)
        EXPECT_EQ(server.requests().size(), DownloadsManager::MaxRunningPerServer) << "more than its share went to one server";
    // Only the two fast pictures have ended; the slow ones are still running or waiting.
    EXPECT_EQ(ends.count, 2);
    // Clears the remaining slow entries so that the shared queue is idle for the next test.
    queue().cancelDownloadsInFolder(folder.path());
    ASSERT_TRUE(waitUntil([&] { return !queue().downloading(); }));
    EXPECT_EQ(queue().numberOfDownloads(), 0);
}

TEST(DownloadsManager, StalledServersTakeNoMoreThanTheBoundOnConnections)
{
    // One server per picture, so the per-server share never binds and only the overall bound
    // limits how many run.
    constexpr int servers = DownloadsManager::MaxRunningInAll + 1;
    std::vector<std::unique_ptr<LocalHttpServer>> stalled;
    QTemporaryDir folder;
    Ends ends;
    const auto requestsReceived = [&] {
        int requests = 0;
        for (const auto& server : stalled)
            requests += int(server->requests().size());
        return requests;
    };
    for (int i = 0; i < servers; ++i) {
        stalled.push_back(std::make_unique<LocalHttpServer>());
        stalled.back()->route("GET", "/p", DownloadFixtures::stallAnswer());
        queue().addImageToDownload(stalled.back()->url("/p").toString(), folder.path(), QString("p%1.png").arg(i));
    }
    // Every stalled request holds a connection, so exactly the overall bound reach their servers.
    ASSERT_TRUE(waitUntil([&] { return requestsReceived() == DownloadsManager::MaxRunningInAll; }));
    EXPECT_TRUE(stalled.back()->requests().isEmpty()) << "past the bound, a server waits";

    // One ends: the one left waiting takes its place.
    stalled.front()->shutdown();
    ASSERT_TRUE(waitUntil([&] { return ends.count == 1 && stalled.back()->requests().size() == 1; }));
    // The last server's task now runs in the freed slot and nothing is left waiting, so the count
    // equals the bound.
    EXPECT_EQ(queue().numberOfDownloads(), DownloadsManager::MaxRunningInAll);
    queue().cancelDownloadsInFolder(folder.path());
    ASSERT_TRUE(waitUntil([&] { return !queue().downloading(); }));
    EXPECT_EQ(queue().numberOfDownloads(), 0);
}

TEST(DownloadsManager, APackedPictureCutShortIsNeverStored)
{
    LocalHttpServer server;
    QImage image(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            image.setPixel(x, y, qRgb(x * 4, y * 4, (x * y) % 256));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    // The body is packed(jpeg) sent with Content-Encoding gzip, so the client has to unpack it
    // before storing.
    Answer whole = Answer::text(packed(jpeg), 200, "image/jpeg");
    whole.headers.append(qMakePair(QByteArray("Content-Encoding"), QByteArray("gzip")));
    Answer cut = whole;
    // Same headers and packed body, but the connection drops partway through the body.
    cut.drop = Answer::Drop::MidBody;
    // Framed as complete, but the packed stream stops half-way.
    Answer unended = Answer::text(packed(jpeg).left(packed(jpeg).size() / 2), 200, "image/jpeg");
    unended.headers = whole.headers;
    server.route("GET", "/whole.jpg", whole);
    server.route("GET", "/cut.jpg", cut);
    server.route("GET", "/unended.jpg", unended);
    QTemporaryDir folder;
    Ends ends;

    // The two broken answers are queued before the whole one.
    for (const char* name : {"cut.jpg", "unended.jpg", "whole.jpg"})
        queue().addImageToDownload(server.url(QString("/") + name).toString(), folder.path(), name);
    ASSERT_TRUE(waitUntil([&] { return ends.count == 3; }));
    EXPECT_EQ(DownloadFixtures::filesIn(folder.path()), QStringList{"whole.jpg"});
    // The stored bytes are the unpacked JPEG, not the packed body that went over the wire.
    EXPECT_EQ(DownloadFixtures::readFile(folder.filePath("whole.jpg")), jpeg);
}
