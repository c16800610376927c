#include "ModuleFixture.h"

#include "Feeds/DataManagerKeys.h"
#include "Feeds/RSSManager.h"
#include "Lists/iOSListGeneric.h"
#include "Lists/iOSTableCell.h"
#include "Modules/ModuleFlickr.h"
#include "Modules/ModuleNewsRSS.h"
#include "Modules/ModuleWeather.h"
#include "Platform/Log.h"
#include "Platform/URLError.h"
#include "support/LocalHttpServer.h"
#include "support/OutsideServicesFixture.h"
#include "support/TestEventLoop.h"

#include <QNetworkReply>
#include <QRegularExpression>
#include <QTcpServer>
#include <QUuid>
#include <functional>

namespace {

using Answer = LocalHttpServer::Answer;

// What a person meets when a page's content cannot be had: each class of
// failure, reached the way the application reaches it, draws a sentence over
// the page that says what happened and what to do, never a developer's text.
class FailureMessages : public ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        Answer stall;
        stall.stall = true;
        server.route("GET", "/stall.xml", stall);
        server.route("GET", "/missing.xml", Answer::text("gone", 404));
        // A well-formed web page, and one that is not even XML.
        server.route("GET", "/page.html",
                     Answer::text("<html><head><title>Home</title></head><body><p>Welcome</p></body></html>", 200,
                                  "text/html"));
        server.route("GET", "/broken.html", Answer::text("<html><body><p>Welcome<br></body>", 200, "text/html"));
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost);
        closedPort = closed.serverPort();
    }

    std::shared_ptr<ModuleNewsRSS> news(const std::optional<QString>& address)
    {
        QVariantMap settings{{"Title", "Town news"}, {"UUID", "UUID-" + QUuid::createUuid().toString(QUuid::WithoutBraces)}};
        if (address)
            settings.insert("NewsURL", *address);
        return module<ModuleNewsRSS>(settings, "ModuleNewsRSS");
    }

    LocalHttpServer server;
    quint16 closedPort = 0;
    // No key of any service: requests that need one are not sent.
    OutsideServicesFixture noKeys{{}};
};

TEST_F(FailureMessages, EveryClassOfFailureIsASentenceOnThePage)
{
    LogCapture log;
    noKeys.write({}); // a file read anew: what is missing in it is logged again
    const QString noKeysFile = noKeys.path();
    // As the client reports a name the resolver does not know (no lookup leaves the machine here).
    const Error unknownHost{"Network", QNetworkReply::HostNotFoundError,
                            URLError::networkFailure(QNetworkReply::HostNotFoundError, "www.orvalis.invalid",
                                                     "Host www.orvalis.invalid not found")};
    using Kept = std::vector<std::shared_ptr<OneModule>>;
    struct Row {
        const char* name;
        // Makes the module and lets it fail; answers the page to read.
        std::function<QString(Kept&)> make;
        QString sentence;
        const char* snapshot;
        QString logged = {}; // part of a line of the log, for the developer
    };
    const Row rows[] = {
        {"missing key, weather",
         [&](Kept& kept) {
             auto weather = this->module<ModuleWeather>({{"City", "Lyon"}, {"Country", "FR"}}, "ModuleWeather");
             kept.push_back(weather);
             return weather->pageAtIndex(0);
         },
         "This service is not set up on this computer.", "failure-missing-key.png",
         "\"APIKey\" under \"OpenWeatherMap\" in " + noKeysFile},
        {"missing key, Flickr",
         [&](Kept& kept) {
             auto flickr = this->module<ModuleFlickr>({{"FlickrAccountName", "ann"}}, "ModuleFlickr");
             kept.push_back(flickr);
             return flickr->pageAtIndex(0);
         },
         "This service is not set up on this computer.", nullptr,
         "\"APIKey\" under \"Flickr\" in " + noKeysFile},
        {"host not found",
         [&](Kept& kept) {
             auto made = news(server.url("/stall.xml").toString());
             kept.push_back(made);
             made->dataManager(made->rssManager(), unknownHost);
             return made->pageAtIndex(0);
         },
         "The server www.orvalis.invalid could not be found.", nullptr},
        {"refused",
         [&](Kept& kept) {
             kept.push_back(news(QStringLiteral("http://127.0.0.1:%1/feed.xml").arg(closedPort)));
             return kept.back()->pageAtIndex(0);
         },
         "The server 127.0.0.1 refused the connection. Check the feed's address in the inspector, or try again later.",
         nullptr},
        {"timeout",
         [&](Kept& kept) {
             auto made = news(std::nullopt);
             kept.push_back(made);
             made->rssManager()->setTimeoutMs(150);
             made->setURL(server.url("/stall.xml").toString());
             return made->pageAtIndex(0);
         },
         "The server 127.0.0.1 stopped answering.", nullptr},
        {"404",
         [&](Kept& kept) {
             kept.push_back(news(server.url("/missing.xml").toString()));
             return kept.back()->pageAtIndex(0);
         },
         "This address answers 404. Check the feed's address in the inspector.", "failure-404.png"},
        {"not a feed, a web page",
         [&](Kept& kept) {
             kept.push_back(news(server.url("/page.html").toString()));
             return kept.back()->pageAtIndex(0);
         },
         "This address is not an RSS or Atom feed. Check the feed's address in the inspector.", "failure-not-a-feed.png"},
        {"not a feed, not even XML",
         [&](Kept& kept) {
             kept.push_back(news(server.url("/broken.html").toString()));
             return kept.back()->pageAtIndex(0);
         },
         "This address is not an RSS or Atom feed. Check the feed's address in the inspector.", nullptr},
        {"no address yet",
         [&](Kept& kept) {
             kept.push_back(news(std::nullopt));
             return kept.back()->pageAtIndex(0);
         },
         "Enter the feed's address in the inspector.", "failure-no-address.png"},
    };
    // Nor a setting's name or file, which a shop owner cannot act on.
    static const QRegularExpression developerText(
        QStringLiteral("Error Domain|Code=|-1\\d\\d\\d|DidFail|failed$|\\.json|APIKey|setting"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Kept kept;
        const QString page = row.make(kept);
        ASSERT_TRUE(waitUntil([&] { return !alert(page).isEmpty(); }, 5000));
        // A later answer of the same fetch must not change what is said. The
        // stalled request under the unknown host never answers: only what is
        // posted can still come there.
        ASSERT_TRUE(std::string_view(row.name) == "host not found" ? runPostedCalls() : settle());
        EXPECT_EQ(alert(page), row.sentence);
        EXPECT_FALSE(alert(page).contains(developerText)) << alert(page).toStdString();
        if (!row.logged.isEmpty())
            EXPECT_TRUE(log.contains(row.logged)) << log.lines().join('\n').toStdString();
        if (row.snapshot)
            preview(page, row.snapshot);
        for (const auto& made : kept)
            made->deleteModule();
    }
}

// A failed fetch of a new address empties the list: the stories of the
// address before do not stay on show under the new one's message.
TEST_F(FailureMessages, AFailedNewAddressLeavesNoEarlierStoriesListed)
{
    server.route("GET", "/feed.xml",
                 Answer::text("<rss version=\"2.0\"><channel><title>T</title>"
                              "<item><title>Old story</title><link>https://h.example/1</link></item>"
                              "</channel></rss>",
                              200, "application/rss+xml"));
    auto module = news(server.url("/feed.xml").toString());
    auto* list = control<iOSListGeneric>(module->pageAtIndex(0), "ListGeneric");
    ASSERT_TRUE(list);
    const auto firstTitle = [&] {
        const iOSTableCell* cell = list->cellAtIndex(0);
        return cell ? cell->contentItem().value(DataManagerItemTitle).toString() : QString();
    };
    ASSERT_TRUE(waitUntil([&] { return firstTitle() == "Old story"; }));

    module->setURL(server.url("/missing.xml").toString());
    ASSERT_TRUE(waitUntil([&] { return !alert(module->pageAtIndex(0)).isEmpty(); }));
    EXPECT_EQ(module->numberOfSourceItems(), 0);
    EXPECT_NE(firstTitle(), "Old story");
    module->deleteModule();
}

}
