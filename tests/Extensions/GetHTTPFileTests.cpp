#include "Extensions/GetHTTPFile.h"

#include "App/OrvAppDelegate.h"
#include "DownloadFixtures.h"
#include "Extensions/GetHTTPFileDelegate.h"
#include "support/TestEventLoop.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>

namespace {

using Answer = LocalHttpServer::Answer;

// Writes down every call as a line: "response 200", "data 12", "done", "fail HTTP 404".
struct FileRecorder : GetHTTPFileDelegate {
    QStringList calls;
    qint64 total = 0;
    void getHTTPFile(GetHTTPFile*, int status) override { calls.append(QString("response %1").arg(status)); }
    void getHTTPFileDidReceiveDataSize(GetHTTPFile*, qint64 size) override
    {
        calls.append(QString("data %1").arg(size));
        total += size;
    }
    void fileDownloaded(GetHTTPFile*) override { calls.append("done"); }
    void getHTTPFile(GetHTTPFile*, const Error& error) override
    {
        calls.append(QString("fail %1 %2").arg(error.domain).arg(error.code));
    }
    bool ended() const
    {
        return !calls.isEmpty() && (calls.last() == "done" || calls.last().startsWith("fail"));
    }
};

// Runs one transfer that nobody but its own request holds, and waits for its end.
void run(FileRecorder& recorder, const std::function<void(GetHTTPFile&)>& start, int timeoutMs = 400)
{
    {
        const auto file = GetHTTPFile::create();
        file->setDelegate(&recorder);
        file->setTimeout(timeoutMs);
        start(*file);
    }
    ASSERT_TRUE(waitUntil([&] { return recorder.ended(); }));
    ASSERT_TRUE(settle());
}

}

TEST(GetHTTPFile, StreamsEachChunkIntoTheFileAndReportsIt)
{
    const QByteArray body = "0123456789abcdefghijklmnopqrstu"; // 31 bytes: pieces of 11, 11, 9
    LocalHttpServer server;
    Answer file = Answer::text(body, 200, "application/octet-stream");
    file.pieceBytes = 11;
    file.pieceDelayMs = 80;
    Answer chunked = file;
    chunked.chunked = true;
    server.route("GET", "/file", file);
    server.route("GET", "/chunked", chunked);
    server.route("GET", "/moved", Answer::redirect(server.url("/file")));
    QTemporaryDir dir;

    for (const char* path : {"/file", "/chunked", "/moved"}) {
        SCOPED_TRACE(path);
        const QString target = dir.filePath("episode.mp3");
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older, longer recording that must not survive");
        old.close();

        FileRecorder recorder;
        run(recorder, [&](GetHTTPFile& transfer) {
            transfer.downloadAndSaveFileAtPath(target, server.url(path).toString());
            EXPECT_EQ(transfer.filename(), "episode.mp3");
            EXPECT_FALSE(QFile::exists(target));
        });
        EXPECT_EQ(recorder.calls, (QStringList{"response 200", "data 11", "data 11", "data 9", "done"}));
        EXPECT_EQ(recorder.total, body.size());
        EXPECT_EQ(DownloadFixtures::readFile(target), body);
        EXPECT_EQ(DownloadFixtures::filesIn(dir.path()), QStringList{"episode.mp3"});
    }
}

TEST(GetHTTPFile, GatheredAnswersAreWrittenAtTheEnd)
{
    LocalHttpServer server;
    server.route("*", "/answer", Answer::text("<ok/>", 200, "application/xml"));
    QTemporaryDir dir;
    const QString temp = OrvAppDelegate::tempPath();

    struct Row {
        const char* name;
        std::function<void(GetHTTPFile&)> start;
        QString path;
    };
    const QString url = server.url("/answer").toString();
    const QList<Row> rows = {
        {"to a path", [&](GetHTTPFile& f) { f.downloadFileAtPath(dir.filePath("a.xml"), url); }, dir.filePath("a.xml")},
        {"to the temporary folder", [&](GetHTTPFile& f) { f.downloadFile("orvalis-test-b.xml", url); },
         temp + "/orvalis-test-b.xml"},
        {"answer of a post", [&](GetHTTPFile& f) { f.postRequestWithURL(url, "<q/>", "orvalis-test-c.xml"); },
         temp + "/orvalis-test-c.xml"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FileRecorder recorder;
        run(recorder, row.start);
        EXPECT_EQ(recorder.calls, (QStringList{"response 200", "data 5", "done"}));
        EXPECT_EQ(DownloadFixtures::readFile(row.path), "<ok/>");
        QFile::remove(row.path);
    }
}

TEST(GetHTTPFile, SendsEachRequestFormWithItsExactHeaders)
{
    LocalHttpServer server;
    server.route("*", "/api", Answer::text("<answer/>", 200, "application/xml"));
    const QString url = server.url("/api").toString();

    struct Row {
        const char* name;
        std::function<void(GetHTTPFile&)> start;
        QByteArray method, contentType, contentLength, body;
    };
    const QList<Row> rows = {
        {"xml post", [&](GetHTTPFile& f) { f.postRequestWithURL(url, "<a>1</a>", "orvalis-test-post.xml"); },
         "POST", "application/xml", "8", "<a>1</a>"},
        {"xml post beyond ASCII, sent as UTF-8", [&](GetHTTPFile& f) { f.postRequestWithURL(url, "<a>é</a>", "orvalis-test-post.xml"); },
         "POST", "application/xml", "9", "<a>\xC3\xA9</a>"},
        {"bare post", [&](GetHTTPFile& f) { f.postRequestWithURL(url); }, "POST", "application/xml", "0", ""},
        {"form post", [&](GetHTTPFile& f) { f.postSyncRequestWithURL(url, "name=Caf%C3%A9&x=é€"); },
         "POST", "application/x-www-form-urlencoded", "19", "name=Caf%C3%A9&x=??"},
        {"delete", [&](GetHTTPFile& f) { f.deleteSyncRequestWithURL(url); }, "DELETE", "", "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        server.clearRequests();
        FileRecorder recorder;
        run(recorder, row.start);
        EXPECT_EQ(recorder.calls.last(), "done");
        ASSERT_EQ(server.requests().size(), 1);
        const auto request = server.requests().first();
        EXPECT_EQ(request.method, row.method);
        EXPECT_EQ(request.header("Content-Type"), row.contentType);
        EXPECT_EQ(request.header("Content-Length"), row.contentLength);
        EXPECT_EQ(request.body, row.body);
    }

    // A bare post keeps its answer in the file named by the object's earlier request.
    const QString kept = OrvAppDelegate::tempPath() + "/orvalis-test-kept.xml";
    QFile::remove(kept);
    const auto transfer = GetHTTPFile::create();
    FileRecorder recorder;
    transfer->setDelegate(&recorder);
    transfer->postRequestWithURL(url, "<first/>", "orvalis-test-kept.xml");
    ASSERT_TRUE(waitUntil([&] { return recorder.ended(); }));
    QFile::remove(kept);
    recorder.calls.clear();
    transfer->postRequestWithURL(url);
    ASSERT_TRUE(waitUntil([&] { return recorder.ended(); }));
    EXPECT_EQ(transfer->filename(), "orvalis-test-kept.xml");
    EXPECT_EQ(DownloadFixtures::readFile(kept), "<answer/>");
    QFile::remove(kept);
    QFile::remove(OrvAppDelegate::tempPath() + "/orvalis-test-post.xml");
}

TEST(GetHTTPFile, FailuresLeaveNothingAtTheTarget)
{
    LocalHttpServer server;
    LocalHttpServer untrusted(LocalHttpServer::Scheme::Https, LocalHttpServer::Trust::Untrusted);
    DownloadFixtures::trustTestAuthority();
    untrusted.route("GET", "/file", Answer::text("secret"));
    server.route("GET", "/file", Answer::text("content"));
    server.route("GET", "/404", Answer::text("<html>not found</html>", 404, "text/html"));
    server.route("GET", "/auth", DownloadFixtures::challengeAnswer());
    server.route("GET", "/stops", DownloadFixtures::stopsMidway("half and then nothing", 5000));
    QTemporaryDir dir;

    struct Row {
        const char* name;
        QUrl url;
        QString target;
        QStringList calls;
    };
    const QList<Row> rows = {
        {"error page", server.url("/404"), dir.filePath("f"), {"response 404", "fail HTTP 404"}},
        {"authentication challenge", server.url("/auth"), dir.filePath("f"), {"response 401", "fail HTTP 401"}},
        {"untrusted certificate", untrusted.url("/file"), dir.filePath("f"), {"fail Network 6"}},
        {"silent after some bytes", server.url("/stops"), dir.filePath("f"),
         {"response 200", "data 10", QString("fail Network %1").arg(HTTPClient::TimedOutCode)}},
        {"folder missing", server.url("/file"), dir.filePath("missing/f"), {"fail Download 2"}},
        {"target is a folder", server.url("/file"), dir.path(), {"fail Download 2"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QFile old(dir.filePath("f"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        FileRecorder recorder;
        run(recorder, [&](GetHTTPFile& f) { f.downloadAndSaveFileAtPath(row.target, row.url.toString()); });
        EXPECT_EQ(recorder.calls, row.calls);
        if (row.target == dir.filePath("f"))
            EXPECT_EQ(DownloadFixtures::filesIn(dir.path()), QStringList());
    }
}

TEST(GetHTTPFile, TheWaitingDownloadGivesTheBodyOrNothing)
{
    LocalHttpServer server;
    server.route("GET", "/file", Answer::text("picture bytes", 200, "application/octet-stream"));
    server.route("GET", "/moved", Answer::redirect(server.url("/file")));
    Answer large = Answer::text(QByteArray(GetHTTPFile::MaxGatheredBytes + 1, 'x'), 200, "application/octet-stream");
    large.chunked = true; // no length announced: the cap is met while reading
    server.route("GET", "/large", large);
    Answer silent;
    silent.stall = true;
    server.route("GET", "/silent", silent);
    // A port nobody listens on: the connection is refused.
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        closedPort = probe.serverPort();
    }
    const struct {
        const char* what;
        QString url;
        std::optional<QByteArray> body;
    } rows[] = {
        {"a file", server.url("/file").toString(), QByteArray("picture bytes")},
        {"a redirect followed", server.url("/moved").toString(), QByteArray("picture bytes")},
        {"a 404", server.url("/missing").toString(), std::nullopt},
        {"a refused connection", QString("http://127.0.0.1:%1/file").arg(closedPort), std::nullopt},
        {"an answer past the cap", server.url("/large").toString(), std::nullopt},
        {"a server that never answers", server.url("/silent").toString(), std::nullopt},
        {"no address", "not an address", std::nullopt},
    };
    FileRecorder recorder;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const auto file = GetHTTPFile::create();
        file->setDelegate(&recorder);
        file->setTimeout(400);
        EXPECT_EQ(file->downloadFileSync(row.url), row.body);
    }
    EXPECT_TRUE(recorder.calls.isEmpty()) << "no delegate call";

    // From another thread the caller waits while the main loop delivers the answer.
    // The thread holds what it writes and deletes itself: when it does not end,
    // the test fails instead of waiting on it for ever.
    struct Outcome {
        std::optional<QByteArray> body;
        std::atomic<bool> done = false;
    };
    const auto outcome = std::make_shared<Outcome>();
    QThread* worker = QThread::create([outcome, url = server.url("/file").toString()] {
        outcome->body = GetHTTPFile::create()->downloadFileSync(url);
        outcome->done = true;
    });
    QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
    ASSERT_TRUE(waitUntil([&] { return outcome->done.load(); }, 20000)) << "the worker's waiting download did not end in 20 s";
    EXPECT_EQ(outcome->body, QByteArray("picture bytes"));
}
