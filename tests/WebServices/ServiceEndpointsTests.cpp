#include "WebServices/ServiceEndpoints.h"

#include <gtest/gtest.h>

TEST(ServiceEndpoints, ShippedHostsOverriddenByTheEnvironment)
{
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
