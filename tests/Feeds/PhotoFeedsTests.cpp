/*
 * Checks three photo feed managers against a loopback server: a Photocast RSS feed, a 500px user
 * feed and Instagram user search plus recent media. Each delegate counts every callback, so
 * waitForReport can start a request and wait for any new report, success or error. filesArrive
 * polls the cache folder for pictures fetched in the background. The tests check parsing, the
 * saved plist, that only missing pictures are fetched, that failures keep the list, that requests
 * with missing settings are never sent, and that secrets stay out of errors and logs.
 */
#include "App/OrvAppDelegate.h"
#include "Extensions/DownloadFixtures.h"
#include "Feeds/DataManagerKeys.h"
#include "Feeds/FeedCache.h"
#include "Feeds/FiveHundredspxManager.h"
#include "Feeds/InstagramManager.h"
#include "Feeds/PhotocastManager.h"
#include "Feeds/ServiceRequest.h"
#include "Platform/CacheName.h"
#include "Platform/Log.h"
#include "Platform/OutsideServices.h"
#include "support/OutsideServicesFixture.h"
#include "support/TestEventLoop.h"
#include "support/WriteFile.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Answer = LocalHttpServer::Answer;

// calls() adds successes to errors so a wait ends on either kind of report.
struct PhotoDelegate : QObject, PhotosDataManagerDelegate {
    int received = 0;
    QList<Error> errors;
    void dataReceived(PhotosDataManager*) override { ++received; }
    void dataManager(PhotosDataManager*, const Error& error) override { errors << error; }
    int calls() const { return received + int(errors.size()); }
};

struct InstagramDelegate : QObject, InstagramManagerDelegate {
    // Holds optionals because a search that finds no matching user is reported as nullopt, and
    // that still counts as a report.
    QList<std::optional<QString>> ids;
    QList<Error> searchErrors;
    int received = 0;
    QList<Error> errors;
    void searchUserReceived(InstagramManager*, const std::optional<QString>& id) override { ids << id; }
    void searchUserDidFail(InstagramManager*, const Error& error) override { searchErrors << error; }
    void dataReceived(InstagramManager*) override { ++received; }
    void dataManager(InstagramManager*, const Error& error) override { errors << error; }
    int calls() const { return int(ids.size() + searchErrors.size() + errors.size()) + received; }
};

// The count is taken before start() so that an earlier report cannot end the wait. settle() then
// lets late replies land before the checks.
template <class Delegate>
void waitForReport(Delegate& delegate, const std::function<void()>& start)
{
    const int before = delegate.calls();
    start();
    waitUntil([&] { return delegate.calls() > before; });
    EXPECT_TRUE(settle());
}

QStringList requestedPaths(const LocalHttpServer& server)
{
    QStringList paths;
    for (const auto& request : server.requests())
        paths << QString::fromLatin1(request.path);
    return paths;
}

// Returns true once every URL has a file under its cacheNameForURL name in folder, or false if
// waitUntil gives up.
bool filesArrive(const QString& folder, const QStringList& urls)
{
    return waitUntil([&] {
        for (const QString& url : urls)
            if (!QFileInfo::exists(QDir(folder).filePath(cacheNameForURL(url))))
                return false;
        return true;
    });
}

}

// Thumbnails live in OrvAppDelegate::imagesPath(), while the temporary folder holds only
// Photocasts.plist.
TEST(PhotocastManager, ReadsPhotosQueuesMissingThumbnailsAndKeepsItsListOnFailure)
{
    LocalHttpServer server;
    QTemporaryDir dir;
    const QString images = OrvAppDelegate::imagesPath();
    const QString present = server.url("/present.png").toString(), missing = server.url("/missing.png").toString();
    writeFile(QDir(images).filePath(cacheNameForURL(present)), DownloadFixtures::png(Qt::blue));
    server.route("GET", "/missing.png", DownloadFixtures::pngAnswer(Qt::green));
    // Four items: thumbnail plus content, thumbnail only, a thumbnail without a url, and no media
    // at all. Each one is kept as an item, and the last two stay empty maps.
    server.route("GET", "/photos",
                 Answer::text("<rss version=\"2.0\" xmlns:media=\"http://search.yahoo.com/mrss/\"><channel>"
                              "<item><media:thumbnail url=\"" + missing.toUtf8() + "\"/>"
                              "<media:content url=\"http://p.test/big1.jpg\"/></item>"
                              "<item><media:thumbnail url=\"" + present.toUtf8() + "\"/></item>"
                              "<item><media:thumbnail width=\"75\"/></item>"
                              "<item><title>nothing</title></item>"
                              "</channel></rss>"));

    PhotocastManager manager(server.url("/photos").toString());
    // Zero before a cache path is set and before start.
    EXPECT_EQ(manager.numberOfImages(), 0);
    manager.setCachePath(dir.path());
    PhotoDelegate delegate;
    manager.setDelegate(&delegate);
    waitForReport(delegate, [&] { manager.start(); });

    ASSERT_EQ(delegate.received, 1);
    ASSERT_EQ(manager.numberOfImages(), 4);
    EXPECT_EQ(*manager.itemImageAtIndex(0),
              (QVariantMap{{DataManagerItemThumbnail, missing}, {DataManagerItemImage, "http://p.test/big1.jpg"}}));
    EXPECT_EQ(*manager.itemImageAtIndex(1), (QVariantMap{{DataManagerItemThumbnail, present}}));
    EXPECT_TRUE(manager.itemImageAtIndex(2)->isEmpty());
    EXPECT_TRUE(manager.itemImageAtIndex(3)->isEmpty());
    // Index 4 is past the four items and gives nullopt rather than an empty map.
    EXPECT_FALSE(manager.itemImageAtIndex(4));
    EXPECT_FALSE(manager.photoAtIndex(4));
    EXPECT_EQ(manager.imageURLAtIndex(0), "http://p.test/big1.jpg");
    // Item 1 has a thumbnail but no content URL.
    EXPECT_FALSE(manager.imageURLAtIndex(1));
    EXPECT_EQ(FeedCache::readItems(dir.filePath("Photocasts.plist"), "photos"), manager.photos());

    ASSERT_TRUE(filesArrive(images, {missing}));
    ASSERT_TRUE(settle());
    // Only the missing thumbnail is fetched. The full-size p.test picture is never requested, so
    // imageAtIndex(0) stays null.
    EXPECT_EQ(requestedPaths(server), QStringList({"/photos", "/missing.png"}));
    EXPECT_EQ(manager.thumbnailAtIndex(0).pixels().pixelColor(0, 0), QColor(Qt::green));
    EXPECT_FALSE(manager.thumbnailAtIndex(1).isNull());
    EXPECT_TRUE(manager.imageAtIndex(0).isNull());

    // A reload reads the same list back.
    PhotocastManager reloaded(server.url("/photos").toString());
    reloaded.setCachePath(dir.path());
    reloaded.load();
    EXPECT_EQ(reloaded.photos(), manager.photos());

    // A 500 and a body that is not a feed each give exactly one error with a description, while
    // the four items stay in memory and in the plist.
    for (const Answer& broken : {Answer::text("", 500), Answer::text("{\"not\": \"a feed\"}")}) {
        delegate.errors.clear();
        server.route("GET", "/photos", broken);
        waitForReport(delegate, [&] { manager.start(); });
        ASSERT_EQ(delegate.errors.size(), 1);
        EXPECT_FALSE(delegate.errors.first().description.isEmpty());
        EXPECT_EQ(manager.numberOfImages(), 4);
        EXPECT_EQ(FeedCache::readItems(dir.filePath("Photocasts.plist"), "photos").size(), 4);
    }
}

// The consumer key and the user name hold &, =, spaces and / so that the test can check each
// reaches the server as one intact query value.
TEST(FiveHundredspxManager, ListsAUsersPhotosAndQueuesTheMissingPictures)
{
    LocalHttpServer server;
    QTemporaryDir dir;
    OutsideServicesFixture services(
        {{"500px", QVariantMap{{"Endpoint", server.url("/").toString()}, {"ConsumerKey", "ck&=1"}}}});
    const QString present = server.url("/p1.png").toString(), missing = server.url("/p2.png").toString();
    // p1 is written to the cache beforehand, so only p2 should be fetched.
    writeFile(dir.filePath(cacheNameForURL(present)), DownloadFixtures::png(Qt::blue));
    server.route("GET", "/p2.png", DownloadFixtures::pngAnswer(Qt::green));
    server.route("GET", "/v1/photos",
                 Answer::json(QVariantMap{{"photos", QVariantList{QVariantMap{{"image_url", missing}},
                                                                  QVariantMap{{"name", "no picture"}},
                                                                  QVariantMap{{"image_url", present}}}}}));
    FiveHundredspxManager manager(dir.path());
    PhotoDelegate delegate;
    manager.setDelegate(&delegate);
    waitForReport(delegate, [&] { manager.getUserFeed("ann & bob/x"); });

    ASSERT_EQ(delegate.received, 1);
    const LocalHttpServer::Request request = server.requests().first();
    EXPECT_EQ(request.query, (QList<QPair<QString, QString>>{
                                 {"feature", "user"}, {"username", "ann & bob/x"}, {"consumer_key", "ck&=1"}}));
    ASSERT_EQ(manager.numberOfImages(), 3);
    EXPECT_EQ(manager.itemImageAtIndex(0)->value(DataManagerItemImage), missing);
    // The second photo has no image_url and becomes an empty item, and its picture is null.
    EXPECT_TRUE(manager.itemImageAtIndex(1)->isEmpty());
    EXPECT_FALSE(manager.itemImageAtIndex(3));
    EXPECT_TRUE(manager.imageAtIndex(1).isNull());
    EXPECT_TRUE(manager.imageAtIndex(3).isNull());
    EXPECT_FALSE(manager.thumbnailAtIndex(2).isNull());
    ASSERT_TRUE(filesArrive(dir.path(), {missing}));
    ASSERT_TRUE(settle());
    EXPECT_EQ(requestedPaths(server), QStringList({"/v1/photos", "/p2.png"}));
    EXPECT_EQ(manager.imageAtIndex(0).pixels().pixelColor(0, 0), QColor(Qt::green));

    // No photos: an empty list, told as received.
    server.route("GET", "/v1/photos", Answer::json(QVariantMap{{"photos", QVariantList()}}));
    waitForReport(delegate, [&] { manager.getUserFeed("ann"); });
    EXPECT_EQ(delegate.received, 2);
    EXPECT_EQ(manager.numberOfImages(), 0);
}

TEST(FiveHundredspxManager, FailuresKeepTheListAndMissingSettingsStayUnsent)
{
    LocalHttpServer server;
    QTemporaryDir dir;
    OutsideServicesFixture services({{"500px", QVariantMap{{"Endpoint", server.url("/").toString()}, {"ConsumerKey", "k"}}}});
    // One empty photo gives the list a single item, which every failing case below must leave in
    // place.
    server.route("GET", "/v1/photos", Answer::json(QVariantMap{{"photos", QVariantList{QVariantMap()}}}));
    FiveHundredspxManager manager(dir.path());
    PhotoDelegate delegate;
    manager.setDelegate(&delegate);
    waitForReport(delegate, [&] { manager.getUserFeed("ann"); });
    ASSERT_EQ(manager.numberOfImages(), 1);

    const struct {
        QVariantMap settings;
        Answer answer;
        QString user;
        QString domain;
        int code;
        bool sent;
    } cases[] = {
        {{{"500px", QVariantMap{{"Endpoint", server.url("/").toString()}, {"ConsumerKey", "k"}}}},
         Answer::text("down", 500), "ann", "HTTP", 500, true},
        {{{"500px", QVariantMap{{"Endpoint", server.url("/").toString()}, {"ConsumerKey", "k"}}}},
         Answer::text("<html>", 200, "text/html"), "ann", "HTTP", 200, true},
        {{{"500px", QVariantMap{{"Endpoint", server.url("/").toString()}}}}, Answer::json(QVariantMap()), "ann",
         OutsideServices::ErrorDomain, OutsideServices::MissingSettingCode, false},
        {{{"500px", QVariantMap{{"Endpoint", server.url("/").toString()}, {"ConsumerKey", "k"}}}},
         Answer::json(QVariantMap()), "", ServiceRequest::ErrorDomain, ServiceRequest::NoAccountCode, false},
    };
    for (const auto& c : cases) {
        services.write(c.settings);
        server.route("GET", "/v1/photos", c.answer);
        server.clearRequests();
        delegate.errors.clear();
        waitForReport(delegate, [&] { manager.getUserFeed(c.user); });
        ASSERT_EQ(delegate.errors.size(), 1) << c.code;
        EXPECT_EQ(delegate.errors.first().domain, c.domain);
        EXPECT_EQ(delegate.errors.first().code, c.code);
        EXPECT_FALSE(delegate.errors.first().description.contains("k&")) << c.code;
        EXPECT_EQ(server.requests().size(), c.sent ? 1 : 0) << c.code;
        EXPECT_EQ(manager.numberOfImages(), 1);
    }
}

// The plist is seeded with one photo so the manager starts with it, and the search returns "ann"
// and "anna".
TEST(InstagramManager, SearchesThenFetchesRecentPhotosAndCachesThem)
{
    LocalHttpServer server;
    QTemporaryDir dir;
    OutsideServicesFixture services({{"Instagram", QVariantMap{{"Endpoint", server.url("/").toString()}}}});
    const QString cached = server.url("/cached.png").toString(), fresh = server.url("/fresh.png").toString();
    FeedCache::writeItems(dir.filePath("Instagram.plist"), {QVariantMap{{DataManagerItemImage, cached}}}, "photos");
    server.route("GET", "/cached.png", DownloadFixtures::pngAnswer(Qt::blue));
    server.route("GET", "/fresh.png", DownloadFixtures::pngAnswer(Qt::green));
    server.route("GET", "/v1/users/search",
                 Answer::json(QVariantMap{{"data", QVariantList{QVariantMap{{"id", "4711"}, {"username", "ann"}},
                                                                 QVariantMap{{"id", "99"}, {"username", "anna"}}}}}));
    const QVariantMap image{{"images", QVariantMap{{"standard_resolution", QVariantMap{{"url", fresh}}}}}};
    server.route("GET", "/v1/users/4711/media/recent/",
                 Answer::json(QVariantMap{{"data", QVariantList{image, QVariantMap{{"images", QVariantMap()}}}}}));

    InstagramManager manager("ann", dir.path());
    // The cached photos are there before any request.
    ASSERT_EQ(manager.numberOfImages(), 1);
    EXPECT_EQ(manager.imageURLAtIndex(0), cached);
    EXPECT_TRUE(server.requests().isEmpty());

    InstagramDelegate delegate;
    manager.setDelegate(&delegate);
    manager.setAccessToken("tok&en");
    waitForReport(delegate, [&] { manager.searchUser(); });
    ASSERT_EQ(delegate.ids, (QList<std::optional<QString>>{QString("4711")}));
    // The search only reports the id. The feed uses what setUserID stores, so the id is set by
    // hand below.
    EXPECT_EQ(manager.userID(), "");
    EXPECT_EQ(server.requests().first().query,
              (QList<QPair<QString, QString>>{{"q", "ann"}, {"access_token", "tok&en"}}));
    // The search also fetches the cached photos' missing pictures.
    ASSERT_TRUE(filesArrive(dir.path(), {cached}));

    manager.setUserID("4711");
    waitForReport(delegate, [&] { manager.getUserFeed(); });
    ASSERT_EQ(delegate.received, 1);
    const auto requests = server.requests();
    const auto media = std::find_if(requests.begin(), requests.end(),
                                    [](const auto& r) { return r.path == "/v1/users/4711/media/recent/"; });
    ASSERT_NE(media, requests.end());
    // The & in the token is sent as %26, and count=100 follows it.
    EXPECT_EQ(media->rawQuery, "access_token=tok%26en&count=100");
    // The second media item has no standard_resolution, so it is kept without a URL.
    ASSERT_EQ(manager.numberOfImages(), 2);
    EXPECT_EQ(manager.imageURLAtIndex(0), fresh);
    EXPECT_FALSE(manager.imageURLAtIndex(1));
    EXPECT_FALSE(manager.itemImageAtIndex(2));
    EXPECT_EQ(FeedCache::readItems(dir.filePath("Instagram.plist"), "photos"), manager.photos());
    ASSERT_TRUE(filesArrive(dir.path(), {fresh}));
    EXPECT_EQ(manager.imageAtIndex(0).pixels().pixelColor(0, 0), QColor(Qt::green));
    EXPECT_TRUE(manager.imageAtIndex(1).isNull());

    // The search matches loosely: only the hit of the very name asked for
    // (in any case) counts, wherever it stands; none gives no id.
    const struct {
        const char* what;
        QVariantList hits;
        std::optional<QString> id;
    } searches[] = {
        {"empty answer", {}, std::nullopt},
        {"another account first", {QVariantMap{{"id", "1"}, {"username", "anna"}}, QVariantMap{{"id", "2"}, {"username", "ann"}}}, "2"},
        {"another case", {QVariantMap{{"id", "3"}, {"username", "ANN"}}}, "3"},
        {"only other accounts", {QVariantMap{{"id", "4"}, {"username", "joann"}}, QVariantMap{{"id", "5"}}}, std::nullopt},
    };
    // Each row replaces the search route and expects exactly one id report.
    for (const auto& search : searches) {
        SCOPED_TRACE(search.what);
        server.route("GET", "/v1/users/search", Answer::json(QVariantMap{{"data", search.hits}}));
        delegate.ids.clear();
        waitForReport(delegate, [&] { manager.searchUser(); });
        ASSERT_EQ(delegate.ids.size(), 1);
        EXPECT_EQ(delegate.ids.first(), search.id);
    }
}

// Checks that a failed search and a failed feed keep the cached photos and file, that requests
// missing an id, token or account are never sent, and that the token shows in no error description
// and no log line.
TEST(InstagramManager, FailuresKeepPhotosAndCacheAndNeverShowTheToken)
{
    LocalHttpServer server;
    QTemporaryDir dir;
    OutsideServicesFixture services({{"Instagram", QVariantMap{{"Endpoint", server.url("/").toString()}}}});
    const QVariantList cached{QVariantMap{{DataManagerItemImage, "http://p.test/1.jpg"}}};
    FeedCache::writeItems(dir.filePath("Instagram.plist"), cached, "photos");
    // A 400 with an OAuth error body must reach the search delegate with code 400.
    server.route("GET", "/v1/users/search", Answer::text("{\"meta\":{\"error_type\":\"OAuthAccessTokenException\"}}", 400,
                                                         "application/json"));
    server.route("GET", "/v1/users/a%2F..%2Fb/media/recent/", Answer::text("refused", 400));

    LogCapture log;
    InstagramManager manager("ann", dir.path());
    InstagramDelegate delegate;
    manager.setDelegate(&delegate);
    manager.setAccessToken("secret-token");
    waitForReport(delegate, [&] { manager.searchUser(); });
    ASSERT_EQ(delegate.searchErrors.size(), 1);
    EXPECT_EQ(delegate.searchErrors.first().code, 400);

    // The id goes in as one path segment.
    manager.setUserID("a/../b");
    waitForReport(delegate, [&] { manager.getUserFeed(); });
    ASSERT_EQ(delegate.errors.size(), 1);
    EXPECT_EQ(server.requests().last().path, "/v1/users/a%2F..%2Fb/media/recent/");
    // A failed feed keeps the cached photos in memory and in the plist.
    EXPECT_EQ(manager.photos(), cached);
    EXPECT_EQ(FeedCache::readItems(dir.filePath("Instagram.plist"), "photos"), cached);

    // Without an id, an account or a token nothing is sent.
    const qsizetype sent = server.requests().size();
    manager.setUserID("");
    waitForReport(delegate, [&] { manager.getUserFeed(); });
    manager.setUserID("1");
    manager.setAccessToken("");
    waitForReport(delegate, [&] { manager.getUserFeed(); });
    manager.setAccountName("");
    manager.setAccessToken("secret-token");
    waitForReport(delegate, [&] { manager.searchUser(); });
    EXPECT_EQ(server.requests().size(), sent);
    ASSERT_EQ(delegate.errors.size(), 3);
    EXPECT_EQ(delegate.errors.at(1).code, ServiceRequest::NoUserIDCode);
    EXPECT_EQ(delegate.errors.at(2).code, ServiceRequest::NotSignedInCode);
    ASSERT_EQ(delegate.searchErrors.size(), 2);
    EXPECT_EQ(delegate.searchErrors.last().code, ServiceRequest::NoAccountCode);

    // No error description and no captured log line may contain the token.
    for (const Error& error : delegate.errors + delegate.searchErrors)
        EXPECT_FALSE(error.description.contains("secret-token")) << error.description.toStdString();
    for (const QString& line : log.lines())
        EXPECT_FALSE(line.contains("secret-token")) << line.toStdString();
}
