/*
 * Tests how ServiceEndpoints builds addresses and failure texts. Each server has a shipped host, a
 * host given through OutsideServicesFixture replaces it, and an environment variable replaces
 * both. A bare host:port gets https, while a value carrying its own scheme is used as the base as
 * it stands. failureText adds advice to a network error's description, replaces an HTTP error with
 * a text naming the status code, and gives its own offline text for a temporary failure.
 */
#include "WebServices/ServiceEndpoints.h"
#include "support/OutsideServicesFixture.h"

#include <QNetworkReply>
#include <gtest/gtest.h>

TEST(ServiceEndpoints, ShippedHostsOverriddenByTheEnvironment)
{
    // The environment outlives each test, so the variables this test relies on are cleared before
    // the shipped defaults are checked.
    qunsetenv("ORVALIS_WEBAPI_HOST");
    qunsetenv("ORVALIS_STORE_HOST");
    EXPECT_EQ(ServiceEndpoints::url(ServiceEndpoints::Server::WebAPI, "rest/login").toString(),
              "https://api.orvalis.invalid/rest/login");
    EXPECT_EQ(ServiceEndpoints::url(ServiceEndpoints::Server::Store, "rest/twitter/tweets").toString(),
              "https://store.orvalis.invalid/rest/twitter/tweets");
    EXPECT_EQ(ServiceEndpoints::url(ServiceEndpoints::Server::WebSite, "signup").toString(),
              "https://www.orvalis.invalid/signup");

    qputenv("ORVALIS_WEBAPI_HOST", "127.0.0.1:4443");
    EXPECT_EQ(ServiceEndpoints::url(ServiceEndpoints::Server::WebAPI, "rest/login").toString(),
              "https://127.0.0.1:4443/rest/login");
    // This value carries a scheme and a trailing slash: the URL keeps http and joins the path
    // without a doubled slash.
    qputenv("ORVALIS_STORE_HOST", "http://127.0.0.1:8080/");
    EXPECT_EQ(ServiceEndpoints::url(ServiceEndpoints::Server::Store, "rest/stripe/charge").toString(),
              "http://127.0.0.1:8080/rest/stripe/charge");
    qputenv("ORVALIS_WEBSITE_HOST", "127.0.0.1:4444");
    EXPECT_EQ(ServiceEndpoints::url(ServiceEndpoints::Server::WebSite, "signup").toString(),
              "https://127.0.0.1:4444/signup");
    qunsetenv("ORVALIS_WEBAPI_HOST");
    qunsetenv("ORVALIS_STORE_HOST");
    qunsetenv("ORVALIS_WEBSITE_HOST");
}

// The person who runs their own copy of the maker's service names it where
// every other service is named; the environment still wins for tests.
TEST(ServiceEndpoints, HostsFromTheUsersServicesFile)
{
    qunsetenv("ORVALIS_WEBAPI_HOST");
    qunsetenv("ORVALIS_STORE_HOST");
    // Only the WebAPI and Store hosts are given, so the WebSite check shows the fallback to the
    // shipped host.
    OutsideServicesFixture services(
        {{"Orvalis", QVariantMap{{"WebAPIHost", "api.example.org"}, {"StoreHost", "shop.example.org:8443"}}}});
    EXPECT_EQ(ServiceEndpoints::url(ServiceEndpoints::Server::WebAPI, "rest/login").toString(),
              "https://api.example.org/rest/login");
    EXPECT_EQ(ServiceEndpoints::url(ServiceEndpoints::Server::Store, "rest/x").toString(),
              "https://shop.example.org:8443/rest/x");
    // Not given by the user: the shipped one.
    EXPECT_EQ(ServiceEndpoints::url(ServiceEndpoints::Server::WebSite, "signup").toString(),
              "https://www.orvalis.invalid/signup");
    qputenv("ORVALIS_WEBAPI_HOST", "127.0.0.1:4443");
    EXPECT_EQ(ServiceEndpoints::url(ServiceEndpoints::Server::WebAPI, "rest/login").toString(),
              "https://127.0.0.1:4443/rest/login");
    qunsetenv("ORVALIS_WEBAPI_HOST");
}

// A sign-in that could not reach the maker's service says what the person can
// do, never a setting's key (that is for the log); an answer from the service
// (even a refusal) is not about the connection.
TEST(ServiceEndpoints, FailureTextSaysWhatToDoWhenTheServiceIsUnreached)
{
    // No hosts are given by the user; in the first two rows the error's own description is kept
    // and the advice follows after a space.
    OutsideServicesFixture services({});
    const QString advice = "Check your Internet connection, or try again later.";
    struct Row {
        Error error;
        QString text;
    };
    // The HTTP row's description is dropped for a text naming status 500, and the
    // temporary-failure row's description is dropped for an offline message.
    const Row rows[] = {
        {{"Network", QNetworkReply::HostNotFoundError, "The server api.orvalis.invalid could not be found."},
         "The server api.orvalis.invalid could not be found. " + advice},
        {{"Network", QNetworkReply::ConnectionRefusedError, "The server 127.0.0.1 refused the connection."},
         "The server 127.0.0.1 refused the connection. " + advice},
        {{"HTTP", 500, "The server answered 500 Internal Server Error."},
         "The maker's service answered with an error (500). Try again later."},
        {{"Network", QNetworkReply::TemporaryNetworkFailureError, "x"}, "Your Internet connection appears to be offline."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.error.description.toStdString());
        EXPECT_EQ(ServiceEndpoints::failureText(ServiceEndpoints::Server::WebAPI, row.error), row.text);
    }
}
