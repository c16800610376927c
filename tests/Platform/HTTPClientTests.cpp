#include "Platform/HTTPClient.h"
#include "Platform/MainThread.h"

#include "support/AddressSpaceLimit.h"
#include "support/Compressed.h"
#include "support/LocalHttpServer.h"
#include "support/TestEventLoop.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QNetworkReply>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>
#include <ctime>
#include <gtest/gtest.h>

namespace {

using Scheme = LocalHttpServer::Scheme;
using Answer = LocalHttpServer::Answer;

struct Result {
    int calls = 0;
    bool onMainThread = true;
    HTTPResponse response;
    std::optional<Error> error;
    qint64 elapsedMs = 0;
};

// Sends the request and waits for its completion; then lets the loop run a
// little more so that a second completion would be counted.
Result runRequest(const HTTPRequest& request, int timeoutMs = 10000)
{
    auto result = std::make_shared<Result>();
    QElapsedTimer clock;
    clock.start();
    HTTPClient::shared().send(request, [result, clock](const HTTPResponse& response, const std::optional<Error>& error) {
        ++result->calls;
        result->onMainThread = result->onMainThread && QThread::currentThread() == QCoreApplication::instance()->thread();
        result->response = response;
        result->error = error;
        result->elapsedMs = clock.elapsed();
    });
    waitUntil([&] { return result->calls > 0; }, timeoutMs);
    EXPECT_TRUE(settle());
    return *result;
}

HTTPRequest requestFor(const QUrl& url, const QByteArray& method = "GET")
{
    HTTPRequest request;
    request.method = method;
    request.url = url;
    return request;
}

void trustTestAuthority()
{
    static const QSslCertificate ca = LocalHttpServer(Scheme::Https).caCertificate();
    HTTPClient::shared().addTrustedCertificate(ca);
}

// ---- Methods and forms, over HTTP and HTTPS --------------------------------

struct FormCase {
    const char* name;
    QByteArray method;
    std::function<void(HTTPRequest&)> fill;
    QByteArray contentType; // expected; a multipart one is checked by its prefix
    QByteArray body;        // expected exactly (not for multipart)
};

const QList<FormCase>& formCases()
{
    static const QList<FormCase> cases = {
        {"GET", "GET", [](HTTPRequest&) {}, "", ""},
        {"DELETE", "DELETE", [](HTTPRequest&) {}, "", ""},
        {"POST empty", "POST", [](HTTPRequest&) {}, "", ""},
        {"POST URL-encoded", "POST",
         [](HTTPRequest& r) {
             r.form = HTTPRequest::Form::URLEncoded;
             r.fields = {{"name", "A&B=C"}, {"note", "1+1 é"}, {"empty", ""}};
         },
         "application/x-www-form-urlencoded", "name=A%26B%3DC&note=1%2B1%20%C3%A9&empty="},
        {"PUT JSON", "PUT",
         [](HTTPRequest& r) {
             r.form = HTTPRequest::Form::JSON;
             r.json = QVariantMap{{"b", QVariantList{true, "x", 2.5}}, {"a", 1}};
         },
         "application/json", R"({"a":1,"b":[true,"x",2.5]})"},
        {"POST raw", "POST",
         [](HTTPRequest& r) {
             r.form = HTTPRequest::Form::Raw;
             r.body = "a,b\n1,2\n";
             r.contentType = "text/csv";
         },
         "text/csv", "a,b\n1,2\n"},
        {"POST multipart", "POST",
         [](HTTPRequest& r) {
             r.form = HTTPRequest::Form::Multipart;
             r.parts = {{"title", "Hello \"you\"", {}, {}},
                        {"photo", QByteArray("\x89PNG\r\n\0\x01", 8), "a b.png", "image/png"},
                        {"say \"hi\"", "z", "notes.txt", {}}};
         },
         "multipart/form-data; boundary=", ""},
    };
    return cases;
}

class HTTPClientForms : public ::testing::TestWithParam<Scheme> {};

TEST_P(HTTPClientForms, SendsEachMethodAndFormExactly)
{
    trustTestAuthority();
    LocalHttpServer server(GetParam());
    server.route("*", "/form", Answer::json(QVariantMap{{"ok", true}}));
    for (const FormCase& row : formCases()) {
        SCOPED_TRACE(row.name);
        server.clearRequests();
        HTTPRequest request = requestFor(server.url("/form"), row.method);
        row.fill(request);
        const Result result = runRequest(request);

        ASSERT_FALSE(result.error) << result.error->description.toStdString();
        EXPECT_EQ(result.calls, 1);
        EXPECT_TRUE(result.onMainThread);
        EXPECT_EQ(result.response.status, 200);
        EXPECT_EQ(result.response.json(), QVariant(QVariantMap{{"ok", true}}));
        ASSERT_EQ(server.requests().size(), 1);
        const LocalHttpServer::Request sent = server.requests().first();
        EXPECT_EQ(sent.method, row.method);
        EXPECT_EQ(sent.path, "/form");
        EXPECT_TRUE(sent.header("Content-Type").startsWith(row.contentType)) << sent.header("Content-Type").toStdString();
        if (!row.contentType.startsWith("multipart/"))
            EXPECT_EQ(sent.body, row.body);
    }

    // The multipart row again, part by part.
    const Result multipart = [&] {
        server.clearRequests();
        HTTPRequest request = requestFor(server.url("/form"), "POST");
        formCases().last().fill(request);
        return runRequest(request);
    }();
    ASSERT_FALSE(multipart.error);
    const auto parts = server.requests().first().multipartParts();
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(parts[0].name, "title");
    EXPECT_EQ(parts[0].fileName, "");
    EXPECT_EQ(parts[0].contentType, "");
    EXPECT_EQ(parts[0].data, "Hello \"you\"");
    EXPECT_EQ(parts[1].name, "photo");
    EXPECT_EQ(parts[1].fileName, "a b.png");
    EXPECT_EQ(parts[1].contentType, "image/png");
    EXPECT_EQ(parts[1].data, QByteArray("\x89PNG\r\n\0\x01", 8));
    // A quote in a name cannot end the parameter early.
    EXPECT_EQ(parts[2].name, "say %22hi%22");
    EXPECT_EQ(parts[2].fileName, "notes.txt");
    EXPECT_EQ(parts[2].contentType, "application/octet-stream");
}

INSTANTIATE_TEST_SUITE_P(Schemes, HTTPClientForms, ::testing::Values(Scheme::Http, Scheme::Https),
                         [](const auto& info) { return info.param == Scheme::Http ? "Http" : "Https"; });

TEST(HTTPClient, EncodesEachQueryValueOnItsOwn)
{
    LocalHttpServer server;
    server.route("GET", "/search", Answer::text("found"));
    const QList<QPair<QString, QString>> pairs = {
        {"q", "a&b=c"}, {"plus", "1+1"}, {"space", "x y"}, {"name", "Zoë 東京"}, {"a=b", ""}, {"tilde", "-._~"}};
    HTTPRequest request = requestFor(server.url("/search?fixed=1"));
    request.query = pairs;
    const Result result = runRequest(request);

    ASSERT_FALSE(result.error);
    EXPECT_EQ(result.response.body, "found");
    const LocalHttpServer::Request sent = server.requests().value(0);
    EXPECT_EQ(sent.rawQuery, "fixed=1&q=a%26b%3Dc&plus=1%2B1&space=x%20y&name=Zo%C3%AB%20%E6%9D%B1%E4%BA%AC&a%3Db=&tilde=-._~");
    const QList<QPair<QString, QString>> expected = QList<QPair<QString, QString>>{{"fixed", "1"}} + pairs;
    EXPECT_EQ(sent.query, expected);
}

// ---- Failures --------------------------------------------------------------

TEST(HTTPClient, FailuresCarryTheirDomainCodeAndBody)
{
    LocalHttpServer server;
    Answer serverError = Answer::json(QVariantMap{{"error", "boom"}}, 500);
    Answer challenge = Answer::text("sign in first", 401);
    challenge.headers.append(qMakePair(QByteArray("WWW-Authenticate"), QByteArray("Basic realm=\"shop\"")));
    Answer dropped;
    dropped.drop = Answer::Drop::AfterRequest;
    Answer cut = Answer::text(QByteArray(4000, 'x'));
    cut.drop = Answer::Drop::MidBody;
    Answer cutChunked = cut;
    cutChunked.chunked = true;
    Answer large = Answer::text(QByteArray(5000, 'x'));
    Answer largeChunked = large;
    largeChunked.chunked = true;
    largeChunked.pieceBytes = 700;

    struct Row {
        const char* name;
        Answer answer;
        QString domain;
        int code; // 0: any
        QByteArray body;
    };
    const QList<Row> rows = {
        {"server error", serverError, "HTTP", 500, R"({"error":"boom"})"},
        {"authentication challenge", challenge, "HTTP", 401, "sign in first"},
        {"dropped after the request", dropped, "Network", 0, ""},
        {"dropped mid-body", cut, "Network", 0, ""},
        {"chunked, dropped mid-body", cutChunked, "Network", 0, ""},
        {"too large (Content-Length)", large, "Network", HTTPClient::TooLargeCode, ""},
        {"too large (chunked)", largeChunked, "Network", HTTPClient::TooLargeCode, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        server.route("GET", "/fail", row.answer);
        HTTPRequest request = requestFor(server.url("/fail"));
        request.maxBodyBytes = 4096;
        const Result result = runRequest(request);
        EXPECT_EQ(result.calls, 1);
        EXPECT_TRUE(result.onMainThread);
        ASSERT_TRUE(result.error);
        EXPECT_EQ(result.error->domain, row.domain);
        if (row.code)
            EXPECT_EQ(result.error->code, row.code);
        EXPECT_FALSE(result.error->description.isEmpty());
        if (!row.body.isEmpty())
            EXPECT_EQ(result.response.body, row.body);
        if (row.domain == "HTTP")
            EXPECT_EQ(result.response.status, row.code);
    }

    // A missing route is a 404.
    const Result missing = runRequest(requestFor(server.url("/nowhere")));
    ASSERT_TRUE(missing.error);
    EXPECT_EQ(missing.error->domain, "HTTP");
    EXPECT_EQ(missing.error->code, 404);
}

TEST(HTTPClient, RefusesAddressesItCannotOrMustNotLoad)
{
    quint16 closedPort;
    {
        LocalHttpServer gone;
        closedPort = gone.port();
    }
    struct Row {
        const char* name;
        QUrl url;
        int code;
    };
    const QList<Row> rows = {
        {"nobody listening", QUrl(QString("http://127.0.0.1:%1/").arg(closedPort)), 1 /* ConnectionRefusedError */},
        {"local file", QUrl("file:///etc/hostname"), HTTPClient::BadURLCode},
        {"no address", QUrl(), HTTPClient::BadURLCode},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Result result = runRequest(requestFor(row.url));
        EXPECT_EQ(result.calls, 1);
        ASSERT_TRUE(result.error);
        EXPECT_EQ(result.error->domain, "Network");
        EXPECT_EQ(result.error->code, row.code);
    }
}

TEST(HTTPClient, IdleTimeoutEndsSilenceButNotATrickle)
{
    // Pauses far inside the idle time, silences far past it: a loaded
    // machine stretches both and still tells them apart.
    constexpr int kIdleMs = 1200;
    LocalHttpServer server;
    Answer stall;
    stall.stall = true;
    Answer late = Answer::text("late");
    late.delayMs = 3 * kIdleMs;
    Answer trickle = Answer::text("0123456789abcdefghijklmnopqrst");
    trickle.pieceBytes = 1;
    trickle.pieceDelayMs = 50; // 30 pieces: 1.5 s in all, past the idle time
    Answer chunkedTrickle = trickle;
    chunkedTrickle.chunked = true;
    Answer stopsMidway = trickle;
    stopsMidway.pieceBytes = 15;
    stopsMidway.pieceDelayMs = 5 * kIdleMs;

    struct Row {
        const char* name;
        Answer answer;
        bool timesOut;
    };
    const QList<Row> rows = {
        {"stalled", stall, true},
        {"answer later than the timeout", late, true},
        {"trickle with Content-Length", trickle, false},
        {"chunked trickle", chunkedTrickle, false},
        {"trickle that stops", stopsMidway, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        server.route("GET", "/slow", row.answer);
        HTTPRequest request = requestFor(server.url("/slow"));
        request.idleTimeoutMs = kIdleMs;
        const Result result = runRequest(request, 20000);
        EXPECT_EQ(result.calls, 1);
        if (row.timesOut) {
            ASSERT_TRUE(result.error);
            EXPECT_EQ(result.error->domain, "Network");
            EXPECT_EQ(result.error->code, HTTPClient::TimedOutCode);
            EXPECT_EQ(result.error->description, "The server 127.0.0.1 stopped answering.");
            EXPECT_GE(result.elapsedMs, kIdleMs * 95 / 100); // coarse timers may fire 5% early
            EXPECT_LT(result.elapsedMs, 3 * kIdleMs); // a loaded machine is late, never the 60 s default
        } else {
            ASSERT_FALSE(result.error) << result.error->description.toStdString();
            EXPECT_EQ(result.response.body, "0123456789abcdefghijklmnopqrst");
            EXPECT_GT(result.elapsedMs, kIdleMs);
        }
    }
}

TEST(HTTPClient, DeadlineEndsATrickleThatWouldNeverEnd)
{
    LocalHttpServer server;
    Answer endless = Answer::text(QByteArray(100, 'x'));
    endless.pieceBytes = 1;
    endless.pieceDelayMs = 50; // 5 s in all, each byte well inside the idle timeout
    server.route("GET", "/endless", endless);
    HTTPRequest request = requestFor(server.url("/endless"));
    request.idleTimeoutMs = 1000;
    request.deadlineMs = 400;
    const Result result = runRequest(request);
    EXPECT_EQ(result.calls, 1);
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->code, HTTPClient::TimedOutCode);
    EXPECT_GE(result.elapsedMs, 360);
    EXPECT_LT(result.elapsedMs, 3000); // a loaded machine is late; without the deadline it ends in 5 s, unfailed
}

TEST(HTTPClient, ReadsJsonAnswersOffTheMainThread)
{
    LocalHttpServer server;
    server.route("GET", "/good", Answer::json(QVariantMap{{"results", QVariantList{1, "two"}}}));
    server.route("GET", "/bad", Answer::text("{\"results\": [1,", 200, "application/json"));
    server.route("GET", "/refused", Answer::json(QVariantMap{{"code", 101}}, 404));

    HTTPRequest request = requestFor(server.url("/good"));
    request.decodeJson = true;
    const Result good = runRequest(request);
    EXPECT_EQ(good.calls, 1);
    EXPECT_TRUE(good.onMainThread);
    ASSERT_FALSE(good.error);
    EXPECT_EQ(good.response.json(), QVariant(QVariantMap{{"results", QVariantList{1, "two"}}}));

    request.url = server.url("/bad");
    const Result bad = runRequest(request);
    QString why;
    EXPECT_FALSE(bad.response.json(&why));
    EXPECT_FALSE(why.isEmpty());

    // Error answers are read too: servers say why in their body.
    request.url = server.url("/refused");
    const Result refused = runRequest(request);
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(refused.response.json().value_or(QVariant()).toMap().value("code").toInt(), 101);
}

// ---- TLS and redirects -------------------------------------------------------

TEST(HTTPClient, RedirectsToAnotherHostCarryNothingOfTheRequest)
{
    LocalHttpServer origin;
    LocalHttpServer other;
    other.route("GET", "/final", Answer::text("other host"));
    other.route("POST", "/final", Answer::text("other host"));
    origin.route("GET", "/final", Answer::text("same host"));
    // The same loopback address under another name is another host.
    QUrl elsewhere = other.url("/final");
    elsewhere.setHost("localhost");
    origin.route("GET", "/away", Answer::redirect(elsewhere));
    origin.route("POST", "/away", Answer::redirect(elsewhere, 307));
    // The same address on another port is another origin, too.
    origin.route("GET", "/port", Answer::redirect(other.url("/final")));
    origin.route("POST", "/port", Answer::redirect(other.url("/final"), 307));
    origin.route("GET", "/here", Answer::redirect(origin.url("/final")));

    struct Row {
        const char* name;
        QByteArray method;
        QByteArray path;
        bool keyHeader;
        bool stayOnHost;
        QByteArray body; // empty: refused
    };
    const QList<Row> rows = {
        {"a plain fetch (a picture) follows", "GET", "/away", false, false, "other host"},
        {"a request with a key header is refused", "GET", "/away", true, false, ""},
        {"an API call is refused", "GET", "/away", false, true, ""},
        {"a body that a 307 would send again is refused", "POST", "/away", false, false, ""},
        {"another port: a key header is refused", "GET", "/port", true, false, ""},
        {"another port: an API call is refused", "GET", "/port", false, true, ""},
        {"another port: a body a 307 would send again is refused", "POST", "/port", false, false, ""},
        {"another port: a plain fetch follows", "GET", "/port", false, false, "other host"},
        {"on the same host the headers go along", "GET", "/here", true, false, "same host"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        HTTPRequest request = requestFor(origin.url(QString::fromLatin1(row.path)), row.method);
        if (row.keyHeader)
            request.headers = {{"X-Parse-Client-Key", "secret-key"}};
        if (row.method == "POST") {
            request.form = HTTPRequest::Form::JSON;
            request.json = QVariantMap{{"paymentSecret", "sk_live"}};
        }
        request.stayOnHost = row.stayOnHost;
        const qsizetype otherSeen = other.requests().size();
        const Result result = runRequest(request);
        EXPECT_EQ(result.calls, 1);
        if (row.body.isEmpty()) {
            ASSERT_TRUE(result.error);
            EXPECT_EQ(result.error->domain, "Network");
            EXPECT_EQ(result.error->code, HTTPClient::CrossHostRedirectCode);
            EXPECT_TRUE(result.error->description.contains(row.path == "/away" ? QString("localhost")
                                                                               : QString("127.0.0.1:%1").arg(other.port())))
                << result.error->description.toStdString();
            EXPECT_EQ(other.requests().size(), otherSeen) << "the request reached the other host";
        } else {
            ASSERT_FALSE(result.error) << result.error->description.toStdString();
            EXPECT_EQ(result.response.body, row.body);
        }
    }
    EXPECT_EQ(origin.requests().last().header("X-Parse-Client-Key"), "secret-key");
}

TEST(HTTPClient, ARedirectThatWouldSendAPostAgainAsAGetFails)
{
    LocalHttpServer server;
    server.route("*", "/done", [](const LocalHttpServer::Request& request) {
        return Answer::text(request.method + " " + request.body);
    });
    struct Row {
        QByteArray method;
        int status;
        QByteArray body; // empty: refused, and nothing reached /done
    };
    const QList<Row> rows = {
        {"POST", 301, ""},
        {"POST", 302, ""},
        {"POST", 303, ""},
        {"PUT", 303, ""},
        {"POST", 307, "POST {\"charge\":1}"},
        {"POST", 308, "POST {\"charge\":1}"},
        {"GET", 302, "GET "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE((row.method + " " + QByteArray::number(row.status)).constData());
        server.route("*", "/pay", Answer::redirect(server.url("/done"), row.status));
        server.clearRequests();
        HTTPRequest request = requestFor(server.url("/pay"), row.method);
        if (row.method != "GET") {
            request.form = HTTPRequest::Form::JSON;
            request.json = QVariantMap{{"charge", 1}};
        }
        const Result result = runRequest(request);
        EXPECT_EQ(result.calls, 1);
        if (row.body.isEmpty()) {
            ASSERT_TRUE(result.error);
            EXPECT_EQ(result.error->domain, "Network");
            EXPECT_EQ(result.error->code, HTTPClient::MethodChangedRedirectCode);
            EXPECT_FALSE(result.error->description.isEmpty());
            EXPECT_EQ(server.requests().size(), 1) << "the request went on to /done";
        } else {
            ASSERT_FALSE(result.error) << result.error->description.toStdString();
            EXPECT_EQ(result.response.body, row.body);
        }
    }
}

TEST(HTTPClient, ABodyThatEndsShortOfItsFramingFailsWhateverItsEncoding)
{
    LocalHttpServer server;
    QByteArray text;
    for (int i = 0; i < 4000; ++i)
        text += "line " + QByteArray::number(i) + " of a feed that packs well\n";
    const QByteArray gzip = packed(text);
    const auto encoded = [](const QByteArray& body, const QByteArray& encoding) {
        Answer answer = Answer::text(body);
        answer.headers.append({"Content-Encoding", encoding});
        return answer;
    };
    Answer cutGzip = encoded(gzip, "gzip");
    cutGzip.drop = Answer::Drop::MidBody;
    Answer cutChunkedGzip = cutGzip;
    cutChunkedGzip.chunked = true;
    cutChunkedGzip.pieceBytes = 1000;
    Answer chunkedGzip = encoded(gzip, "gzip");
    chunkedGzip.chunked = true;
    chunkedGzip.pieceBytes = 1000;
    Answer cutPlain = Answer::text(text);
    cutPlain.drop = Answer::Drop::MidBody;
    QByteArray broken = gzip;
    broken[broken.size() / 2] = char(~broken[broken.size() / 2]);

    struct Row {
        const char* name;
        Answer answer;
        int code; // 0: a success with the whole text
        qint64 cap = 32ll * 1024 * 1024;
    };
    const QList<Row> rows = {
        {"gzip", encoded(gzip, "gzip"), 0},
        {"gzip, chunked", chunkedGzip, 0},
        {"zlib deflate", encoded(packed(text, Packing::Zlib), "deflate"), 0},
        {"bare deflate", encoded(packed(text, Packing::RawDeflate), "deflate"), 0},
        {"plain, cut short", cutPlain, HTTPClient::CutShortCode},
        {"gzip, cut short of its length", cutGzip, HTTPClient::CutShortCode},
        {"gzip, chunked, cut short", cutChunkedGzip, -1},
        // The length matches the bytes sent, but the packed stream has no end.
        {"gzip stream without its end", encoded(gzip.left(gzip.size() / 2), "gzip"), HTTPClient::CutShortCode},
        {"gzip, damaged", encoded(broken, "gzip"), HTTPClient::BadEncodingCode},
        {"an encoding never asked for", encoded(gzip, "br"), HTTPClient::BadEncodingCode},
        {"gzip that unpacks past the cap", encoded(packed(QByteArray(8 << 20, '\0')), "gzip"), HTTPClient::TooLargeCode,
         1 << 20},
    };
    for (const Row& row : rows) {
        for (const bool streamed : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (streamed ? ", streamed" : ""));
            server.route("GET", "/feed", row.answer);
            QByteArray chunks;
            HTTPRequest request = requestFor(server.url("/feed"));
            request.maxBodyBytes = row.cap;
            if (streamed)
                request.chunk = [&](const QByteArray& data) { chunks += data; };
            const Result result = runRequest(request);
            EXPECT_EQ(result.calls, 1);
            if (row.code == 0) {
                ASSERT_FALSE(result.error) << result.error->description.toStdString();
                EXPECT_EQ(streamed ? chunks : result.response.body, text);
                continue;
            }
            ASSERT_TRUE(result.error) << "handed over as a success";
            EXPECT_EQ(result.error->domain, "Network");
            if (row.code > 0)
                EXPECT_EQ(result.error->code, row.code) << result.error->description.toStdString();
            EXPECT_FALSE(result.error->description.isEmpty());
        }
    }
    // Asked for by the client, so it can check the packed bytes itself.
    EXPECT_EQ(server.requests().last().header("Accept-Encoding"), "gzip, deflate");
}

// A redirect back to an address already asked is a loop only when nothing
// changed meanwhile: a page that sets a cookie and sends the request back (a
// consent or sign-in page) is followed. Loops of any shape, and chains that
// never end, fail with the loop's words, not the last redirect's status.
TEST(HTTPClient, RedirectsEndInALoopOnlyWhenNothingChanged)
{
    LocalHttpServer server;
    server.route("GET", "/a", Answer::redirect(server.url("/b")));
    server.route("GET", "/b", Answer::redirect(server.url("/a")));
    server.route("GET", "/self", Answer::redirect(server.url("/self"), 307));
    server.route("GET", "/chain", [url = server.url("/chain")](const LocalHttpServer::Request& request) {
        QUrl next = url;
        next.setQuery("n=" + QString::number(request.queryValue("n").toInt() + 1));
        return Answer::redirect(next);
    });
    server.route("GET", "/round/page", [url = server.url("/round/consent")](const LocalHttpServer::Request& request) {
        return request.header("Cookie").contains("consent=yes") ? Answer::text("welcome") : Answer::redirect(url);
    });
    server.route("GET", "/round/consent", [url = server.url("/round/page")](const LocalHttpServer::Request&) {
        Answer answer = Answer::redirect(url);
        answer.headers.append({QByteArray("Set-Cookie"), "consent=yes; Path=/round"});
        return answer;
    });
    // Sets its cookie again and again, to the same value: nothing changes.
    server.route("GET", "/again/page", Answer::redirect(server.url("/again/consent")));
    Answer sameCookie = Answer::redirect(server.url("/again/page"));
    sameCookie.headers.append({QByteArray("Set-Cookie"), "seen=1; Path=/again"});
    server.route("GET", "/again/consent", sameCookie);

    const QString loop = "The server sent the request round in a loop of redirects. Open the address in a web browser "
                         "to see where it leads, or try again later.";
    struct Row {
        const char* name;
        QByteArray path;
        QByteArray body; // empty: the loop's failure
    };
    const QList<Row> rows = {
        {"a redirect to itself", "/self", {}},
        {"redirects between two addresses", "/a", {}},
        {"a chain of distinct addresses that never ends", "/chain", {}},
        {"a page that sets its cookie again unchanged", "/again/page", {}},
        {"a cookie set on the way back", "/round/page", "welcome"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        server.clearRequests();
        const Result result = runRequest(requestFor(server.url(row.path)));
        EXPECT_EQ(result.calls, 1);
        if (!row.body.isEmpty()) {
            ASSERT_FALSE(result.error) << result.error->description.toStdString();
            EXPECT_EQ(result.response.status, 200);
            EXPECT_EQ(result.response.body, row.body);
            continue;
        }
        ASSERT_TRUE(result.error) << "handed over as a success: " << result.response.body.left(40).toStdString();
        EXPECT_EQ(result.error->domain, "Network");
        EXPECT_EQ(result.error->code, int(QNetworkReply::TooManyRedirectsError));
        EXPECT_EQ(result.error->description, loop);
        // Qt may send a hop twice (a connection closed under it): addresses count.
        QSet<QByteArray> asked;
        for (const LocalHttpServer::Request& request : server.requests())
            asked.insert(request.path + '?' + request.rawQuery);
        EXPECT_LE(asked.size(), 11) << "followed past the limit";
    }
}

// How a body's end is judged (RFC 9112 section 6.3): chunks win over any
// Content-Length, lengths that disagree are no framing at all, and a body
// that runs to the connection's close is whole only when the close is one.
TEST(HTTPClient, JudgesWhereABodyEndsAsHTTP11Does)
{
    LocalHttpServer server;
    QByteArray text;
    for (int i = 0; i < 400; ++i)
        text += "line " + QByteArray::number(i) + " of the answer\n";

    Answer chunkedWithLength = Answer::text(text);
    chunkedWithLength.chunked = true;
    chunkedWithLength.pieceBytes = 1000;
    chunkedWithLength.headers.append({QByteArray("Content-Length"), QByteArray::number(text.size() * 2)});
    Answer twoLengths = Answer::text("short");
    twoLengths.closeDelimited = true;
    twoLengths.headers.append({QByteArray("Content-Length"), "5"});
    twoLengths.headers.append({QByteArray("Content-Length"), "50"});
    Answer closeDelimited = Answer::text(text);
    closeDelimited.closeDelimited = true;

    struct Row {
        const char* name;
        Answer answer;
        QByteArray body; // empty: a failure of that code
        int code = 0;
    };
    const QList<Row> rows = {
        {"chunked, with a Content-Length", chunkedWithLength, text},
        {"two different Content-Lengths", twoLengths, {}, HTTPClient::BadFramingCode},
        {"to the connection's close", closeDelimited, text},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        server.route("GET", "/answer", row.answer);
        const Result result = runRequest(requestFor(server.url("/answer")));
        EXPECT_EQ(result.calls, 1);
        if (!row.body.isEmpty()) {
            ASSERT_FALSE(result.error) << result.error->description.toStdString();
            EXPECT_EQ(result.response.body, row.body);
            continue;
        }
        ASSERT_TRUE(result.error) << "handed over as a success: " << result.response.body.left(40).toStdString();
        EXPECT_EQ(result.error->domain, "Network");
        EXPECT_EQ(result.error->code, row.code) << result.error->description.toStdString();
    }
}

// One request to a host reset before its answer began does not fail the
// others under way to that host.
TEST(HTTPClient, GoodRequestsSucceedBesideResetOnes)
{
    LocalHttpServer server;
    server.route("GET", "/good", Answer::text("good"));
    Answer reset;
    reset.drop = Answer::Drop::AfterRequest;
    reset.reset = true;
    server.route("GET", "/reset", reset);

    auto good = std::make_shared<int>(0);
    auto ended = std::make_shared<int>(0);
    auto failures = std::make_shared<QStringList>();
    for (int i = 0; i < 10; ++i) {
        HTTPClient::shared().send(requestFor(server.url("/reset")), [ended](const HTTPResponse&, const std::optional<Error>&) {
            ++*ended;
        });
        HTTPClient::shared().send(requestFor(server.url("/good")),
                                  [good, ended, failures](const HTTPResponse& response, const std::optional<Error>& error) {
                                      ++*ended;
                                      if (!error && response.body == "good")
                                          ++*good;
                                      else if (error)
                                          failures->append(error->description);
                                  });
    }
    ASSERT_TRUE(waitUntil([&] { return *ended == 20; }, 30000)) << *ended;
    EXPECT_EQ(*good, 10) << failures->join(" | ").toStdString();
    EXPECT_TRUE(settle());
}

TEST(HTTPClient, StopsReadingAtTheCapAsTheBytesArrive)
{
    LocalHttpServer server;
    Answer huge = Answer::text(QByteArray(48 << 20, 'x'));
    huge.chunked = true;
    huge.pieceBytes = 1 << 20;
    server.route("GET", "/huge", huge);
    qint64 seen = 0;
    HTTPRequest request = requestFor(server.url("/huge"));
    request.maxBodyBytes = 1 << 20;
    request.progress = [&](qint64 received, qint64) { seen = qMax(seen, received); };
    request.chunk = [&](const QByteArray& data) {};
    const Result result = runRequest(request, 30000);
    ASSERT_EQ(result.calls, 1);
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->code, HTTPClient::TooLargeCode);
    // A little past the cap, never the tens of megabytes the server had ready.
    EXPECT_LT(seen, 4 << 20);
}

TEST(HTTPClient, VerifiesCertificates)
{
    LocalHttpServer untrusted(Scheme::Https, LocalHttpServer::Trust::Untrusted);
    untrusted.route("GET", "/", Answer::text("secret"));
    const Result refused = runRequest(requestFor(untrusted.url()));
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(refused.error->domain, "Network");
    EXPECT_EQ(refused.error->code, HTTPClient::TLSFailedCode);
    EXPECT_TRUE(refused.response.body.isEmpty());

    trustTestAuthority();
    LocalHttpServer trusted(Scheme::Https);
    trusted.route("GET", "/", Answer::text("hello"));
    const Result accepted = runRequest(requestFor(trusted.url()));
    ASSERT_FALSE(accepted.error) << accepted.error->description.toStdString();
    EXPECT_EQ(accepted.response.body, "hello");

    // Trusting the test authority adds to the system's authorities, never replaces them.
    const QList<QSslCertificate> authorities = HTTPClient::shared().sslConfiguration().caCertificates();
    EXPECT_TRUE(authorities.contains(trusted.caCertificate()));
    for (const QSslCertificate& system : QSslConfiguration::systemCaCertificates())
        ASSERT_TRUE(authorities.contains(system)) << system.subjectDisplayName().toStdString();
}

TEST(HTTPClient, FollowsRedirectsButNeverDownToPlainHTTP)
{
    trustTestAuthority();
    LocalHttpServer plain;
    LocalHttpServer secure(Scheme::Https);
    plain.route("GET", "/final", Answer::text("plain final"));
    secure.route("GET", "/final", Answer::text("secure final"));
    plain.route("GET", "/same", Answer::redirect(plain.url("/final")));
    plain.route("GET", "/up", Answer::redirect(secure.url("/final"), 301));
    secure.route("GET", "/down", Answer::redirect(plain.url("/final")));

    const Result same = runRequest(requestFor(plain.url("/same")));
    ASSERT_FALSE(same.error);
    EXPECT_EQ(same.response.body, "plain final");
    EXPECT_EQ(same.response.url, plain.url("/final"));

    const Result up = runRequest(requestFor(plain.url("/up")));
    ASSERT_FALSE(up.error);
    EXPECT_EQ(up.response.body, "secure final");

    const qsizetype plainSeen = plain.requests().size();
    const Result down = runRequest(requestFor(secure.url("/down")));
    ASSERT_TRUE(down.error);
    EXPECT_EQ(down.error->domain, "Network");
    EXPECT_EQ(down.error->code, HTTPClient::InsecureRedirectCode);
    EXPECT_EQ(plain.requests().size(), plainSeen) << "the downgraded request went out";
}

// ---- Streaming, cancel, threads --------------------------------------------

TEST(HTTPClient, StreamsSuccessfulBodiesAndKeepsErrorBodies)
{
    LocalHttpServer server;
    Answer file = Answer::text(QByteArray(100000, 'd'));
    file.pieceBytes = 30000;
    file.pieceDelayMs = 20;
    server.route("GET", "/file", file);
    server.route("GET", "/missing", Answer::text("no such file", 404));

    for (const QByteArray path : {QByteArray("/file"), QByteArray("/missing")}) {
        SCOPED_TRACE(path.constData());
        QByteArray streamed;
        qint64 lastProgress = 0;
        HTTPRequest request = requestFor(server.url(path));
        request.chunk = [&](const QByteArray& data) { streamed += data; };
        request.progress = [&](qint64 received, qint64) { lastProgress = received; };
        const Result result = runRequest(request);
        if (path == "/file") {
            ASSERT_FALSE(result.error);
            EXPECT_EQ(streamed, QByteArray(100000, 'd'));
            EXPECT_TRUE(result.response.body.isEmpty());
            EXPECT_EQ(lastProgress, 100000);
        } else {
            ASSERT_TRUE(result.error);
            EXPECT_EQ(result.error->code, 404);
            EXPECT_TRUE(streamed.isEmpty());
            EXPECT_EQ(result.response.body, "no such file");
        }
    }
}

TEST(HTTPClient, CancelledRequestsNeverCallBack)
{
    LocalHttpServer server;
    Answer stall;
    stall.stall = true;
    server.route("GET", "/stall", stall);
    server.route("GET", "/quick", Answer::text("quick"));

    int calls = 0;
    const auto count = [&](const HTTPResponse&, const std::optional<Error>&) { ++calls; };
    const quint64 waiting = HTTPClient::shared().send(requestFor(server.url("/stall")), count);
    ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 1; }));
    HTTPClient::shared().cancel(waiting);
    // Cancelled before it even started, while its answer is ready at once.
    HTTPClient::shared().cancel(HTTPClient::shared().send(requestFor(server.url("/quick")), count));
    ASSERT_TRUE(settle());
    EXPECT_EQ(calls, 0);
    HTTPClient::shared().cancel(waiting); // twice: ignored
}

TEST(HTTPClient, CompletesOnTheMainThreadWhenSentFromAnother)
{
    LocalHttpServer server;
    server.route("GET", "/", Answer::text("ok"));
    auto result = std::make_shared<Result>();
    QThread* worker = QThread::create([&] {
        HTTPClient::shared().send(requestFor(server.url()), [result](const HTTPResponse& response, const std::optional<Error>& error) {
            ++result->calls;
            result->onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
            result->response = response;
            result->error = error;
        });
    });
    worker->start();
    ASSERT_TRUE(waitUntil([&] { return result->calls > 0; }));
    worker->wait();
    delete worker;
    ASSERT_TRUE(settle());
    EXPECT_EQ(result->calls, 1);
    EXPECT_TRUE(result->onMainThread);
    EXPECT_FALSE(result->error);
    EXPECT_EQ(result->response.body, "ok");
}

// ---- Each request its own answer -----------------------------------------

// Sends the requests all at once, at most `atOnce` under way, and waits for
// every completion.
QList<Result> runRequests(const QList<HTTPRequest>& requests, int atOnce, int timeoutMs = 60000)
{
    auto results = std::make_shared<QList<Result>>(requests.size());
    auto ended = std::make_shared<int>(0);
    auto next = std::make_shared<int>(0);
    auto sendNext = std::make_shared<std::function<void()>>();
    *sendNext = [=, weak = std::weak_ptr(sendNext)] {
        const int index = (*next)++;
        if (index >= requests.size())
            return;
        HTTPClient::shared().send(requests[index], [=](const HTTPResponse& response, const std::optional<Error>& error) {
            Result& result = (*results)[index];
            ++result.calls;
            result.response = response;
            result.error = error;
            ++*ended;
            if (const auto again = weak.lock())
                (*again)();
        });
    };
    for (int i = 0; i < atOnce; ++i)
        (*sendNext)();
    EXPECT_TRUE(waitUntil([&] { return *ended >= requests.size(); }, timeoutMs)) << *ended << " of " << requests.size();
    EXPECT_TRUE(settle());
    return *results;
}

// Every hop of a redirect is a request and an answer of its own, read whole
// before the next goes out on a keep-alive connection: a page that sets a
// cookie and sends the request back to where it came from, and hops whose
// bodies have different lengths, are answered whole, one at a time or
// sixteen at once, each address asked as often as its hops need.
TEST(HTTPClient, RedirectHopsAreAnsweredWholeOnKeepAliveConnections)
{
    LocalHttpServer server;
    const QString run = QString::number(QRandomGenerator::global()->generate64(), 36); // cookies outlive a test
    const QByteArray filler = QByteArray(3000, 'w');
    const auto keptAlive = [](Answer answer) {
        answer.keepAlive = true;
        return answer;
    };
    const auto moved = [&](const QUrl& to) {
        Answer answer = keptAlive(Answer::redirect(to));
        answer.body = "moved\n";
        return answer;
    };
    server.route("GET", "/trip/page", [=, url = server.url("/trip/consent")](const LocalHttpServer::Request& request) {
        const QString n = request.queryValue("n");
        const QByteArray cookie = "trip" + n.toLatin1() + "=yes";
        if (!request.header("Cookie").contains(cookie)) {
            QUrl consent = url;
            consent.setQuery("n=" + n);
            return moved(consent);
        }
        Answer answer = keptAlive(Answer::text("welcome " + n.toLatin1() + ' ' + filler));
        // Gone again, so that the cookies do not pile up over the requests.
        answer.headers.append({QByteArray("Set-Cookie"), "trip" + n.toLatin1() + "=; Max-Age=0; Path=/trip"});
        return answer;
    });
    server.route("GET", "/trip/consent", [=, url = server.url("/trip/page")](const LocalHttpServer::Request& request) {
        const QString n = request.queryValue("n");
        QUrl back = url;
        back.setQuery("n=" + n);
        Answer answer = moved(back);
        answer.headers.append({QByteArray("Set-Cookie"), "trip" + n.toLatin1() + "=yes; Path=/trip"});
        return answer;
    });
    server.route("GET", "/hop", [=, url = server.url("/hop/final")](const LocalHttpServer::Request& request) {
        QUrl final = url;
        final.setQuery("n=" + request.queryValue("n"));
        return moved(final);
    });
    server.route("GET", "/hop/final", [=](const LocalHttpServer::Request& request) {
        return keptAlive(Answer::text("answer " + request.queryValue("n").toLatin1()));
    });

    struct Row {
        const char* name;
        QString path;
        std::function<QByteArray(const QString&)> body;
        int asked; // requests the server sees for each
    };
    const QList<Row> rows = {
        {"a cookie round trip", "/trip/page", [&](const QString& n) { return "welcome " + n.toLatin1() + ' ' + filler; }, 3},
        {"hops of different lengths", "/hop", [](const QString& n) { return "answer " + n.toLatin1(); }, 2},
    };
    for (const Row& row : rows) {
        for (const int atOnce : {1, 16}) {
            SCOPED_TRACE(std::string(row.name) + (atOnce == 1 ? ", one at a time" : ", sixteen at once"));
            server.clearRequests();
            QList<HTTPRequest> requests;
            QStringList names;
            for (int i = 0; i < 200; ++i) {
                names.append(run + '-' + QString::number(atOnce) + '-' + QString::number(i));
                requests.append(requestFor(server.url(row.path + "?n=" + names.last())));
            }
            const QList<Result> results = runRequests(requests, atOnce);
            int whole = 0;
            for (int i = 0; i < results.size(); ++i) {
                const Result& result = results[i];
                EXPECT_EQ(result.calls, 1);
                if (!result.error && result.response.status == 200 && result.response.body == row.body(names[i]))
                    ++whole;
                else if (whole + 3 > i) // the first few that are not, said
                    ADD_FAILURE() << names[i].toStdString() << ": "
                                  << (result.error ? result.error->description.toStdString()
                                                   : result.response.body.left(60).toStdString());
            }
            EXPECT_EQ(whole, 200);
            EXPECT_EQ(server.requests().size(), 200 * row.asked) << "an address was asked more often than its hops need";
        }
    }
}

// Qt 6.4 ends a reply at an interim head and leaves the answer on the
// connection: that answer still reaches the request that asked for it (a
// GET), never the next request; a POST is not sent again to read it. An
// answer that came in one piece with its interim head Qt 6.4 throws away
// with the connection: the request fails, saying so.
TEST(HTTPClient, AnInterimHeadIsNeverTakenAsTheAnswer)
{
    LocalHttpServer server;
    Answer next = Answer::text("next answer");
    next.keepAlive = true;
    server.route("GET", "/next", next);

    struct Row {
        const char* name;
        QByteArray method;
        QList<int> interim;
        int delayMs; // of the answer after the heads
        bool read;   // false: the interim failure
    };
    const QList<Row> rows = {
        {"103 Early Hints before a GET's answer", "GET", {103}, 150, true},
        {"102 Processing before a GET's answer", "GET", {102}, 150, true},
        {"102 Processing before a POST's answer", "POST", {102}, 150, false},
        {"a GET's answer in one piece with its 103", "GET", {103}, 0, false},
        {"a GET's answer in one piece with two heads", "GET", {102, 103}, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Answer early = Answer::text("early answer");
        early.keepAlive = true;
        early.interim = row.interim;
        early.delayMs = row.delayMs;
        server.route(row.method, "/early", early);
        server.clearRequests();
        // The connection is open before the interim head: both go on it.
        ASSERT_EQ(runRequest(requestFor(server.url("/next"))).response.body, "next answer");

        HTTPRequest request = requestFor(server.url("/early"), row.method);
        if (row.method == "POST") {
            request.form = HTTPRequest::Form::Raw;
            request.body = "an order";
        }
        const Result first = runRequest(request);
        const Result second = runRequest(requestFor(server.url("/next")));

        EXPECT_EQ(first.calls, 1);
        if (!row.read) {
            ASSERT_TRUE(first.error) << "handed over as a success: " << first.response.body.toStdString();
            EXPECT_EQ(first.error->code, HTTPClient::InterimOnlyCode) << first.error->description.toStdString();
            int posted = 0;
            for (const LocalHttpServer::Request& sent : server.requests())
                posted += sent.method == "POST";
            EXPECT_EQ(posted, row.method == "POST" ? 1 : 0) << "the POST was sent again";
        } else {
            ASSERT_FALSE(first.error) << first.error->description.toStdString();
            EXPECT_EQ(first.response.status, 200);
            EXPECT_EQ(first.response.body, "early answer");
        }
        ASSERT_FALSE(second.error) << second.error->description.toStdString();
        EXPECT_EQ(second.response.body, "next answer");
    }
}

// A request cancelled after Qt ended its reply at an interim head, before
// that ending was handled here, leaves its answer on the connection: no
// other request reads it. Once with the cancel placed there on purpose, then
// among many requests under way, some cancelled at random moments, to
// answers with interim heads, drops, resets and redirects.
TEST(HTTPClient, ACancelledRequestLeavesItsAnswerToNoOtherRequest)
{
    LocalHttpServer server;
    const auto echoing = [](Answer answer) {
        return [answer](const LocalHttpServer::Request& request) {
            Answer echo = answer;
            echo.body = request.path + ' ' + request.queryValue("n").toLatin1();
            return echo;
        };
    };
    Answer plain = Answer::text({});
    plain.keepAlive = true;
    Answer hint = plain;
    hint.interim = {103};
    hint.delayMs = 100;
    Answer processing = hint;
    processing.interim = {102};
    Answer dropped;
    dropped.drop = Answer::Drop::AfterRequest;
    Answer reset = dropped;
    reset.reset = true;
    server.route("GET", "/ok", echoing(plain));
    server.route("GET", "/hint", echoing(hint));
    server.route("GET", "/processing", echoing(processing));
    server.route("GET", "/drop", dropped);
    server.route("GET", "/reset", reset);
    server.route("GET", "/moved", [url = server.url("/ok")](const LocalHttpServer::Request& request) {
        QUrl to = url;
        to.setQuery("n=" + request.queryValue("n"));
        Answer answer = Answer::redirect(to);
        answer.keepAlive = true;
        return answer;
    });

    // Whether Qt sends the next request on the connection that holds the
    // answer varies: a few rounds.
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("cancelled as its interim head ended it, round " + std::to_string(round));
        server.clearRequests();
        const quint64 early = HTTPClient::shared().send(requestFor(server.url("/hint?n=early")),
                                                        [](const HTTPResponse&, const std::optional<Error>&) {});
        ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 1; }));
        // The loop does not run meanwhile: Qt's own thread ends the reply at
        // the head, and the answer follows onto the connection.
        const QDeadlineTimer answered(hint.delayMs + 300);
        while (!answered.hasExpired()) {
        }
        HTTPClient::shared().cancel(early);
        const Result next = runRequest(requestFor(server.url("/ok?n=next")));
        ASSERT_FALSE(next.error) << next.error->description.toStdString();
        EXPECT_EQ(next.response.body.toStdString(), "/ok next");
    }

    SCOPED_TRACE("many under way, some cancelled");
    const QStringList paths = {"/ok", "/hint", "/processing", "/drop", "/reset", "/moved"};
    constexpr int kRequests = 1500;
    constexpr int kAtOnce = 40;
    struct Outcome {
        int calls = 0;
        bool cancelled = false;
        HTTPResponse response;
        std::optional<Error> error;
    };
    QRandomGenerator random(133);
    QList<Outcome> outcomes(kRequests);
    int ended = 0;
    int next = 0;
    std::function<void()> sendNext = [&] {
        const int index = next++;
        if (index >= kRequests)
            return;
        const QString path = paths[index % paths.size()];
        const quint64 handle = HTTPClient::shared().send(
            requestFor(server.url(path + "?n=" + QString::number(index))),
            [&, index](const HTTPResponse& response, const std::optional<Error>& error) {
                // A busy main thread: Qt's own thread ends replies at
                // their interim heads well before they are handled here.
                const QDeadlineTimer busy(std::chrono::milliseconds(3));
                while (!busy.hasExpired()) {
                }
                Outcome& outcome = outcomes[index];
                ++outcome.calls;
                outcome.response = response;
                outcome.error = error;
                ++ended;
                sendNext();
            });
        if (random.bounded(5) == 0) {
            MainThread::after(int(random.bounded(150)), [&, index, handle] {
                if (outcomes[index].calls > 0)
                    return;
                HTTPClient::shared().cancel(handle);
                outcomes[index].cancelled = true;
                ++ended;
                sendNext();
            });
        }
    };
    for (int i = 0; i < kAtOnce; ++i)
        sendNext();
    const bool allEnded = waitUntil([&] { return ended >= kRequests; }, 120000);
    EXPECT_TRUE(settle());
    ASSERT_TRUE(allEnded) << ended << " of " << kRequests;

    int misplaced = 0;
    for (int i = 0; i < kRequests; ++i) {
        const Outcome& outcome = outcomes[i];
        const QString path = paths[i % paths.size()];
        EXPECT_EQ(outcome.calls, outcome.cancelled ? 0 : 1) << i;
        if (outcome.calls == 0 || outcome.error)
            continue;
        const QByteArray own = (path == "/moved" ? QByteArray("/ok") : path.toLatin1()) + ' ' + QByteArray::number(i);
        if (outcome.response.body != own && ++misplaced <= 3)
            ADD_FAILURE() << path.toStdString() << "?n=" << i << " was answered " << outcome.response.body.toStdString();
    }
    EXPECT_EQ(misplaced, 0);
    // The answers that could not go wrong did not.
    for (int i = 0; i < kRequests; ++i) {
        const Outcome& outcome = outcomes[i];
        if (outcome.calls > 0 && (paths[i % paths.size()] == "/ok" || paths[i % paths.size()] == "/moved"))
            EXPECT_FALSE(outcome.error) << i << ": " << outcome.error->description.toStdString();
    }
}

// Memory that runs out while an answer is taken in, well below its cap,
// fails that request in words; the program goes on and later requests are
// answered. In a program of its own, its address space capped a little above
// what it maps once its connection pool is made: the earlier tests' free
// pieces of heap would count as room here.
TEST(HTTPClient, MemoryRunningOutForAnAnswerFailsOnlyThatRequest)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's allocator ends the program when the address space runs out";
#endif
    if (const QString address = qEnvironmentVariable("ORVALIS_TEST_HTTP_MEMORY_CAP"); !address.isEmpty()) {
        const QUrl base(address);
        ASSERT_EQ(runRequest(requestFor(base.resolved(QUrl("/small")))).response.body, "small");
        const qint64 room = mappedBytes() + (32 << 20) - qint64(mallinfo2().fordblks);
        const rlimit limit{rlim_t(room), rlim_t(room)};
        ASSERT_EQ(setrlimit(RLIMIT_AS, &limit), 0);
        HTTPRequest large = requestFor(base.resolved(QUrl("/large")));
        large.maxBodyBytes = 1ll << 30;
        const Result result = runRequest(large, 60000);
        EXPECT_EQ(result.calls, 1);
        ASSERT_TRUE(result.error) << "taken in whole: " << result.response.body.size() << " bytes";
        EXPECT_EQ(result.error->code, HTTPClient::TooLargeCode);
        EXPECT_EQ(result.error->description.toStdString(),
                  "There was not enough memory free to hold the answer of the server 127.0.0.1. "
                  "Close other programs, then try again.");
        const Result after = runRequest(requestFor(base.resolved(QUrl("/small"))));
        ASSERT_FALSE(after.error) << after.error->description.toStdString();
        EXPECT_EQ(after.response.body, "small");
        return;
    }
    LocalHttpServer server;
    server.route("GET", "/small", Answer::text("small"));
    server.route("GET", "/large", Answer::text(QByteArray(96 << 20, 'x')));
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ORVALIS_TEST_HTTP_MEMORY_CAP", server.url().toString());
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=HTTPClient.MemoryRunningOutForAnAnswerFailsOnlyThatRequest"});
    ASSERT_TRUE(child.waitForFinished(120000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString() << child.readAllStandardError().toStdString();
}

// A write that the server read and then let go unanswered reaches it once:
// Qt would send it again on a new connection. Over a fresh connection and a
// kept-alive one, with a body and with an empty one (its fields in the query).
TEST(HTTPClient, AWriteTheServerDropsReachesItOnce)
{
    LocalHttpServer server;
    Answer warm = Answer::text("warm");
    warm.keepAlive = true;
    server.route("GET", "/warm", warm);
    Answer closed;
    closed.drop = Answer::Drop::AfterRequest;
    Answer reset = closed;
    reset.reset = true;

    struct Row {
        const char* name;
        QByteArray method;
        Answer answer;
        bool keptAlive;
        bool empty; // the fields in the query, no body
    };
    const QList<Row> rows = {
        {"POST, closed", "POST", closed, false, false},
        {"POST, reset", "POST", reset, false, false},
        {"POST on a kept-alive connection, closed", "POST", closed, true, false},
        {"PUT on a kept-alive connection, reset", "PUT", reset, true, false},
        {"PATCH, closed", "PATCH", closed, false, false},
        {"empty POST, closed", "POST", closed, false, true},
        {"empty POST on a kept-alive connection, closed", "POST", closed, true, true},
        {"empty PUT, closed", "PUT", closed, false, true},
        {"empty PUT on a kept-alive connection, reset", "PUT", reset, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        server.route(row.method, "/write", row.answer);
        if (row.keptAlive)
            ASSERT_EQ(runRequest(requestFor(server.url("/warm"))).response.body, "warm");
        server.clearRequests();
        HTTPRequest request = requestFor(server.url("/write"), row.method);
        if (row.empty) {
            request.query = {{"name", "order 1"}};
        } else {
            request.form = HTTPRequest::Form::JSON;
            request.json = QVariantMap{{"order", 1}};
        }
        const Result result = runRequest(request);
        EXPECT_EQ(result.calls, 1);
        ASSERT_TRUE(result.error);
        EXPECT_EQ(result.error->domain, "Network");
        EXPECT_EQ(result.error->code, HTTPClient::CutShortCode) << result.error->description.toStdString();
        EXPECT_EQ(result.error->description,
                  "The server 127.0.0.1 closed the connection without answering. What was sent may have arrived; "
                  "it was not sent again.");
        EXPECT_EQ(server.requests().size(), 1) << "sent again";
    }
}

// A DELETE without a body has nothing to refuse Qt's resend with: Qt sends it
// again when its connection closes unanswered, and the failure says how
// often it went, as the server counted, or that it may have gone twice.
TEST(HTTPClient, ADeleteTheServerDropsSaysHowOftenItWasSent)
{
    LocalHttpServer server;
    Answer warm = Answer::text("warm");
    warm.keepAlive = true;
    server.route("GET", "/warm", warm);
    Answer closed;
    closed.drop = Answer::Drop::AfterRequest;
    Answer reset = closed;
    reset.reset = true;

    struct Row {
        const char* name;
        Answer answer;
        bool keptAlive;
    };
    const QList<Row> rows = {
        {"closed", closed, false},
        {"on a kept-alive connection, closed", closed, true},
        {"on a kept-alive connection, reset", reset, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        server.route("DELETE", "/item", row.answer);
        if (row.keptAlive)
            ASSERT_EQ(runRequest(requestFor(server.url("/warm"))).response.body, "warm");
        server.clearRequests();
        const Result result = runRequest(requestFor(server.url("/item"), "DELETE"));
        EXPECT_EQ(result.calls, 1);
        ASSERT_TRUE(result.error);
        EXPECT_EQ(result.error->code, HTTPClient::CutShortCode) << result.error->description.toStdString();
        // Qt may send it without saying so (a send cut short at once): the
        // words never say fewer sends than the server read.
        const qsizetype sent = server.requests().size();
        const QString closed = QStringLiteral("The server 127.0.0.1 closed the connection without answering. What was sent may have arrived");
        const QString told = result.error->description;
        EXPECT_TRUE(told == closed + QStringLiteral(", and may have been sent twice.")
                    || (sent > 1 && told == closed + QStringLiteral("; it was sent %1 times.").arg(sent)))
            << told.toStdString() << " (sent " << sent << " times)";
    }
}

// Requests to a host whose connections are all taken wait for one without
// the idle clock, which counts from when a request goes out; only their
// deadline ends the wait, and says so.
TEST(HTTPClient, RequestsWaitingForAConnectionAreNotTimedOutAsSilent)
{
    LocalHttpServer server;
    Answer drip = Answer::text(QByteArray(80, 'd'));
    drip.pieceBytes = 1;
    drip.pieceDelayMs = 50; // 4 s in all, each pause far inside the idle time
    server.route("GET", "/drip", drip);
    server.route("GET", "/fast", Answer::text("fast"));
    Answer stall;
    stall.stall = true;
    server.route("GET", "/stall", stall);

    QList<HTTPRequest> requests;
    for (int i = 0; i < 8; ++i)
        requests.append(requestFor(server.url("/drip?n=" + QString::number(i))));
    requests.append(requestFor(server.url("/fast?n=1")));
    requests.append(requestFor(server.url("/fast?n=2")));
    for (HTTPRequest& request : requests)
        request.idleTimeoutMs = 3000; // shorter than the drip
    const QList<Result> results = runRequests(requests, int(requests.size()));
    for (int i = 0; i < results.size(); ++i) {
        SCOPED_TRACE(requests[i].url.toString().toStdString());
        ASSERT_FALSE(results[i].error) << results[i].error->description.toStdString();
        EXPECT_EQ(results[i].response.status, 200);
        EXPECT_EQ(results[i].response.body, i < 8 ? QByteArray(80, 'd') : QByteArray("fast"));
    }

    // The host's connections all held by silent answers: one more waits out
    // its deadline, and the failure says it never went out.
    QList<quint64> held;
    for (int i = 0; i < 6; ++i) {
        HTTPRequest silent = requestFor(server.url("/stall?n=" + QString::number(i)));
        held.append(HTTPClient::shared().send(silent, [](const HTTPResponse&, const std::optional<Error>&) {}));
    }
    ASSERT_TRUE(waitUntil([&] { return server.requests().size() >= 10 + 6; }, 10000));
    HTTPRequest queued = requestFor(server.url("/fast?n=3"));
    queued.deadlineMs = 300;
    std::optional<Error> waited;
    int calls = 0;
    HTTPClient::shared().send(queued, [&](const HTTPResponse&, const std::optional<Error>& error) {
        ++calls;
        waited = error;
    });
    bool ended = waitUntil([&] { return calls > 0; }, 10000);
    EXPECT_TRUE(ended);
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(waited);
    EXPECT_EQ(waited->code, HTTPClient::TimedOutCode);
    EXPECT_EQ(waited->description, "No connection to the server 127.0.0.1 came free in time.");

    // A connection comes free once the deadline of the one waiting has
    // passed, before its timer had its turn: it is not sent then, and its
    // failure still says that it never went out.
    HTTPRequest late = requestFor(server.url("/fast?n=late"));
    late.deadlineMs = 200;
    calls = 0;
    waited.reset();
    HTTPClient::shared().send(late, [&](const HTTPResponse&, const std::optional<Error>& error) {
        ++calls;
        waited = error;
    });
    const QDeadlineTimer passed(late.deadlineMs + 100);
    while (!passed.hasExpired()) {
        // the loop does not run: the deadline's timer waits its turn
    }
    HTTPClient::shared().cancel(held.takeFirst());
    ended = waitUntil([&] { return calls > 0; }, 10000);
    for (const quint64 handle : held)
        HTTPClient::shared().cancel(handle);
    EXPECT_TRUE(settle());
    ASSERT_TRUE(ended);
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(waited);
    EXPECT_EQ(waited->code, HTTPClient::TimedOutCode);
    EXPECT_EQ(waited->description.toStdString(), "No connection to the server 127.0.0.1 came free in time.");
    for (const LocalHttpServer::Request& sent : server.requests())
        EXPECT_NE(sent.queryValue("n"), "late") << "sent as its deadline passed";
}

}
