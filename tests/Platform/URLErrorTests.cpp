#include "Platform/HTTPClient.h"
#include "Platform/URLError.h"
#include "support/LocalHttpServer.h"
#include "support/TestEventLoop.h"

#include <QNetworkReply>
#include <QTcpServer>
#include <gtest/gtest.h>

namespace {

TEST(URLError, ClientFailuresMapToTheLoadingCodes)
{
    struct Row {
        Error error;
        QString domain;
        int code;
    };
    const Row rows[] = {
        {{"Network", QNetworkReply::TemporaryNetworkFailureError, "down"}, URLError::Domain, -1009},
        {{"Network", QNetworkReply::NetworkSessionFailedError, "down"}, URLError::Domain, -1009},
        {{"Network", QNetworkReply::HostNotFoundError, "x"}, URLError::Domain, -1003},
        {{"Network", QNetworkReply::TimeoutError, "x"}, URLError::Domain, -1001},
        {{"Network", QNetworkReply::ConnectionRefusedError, "x"}, URLError::Domain, -1004},
        {{"Network", HTTPClient::BadURLCode, "x"}, URLError::Domain, -1002},
        {{"HTTP", 404, "x"}, URLError::Domain, -1011},
        {{"HTTP", 500, "x"}, URLError::Domain, -1011},
        // Not a failure the table knows: kept as it is.
        {{"HTTP", 304, "x"}, "HTTP", 304},
        {{"Network", HTTPClient::TooLargeCode, "x"}, "Network", HTTPClient::TooLargeCode},
        {{"Feed", 3, "x"}, "Feed", 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.error.domain.toStdString() + " " + std::to_string(row.error.code));
        const Error mapped = URLError::fromHTTPClient(row.error);
        EXPECT_EQ(mapped.domain, row.domain);
        EXPECT_EQ(mapped.code, row.code);
        EXPECT_EQ(mapped.description, row.error.description);
        EXPECT_EQ(URLError::code(row.error), row.code);
    }
}

TEST(URLError, FullDescriptionNamesDomainCodeAndTextWithoutQueries)
{
    EXPECT_EQ(URLError::fullDescription({"HTTP", 404, "The server answered 404 Not Found."}),
              "Error Domain=URLLoading Code=-1011 \"The server answered 404 Not Found.\"");
    // An address in the text keeps its host and path but loses its query, where keys travel.
    EXPECT_EQ(URLError::fullDescription({"Feed", 2, "Error transferring https://h.example/feed?token=s3cret&x=1 - bad"}),
              "Error Domain=Feed Code=2 \"Error transferring https://h.example/feed - bad\"");
    EXPECT_EQ(URLError::withoutQueries("at http://a/b#frag?k=v and ftp://c/d?e"), "at http://a/b and ftp://c/d");
    EXPECT_EQ(URLError::withoutQueries("no address ?here"), "no address ?here");
}

// What the client really reports reaches the codes the screens compare.
TEST(URLError, RealClientFailures)
{
    LocalHttpServer server;
    server.route("GET", "/missing", LocalHttpServer::Answer::text("gone", 404));
    LocalHttpServer::Answer stall;
    stall.stall = true;
    server.route("GET", "/stall", stall);
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 freePort = closed.serverPort();
    closed.close();

    struct Row {
        QUrl url;
        int code;
        QString sentence; // what a person is shown
    };
    const Row rows[] = {
        {server.url("/missing?key=1"), -1011, "The server answered 404 Not Found."},
        {QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(freePort)), -1004, "The server 127.0.0.1 refused the connection."},
        {QUrl("ftp://127.0.0.1/file"), -1002, "This address cannot be loaded."},
        {server.url("/stall?key=1"), -1001, "The server 127.0.0.1 stopped answering."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.url.toString().toStdString());
        std::optional<Error> failure;
        bool done = false;
        HTTPRequest request;
        request.url = row.url;
        request.idleTimeoutMs = 1500; // the stalled row's; a loaded machine answers the others well inside it
        HTTPClient::shared().send(request, [&](const HTTPResponse&, const std::optional<Error>& error) {
            failure = error;
            done = true;
        });
        ASSERT_TRUE(waitUntil([&] { return done; }));
        ASSERT_TRUE(failure);
        EXPECT_EQ(URLError::code(*failure), row.code);
        EXPECT_EQ(URLError::sentence(*failure), row.sentence);
        EXPECT_FALSE(URLError::fullDescription(*failure).contains("key=1"));
    }
}

// What a person reads for each class of failure: a sentence that names the
// server where one is known, never the domain or a bare code.
TEST(URLError, SentencesForPeople)
{
    struct Row {
        int networkError;
        QString host;
        QString detail;
        QString sentence;
    };
    const Row rows[] = {
        {QNetworkReply::HostNotFoundError, "www.orvalis.invalid", "Host www.orvalis.invalid not found",
         "The server www.orvalis.invalid could not be found."},
        {QNetworkReply::ConnectionRefusedError, "h.example", "Connection refused", "The server h.example refused the connection."},
        {QNetworkReply::TimeoutError, "h.example", "", "The server h.example did not answer in time."},
        {QNetworkReply::SslHandshakeFailedError, "h.example", "SSL handshake failed",
         "A secure connection to the server h.example could not be made."},
        {QNetworkReply::TemporaryNetworkFailureError, "h.example", "", "Your Internet connection appears to be offline."},
        {QNetworkReply::RemoteHostClosedError, "h.example", "Connection closed",
         "The server h.example could not be reached (Connection closed)."},
        {QNetworkReply::HostNotFoundError, "", "", "The server could not be found."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.sentence.toStdString());
        const QString text = URLError::networkFailure(row.networkError, row.host, row.detail);
        EXPECT_EQ(text, row.sentence);
        // The client's error carries the sentence, which is what a screen shows.
        EXPECT_EQ(URLError::sentence({"Network", row.networkError, text}), row.sentence);
    }
    EXPECT_EQ(URLError::sentence({"HTTP", 500, "The server answered 500."}), "The server answered 500.");
    EXPECT_EQ(URLError::sentence({"Feeds", 6, "Enter the feed's address in the inspector."}),
              "Enter the feed's address in the inspector.");
    EXPECT_EQ(URLError::sentence({"Somewhere", 3, ""}), "The content could not be loaded.");
    EXPECT_EQ(URLError::sentence({"Feed", 2, "Cannot read https://h.example/f?token=s3cret"}), "Cannot read https://h.example/f");
}

}
