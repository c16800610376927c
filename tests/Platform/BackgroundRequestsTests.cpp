#include "Platform/HTTPClient.h"

#include "support/LocalHttpServer.h"
#include "support/TestEventLoop.h"

#include <atomic>
#include <gtest/gtest.h>

namespace {

// Pictures that a slow host holds take four of its six connections at most:
// a feed asked meanwhile goes out at once, and the pictures past the four
// wait their turn and then arrive.
TEST(HTTPClientBackground, PicturesLeaveTheHostAConnectionForAFeed)
{
    LocalHttpServer server;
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
    auto ends = std::make_shared<Ends>();
    for (int i = 0; i < 6; ++i) {
        HTTPRequest request;
        request.url = server.url("/picture?n=" + QString::number(i));
        request.background = true;
        HTTPClient::shared().send(request, [ends](const HTTPResponse& response, const std::optional<Error>& error) {
            ends->pictures += !error && response.body == "picture";
        });
    }
    const auto picturesAsked = [&] {
        int count = 0;
        for (const LocalHttpServer::Request& request : server.requests())
            count += request.path == "/picture";
        return count;
    };
    ASSERT_TRUE(waitUntil([&] { return picturesAsked() >= 4; }, 10000));

    HTTPRequest feed;
    feed.url = server.url("/feed.xml");
    HTTPClient::shared().send(feed, [ends](const HTTPResponse&, const std::optional<Error>& error) {
        ++ends->feeds;
        ends->feedError = error;
    });
    const bool feedCame = waitUntil([&] { return ends->feeds > 0; }, 10000);
    const int askedMeanwhile = picturesAsked();
    released->store(true);
    EXPECT_TRUE(waitUntil([&] { return ends->pictures == 6; }, 10000)) << ends->pictures << " pictures arrived";
    EXPECT_TRUE(settle());
    ASSERT_TRUE(feedCame) << "the feed waited behind the pictures";
    EXPECT_FALSE(ends->feedError);
    EXPECT_EQ(askedMeanwhile, 4);
}

}
