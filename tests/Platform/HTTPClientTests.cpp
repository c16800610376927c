#include "Platform/HTTPClient.h"

#include "support/Compressed.h"
#include "support/LocalHttpServer.h"
#include "support/TestEventLoop.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkReply>
#include <QSet>
#include <QThread>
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
    LocalHttpServer server;
    Answer stall;
    stall.stall = true;
    Answer late = Answer::text("late");
    late.delayMs = 1500;
    Answer trickle = Answer::text("0123456789abcdef");
    trickle.pieceBytes = 2;
    trickle.pieceDelayMs = 150; // 8 pieces: about 1 s in all, far past the idle timeout
    Answer chunkedTrickle = trickle;
    chunkedTrickle.chunked = true;
    Answer stopsMidway = trickle;
    stopsMidway.pieceDelayMs = 1500;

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
        request.idleTimeoutMs = 400;
        const Result result = runRequest(request);
        EXPECT_EQ(result.calls, 1);
        if (row.timesOut) {
            ASSERT_TRUE(result.error);
            EXPECT_EQ(result.error->domain, "Network");
            EXPECT_EQ(result.error->code, HTTPClient::TimedOutCode);
            EXPECT_GE(result.elapsedMs, 360); // coarse timers may fire 5% early
            EXPECT_LT(result.elapsedMs, 3000); // a loaded machine is late, never the 60 s default
        } else {
            ASSERT_FALSE(result.error) << result.error->description.toStdString();
            EXPECT_EQ(result.response.body, "0123456789abcdef");
            EXPECT_GT(result.elapsedMs, 400);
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

    const QString loop = "The server sent the request round in a loop of redirects.";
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

}
