/*
 * Checks FlickrManager and FlickrPublicManager against a loopback server whose REST answers come
 * from tables keyed "method/argument", with a temporary folder as the cache. The fixture answers
 * one account chain: a username lookup to "N1", a list of three sets, photos per set, sizes per
 * photo and one thumbnail PNG. runChain starts the lookup, and SetsDelegate carries the chain
 * forward from NSIDReceived. The tests then check the order of calls, what was stored and read
 * back, failures that end the chain and settings that stop any request.
 */
#include "Feeds/DataManagerKeys.h"
#include "Feeds/FlickrAPI.h"
#include "Feeds/FlickrManager.h"
#include "Feeds/FlickrManagerDelegate.h"
#include "Feeds/FlickrPublicManager.h"
#include "Feeds/FlickrPublicManagerDelegate.h"
#include "Platform/CacheName.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PropertyList.h"
#include "support/LocalHttpServer.h"
#include "support/OutsideServicesFixture.h"
#include "support/TestEventLoop.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QMutex>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray wrapped(const QVariantMap& object)
{
    // Builds the body Flickr sends for format=json: compact JSON wrapped in "jsonFlickrApi(" and
    // ")", which is the form FlickrAPI::cleanJson unwraps in the last test.
    return "jsonFlickrApi(" + QJsonDocument::fromVariant(object).toJson(QJsonDocument::Compact) + ")";
}

// Shapes a getSizes answer as {"sizes":{"size":[...]}}. Each width is written as a string, so the
// manager has to read widths from text.
QVariantMap sizes(const QList<QPair<int, QString>>& list)
{
    QVariantList size;
    for (const auto& [width, source] : list)
        size.append(QVariantMap{{"width", QString::number(width)}, {"source", source}});
    return {{"sizes", QVariantMap{{"size", size}}}};
}

// Encodes a 4x4 red image as PNG bytes. Used both as the served thumbnail and as a thumbnail file
// written into the cache beforehand.
QByteArray png()
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A Flickr service on loopback: answers by the "method" value from a table
// the test fills; a missing entry answers 500.
class FlickrService {
public:
    FlickrService()
        : services({{"Flickr", QVariantMap{{"Endpoint", server.url().toString()}, {"APIKey", "k3y"}}}})
    {
        // A single route serves every REST method. The answer is chosen by the key built below,
        // not by the path.
        server.route("GET", "/services/rest/", [this](const LocalHttpServer::Request& request) {
            // The tables are read while holding the mutex, because the route runs while the test
            // is also changing them.
            QMutexLocker lock(&mutex);
            const QString method = request.queryValue("method");
            QString argument;
            // The argument is the value of the last query parameter other than method, api_key and
            // format. For
            // "method=flickr.people.findByUsername&api_key=k3y&username=ann&format=json" the key
            // is "flickr.people.findByUsername/ann".
            for (const auto& [name, value] : request.query)
                if (name != "method" && name != "api_key" && name != "format")
                    argument = value;
            const QString key = method + "/" + argument;
            // Raw bodies are checked first and sent unwrapped and without delay, so a test can add
            // a malformed body that overrides a normal answer for the same key.
            if (raw.contains(key))
                return LocalHttpServer::Answer::text(raw.value(key));
            if (!answers.contains(key))
                return LocalHttpServer::Answer::text("no", 500);
            LocalHttpServer::Answer answer = LocalHttpServer::Answer::text(wrapped(answers.value(key)));
            // QMap::value gives 0 for a key with no delay, so most answers come back at once.
            answer.delayMs = delays.value(key);
            return answer;
        });
    }

    // The route reads the tables below, declared after the server.
    ~FlickrService() { server.shutdown(); }

    void answer(const QString& key, const QVariantMap& object) { answers.insert(key, object); }

    // "method/argument" of every REST call, in order.
    QStringList calls() const
    {
        QStringList out;
        // Drops the "flickr." prefix and takes the third query pair's value. That value is the
        // argument only when the order is method, api_key, argument, as checked on the raw query
        // below; a shorter query gives an empty argument.
        for (const LocalHttpServer::Request& request : server.requests())
            if (request.path == "/services/rest/")
                out << request.queryValue("method").mid(QStringLiteral("flickr.").size()) + "/"
                        + request.query.value(2).second;
        return out;
    }

    // The server is declared before services because the services initializer calls server.url(),
    // and members are built in declaration order.
    LocalHttpServer server;
    OutsideServicesFixture services;
    QMutex mutex;
    QMap<QString, QVariantMap> answers;
    QMap<QString, QByteArray> raw;
    QMap<QString, int> delays;
};

// Records each callback as an event string. On NSIDReceived it asks for the sets with the id, or
// with the account name when the lookup gave a null id. nsid starts as "unset" so a test can tell
// a null id that was delivered from no call at all.
struct SetsDelegate : FlickrManagerDelegate {
    QStringList events;
    QString nsid = "unset";
    FlickrManager* manager = nullptr;
    void NSIDReceived(const QString& id) override
    {
        events << "nsid";
        nsid = id;
        manager->getUserSets(id.isNull() ? manager->accountName() : id);
    }
    void NSIDDidFail(const QString& description) override { events << "nsid failed: " + description; }
    void userSetsReceived(FlickrManager*) override { events << "sets"; }
    void userSetsDidFail(FlickrManager*, const Error&) override { events << "sets failed"; }
    void imagesInSetsReceived(FlickrManager*) override { events << "photos"; }
    void imagesInfoReceived(FlickrManager*) override { events << "sizes"; }
};

// Shapes a getPhotos answer as {"photoset":{"photo":[{id,title}]}}, with the title "Photo <id>".
QVariantMap photoList(const QStringList& ids)
{
    QVariantList photos;
    for (const QString& id : ids)
        photos.append(QVariantMap{{"id", id}, {"title", "Photo " + id}});
    return {{"photoset", QVariantMap{{"photo", photos}}}};
}

// Shapes a getList answer. Each count is a QVariant so that SetUp can mix a number (2) with a
// string ("12"), and the manager must read both forms.
QVariantMap setList(const QList<QPair<QString, QVariant>>& sets)
{
    QVariantList list;
    for (const auto& [id, count] : sets)
        list.append(QVariantMap{{"id", id},
                                {"title", QVariantMap{{"_content", "Set " + id}}},
                                {"description", QVariantMap{{"_content", "About " + id}}},
                                {"photos", count}});
    return {{"photosets", QVariantMap{{"photoset", list}}}};
}

class FlickrManagers : public ::testing::Test {
protected:
    // Account "ann" resolves to N1, which has three sets: s1 and s2 share p2 and s3 is empty. p1
    // has five widths, p2 only widths up to 80 and p3 two equal widths. Only p1's thumbnail URL
    // has a route.
    void SetUp() override
    {
        ASSERT_TRUE(cache.isValid());
        service.answer("flickr.people.findByUsername/ann", {{"user", QVariantMap{{"nsid", "N1"}}}});
        service.answer("flickr.photosets.getList/N1", setList({{"s1", 2}, {"s2", "12"}, {"s3", 0}}));
        service.answer("flickr.photosets.getPhotos/s1", photoList({"p1", "p2"}));
        service.answer("flickr.photosets.getPhotos/s2", photoList({"p2", "p3"}));
        service.answer("flickr.photosets.getPhotos/s3", photoList({}));
        service.answer("flickr.photos.getSizes/p1",
                       sizes({{75, "p1-75"}, {100, thumb("p1")}, {240, "p1-240"}, {500, "p1-500"}, {1024, "p1-1024"}}));
        service.answer("flickr.photos.getSizes/p2", sizes({{50, "p2-50"}, {80, "p2-80"}}));
        service.answer("flickr.photos.getSizes/p3", sizes({{500, thumb("p3")}, {500, "p3-second"}}));
        service.server.route("GET", "/t/p1.png", LocalHttpServer::Answer::text(png(), 200, "image/png"));
        // Counts ImageInfoReceived notifications. The first test expects 3, one per distinct photo
        // sized (p1, p2, p3), even though p2 appears in two sets.
        NotificationCenter::defaultCenter().addObserver(&observer, FlickrAPI::ImageInfoReceivedNotification,
                                                        [this](QObject*, const QVariantMap&) { ++notifications; });
    }
    void TearDown() override { NotificationCenter::defaultCenter().removeObserver(&observer); }

    QString thumb(const QString& id) const { return service.server.url("/t/" + id + ".png").toString(); }
    // Path where the manager is expected to store the picture for url: the cache folder plus
    // cacheNameForURL.
    QString cached(const QString& url) const { return QDir(cache.path()).filePath(cacheNameForURL(url)); }

    // Points the delegate back at the manager so it can continue the chain, then waits for
    // "sizes", "sets failed" or a final "nsid failed". settle() then lets late replies finish, so
    // later counts of requests and events are stable.
    void runChain(FlickrManager& manager, SetsDelegate& delegate)
    {
        delegate.manager = &manager;
        manager.setDelegate(&delegate);
        manager.getNSID(manager.accountName());
        ASSERT_TRUE(waitUntil([&] {
            return delegate.events.contains("sizes") || delegate.events.contains("sets failed")
                || (!delegate.events.isEmpty() && delegate.events.last().startsWith("nsid failed"));
        }));
        ASSERT_TRUE(settle());
    }

    FlickrService service;
    QTemporaryDir cache;
    QObject observer;
    int notifications = 0;
};

// Runs the full chain once, then checks the events, the REST calls in order, the stored sets and
// photo records, the thumbnails, and a second chain that reuses the saved photo sizes.
TEST_F(FlickrManagers, ChainAsksOneThingAtATimeAndKeepsSetsAndPhotos)
{
    // The third photo's thumbnail is already cached: only the first one is fetched.
    QFile existing(cached(thumb("p3")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write(png());
    existing.close();

    FlickrManager manager("ann", cache.path());
    SetsDelegate delegate;
    runChain(manager, delegate);

    EXPECT_EQ(delegate.events, QStringList({"nsid", "sets", "photos", "sizes"}));
    // The calls come strictly one after another, and p2 is sized once even though it sits in both
    // s1 and s2.
    EXPECT_EQ(service.calls(),
              QStringList({"people.findByUsername/ann", "photosets.getList/N1", "photosets.getPhotos/s1",
                           "photosets.getPhotos/s2", "photosets.getPhotos/s3", "photos.getSizes/p1",
                           "photos.getSizes/p2", "photos.getSizes/p3"}));
    const LocalHttpServer::Request first = service.server.requests().first();
    EXPECT_EQ(first.rawQuery, "method=flickr.people.findByUsername&api_key=k3y&username=ann&format=json");
    EXPECT_EQ(notifications, 3);

    ASSERT_EQ(manager.numberOfSets(), 3);
    const QStringList subtitles = {manager.setAtIndex(0).value(DataManagerItemSubTitle).toString(),
                                   manager.setAtIndex(1).value(DataManagerItemSubTitle).toString(),
                                   manager.setAtIndex(2).value(DataManagerItemSubTitle).toString()};
    // Counts 2 and "12" become "N photos", and 0 becomes "Empty set".
    EXPECT_EQ(subtitles, QStringList({"2 photos", "12 photos", "Empty set"}));
    EXPECT_EQ(manager.setWithID("s1").value(DataManagerItemTitle), "Set s1");
    EXPECT_EQ(manager.setWithID("s1").value(DataManagerItemDescription), "About s1");
    EXPECT_EQ(manager.numberOfImagesInSet("s2"), 12);
    // An index past the three sets gives an empty map rather than failing.
    EXPECT_TRUE(manager.setAtIndex(3).isEmpty());

    struct Row {
        QString photo, image, thumbnail;
    };
    // p1: widest (1024) as image and the 100-wide one as thumbnail. p2: widest is 80, so it has no
    // thumbnail. p3: two equal widths both pick the first source.
    for (const Row& row : {Row{"p1", "p1-1024", thumb("p1")}, Row{"p2", "p2-80", ""}, Row{"p3", thumb("p3"), thumb("p3")}}) {
        const QVariantMap record = manager.photoInfos(row.photo);
        EXPECT_EQ(record.value(DataManagerItemImage).toString(), row.image) << row.photo.toStdString();
        EXPECT_EQ(record.value(DataManagerItemThumbnail).toString(), row.thumbnail) << row.photo.toStdString();
    }
    EXPECT_EQ(manager.itemImageAtIndex(1, "s1").value(DataManagerItemUUID), "p2");
    // s1 holds only p1 and p2, so index 2 is empty.
    EXPECT_TRUE(manager.itemImageAtIndex(2, "s1").isEmpty());
    EXPECT_TRUE(manager.imagesInfosReceivedInSet("s2"));

    // The missing thumbnail arrives in the cache folder; the cached one is not asked for.
    ASSERT_TRUE(waitUntil([&] { return !manager.thumbnailAtIndex(0, "s1").isNull(); }));
    EXPECT_FALSE(manager.thumbnailAtIndex(1, "s2").isNull()); // p3, cached before
    // Exactly one thumbnail request is expected: p1's. p3's file was written beforehand and p2 has
    // no thumbnail URL.
    int thumbnailRequests = 0;
    for (const LocalHttpServer::Request& request : service.server.requests())
        thumbnailRequests += request.path.startsWith("/t/");
    EXPECT_EQ(thumbnailRequests, 1);

    // A second chain, later, sizes only the photo it has not seen.
    service.answer("flickr.photosets.getPhotos/s3", photoList({"p4"}));
    service.answer("flickr.photos.getSizes/p4", sizes({{640, "p4-640"}}));
    service.server.clearRequests();
    FlickrManager again("ann", cache.path());
    // A new manager on the same folder reads the saved sets in its constructor.
    EXPECT_EQ(again.numberOfSets(), 3); // served from the cache before any request
    SetsDelegate second;
    runChain(again, second);
    EXPECT_EQ(service.calls().filter("getSizes"), QStringList({"photos.getSizes/p4"}));
}

// Two calls now return 500 and p2 has no sizes. The chain must still reach all four events, and
// each failing call is made only once.
TEST_F(FlickrManagers, FailuresAreAskedOnceAndTheChainEnds)
{
    service.answers.remove("flickr.photosets.getPhotos/s2"); // always 500
    service.answers.remove("flickr.photos.getSizes/p1");     // always 500
    service.answer("flickr.photos.getSizes/p2", sizes({}));   // no picture at all
    FlickrManager manager("ann", cache.path());
    SetsDelegate delegate;
    runChain(manager, delegate);

    EXPECT_EQ(delegate.events, QStringList({"nsid", "sets", "photos", "sizes"}));
    EXPECT_EQ(service.calls().count("photosets.getPhotos/s2"), 1);
    EXPECT_EQ(service.calls().count("photos.getSizes/p1"), 1);
    EXPECT_EQ(service.calls().count("photos.getSizes/p2"), 1);
    // A set whose photo list failed keeps no "photos" key.
    EXPECT_FALSE(manager.setWithID("s2").contains("photos"));
    // s1's photo p1 never got its sizes, so s1 is not complete.
    EXPECT_FALSE(manager.imagesInfosReceivedInSet("s1"));
    EXPECT_TRUE(manager.imagesInfosReceivedInSet("s2")); // no list: nothing missing
}

// Each row looks up "N1" with an answer that holds no usable user. The manager must report a null
// id, and the delegate then goes on with the account name itself, whose set list is answered.
TEST_F(FlickrManagers, LookupAnswersAndFailures)
{
    struct Row {
        const char* name;
        std::function<void(FlickrService&)> setUp;
        QString account;
        QStringList events;
        QString nsid;
    };
    const Row rows[] = {
        {"no user object: the account is taken as the id",
         [](FlickrService& s) {
             s.answer("flickr.people.findByUsername/N1", {{"stat", "fail"}});
         },
         "N1", {"nsid", "sets", "photos", "sizes"}, QString()},
        {"a 14-byte answer acts as an empty one",
         [](FlickrService& s) { s.raw.insert("flickr.people.findByUsername/N1", "jsonFlickrApi("); },
         "N1", {"nsid", "sets", "photos", "sizes"}, QString()},
        {"an answer that is no object acts as an empty one",
         [](FlickrService& s) { s.raw.insert("flickr.people.findByUsername/N1", "jsonFlickrApi([1,2])"); },
         "N1", {"nsid", "sets", "photos", "sizes"}, QString()},
    };
    for (const Row& row : rows) {
        // setUp changes the shared service and the rows build on each other. Later rows add raw
        // bodies, and these win over the answer added by the first row.
        row.setUp(service);
        FlickrManager manager(row.account, cache.path());
        SetsDelegate delegate;
        runChain(manager, delegate);
        EXPECT_EQ(delegate.events, row.events) << row.name;
        // A null nsid shows that NSIDReceived was called with a null string, not skipped (the
        // delegate starts with "unset").
        EXPECT_TRUE(delegate.nsid.isNull()) << row.name;
        EXPECT_EQ(manager.numberOfSets(), 3) << row.name;
    }

    // A transport failure reaches the delegate with a description that holds no address.
    service.answers.remove("flickr.people.findByUsername/ann");
    FlickrManager failing("ann", cache.path());
    SetsDelegate delegate;
    runChain(failing, delegate);
    ASSERT_EQ(delegate.events.size(), 1);
    EXPECT_TRUE(delegate.events.first().startsWith("nsid failed")) << delegate.events.first().toStdString();
    EXPECT_FALSE(delegate.events.first().contains("127.0.0.1"));
    EXPECT_FALSE(delegate.events.first().contains("k3y"));
}

// First an empty API key with account "ann", then key "k" with an empty account. Each must fail
// before any request is made.
TEST_F(FlickrManagers, MissingKeyOrAccountFailsUnsent)
{
    for (const QVariantMap& settings : {QVariantMap{{"Endpoint", service.server.url().toString()}, {"APIKey", ""}},
                                        QVariantMap{{"Endpoint", service.server.url().toString()}, {"APIKey", "k"}}}) {
        service.services.write({{"Flickr", settings}});
        FlickrManager manager(settings.value("APIKey").toString().isEmpty() ? "ann" : "", cache.path());
        SetsDelegate delegate;
        runChain(manager, delegate);
        ASSERT_EQ(delegate.events.size(), 1);
        EXPECT_TRUE(delegate.events.first().startsWith("nsid failed"));
    }
    EXPECT_TRUE(service.server.requests().isEmpty());
}

// The first lookup is answered 300 ms late. Starting a second lookup before it returns must leave
// only the second id, N1, delivered to the delegate.
TEST_F(FlickrManagers, ANewChainReplacesTheRunningOne)
{
    service.answer("flickr.people.findByUsername/slow", {{"user", QVariantMap{{"nsid", "SLOW"}}}});
    service.delays.insert("flickr.people.findByUsername/slow", 300);
    // Records ids only. It does not continue the chain.
    struct Lookup : FlickrManagerDelegate {
        QStringList ids;
        void NSIDReceived(const QString& id) override { ids << id; }
    } delegate;
    FlickrManager manager("ann", cache.path());
    manager.setDelegate(&delegate);
    manager.getNSID("slow");
    manager.getNSID("ann");
    waitUntil([&] { return !delegate.ids.isEmpty(); });
    ASSERT_TRUE(settle());
    EXPECT_EQ(delegate.ids, QStringList({"N1"}));
}

// Continues from the lookup to the public photo stream, using the account name when the id is
// null.
struct PublicDelegate : FlickrPublicManagerDelegate {
    QStringList events;
    FlickrPublicManager* manager = nullptr;
    void NSIDReceived(const QString& id) override
    {
        events << "nsid";
        manager->getUserPublicPhotos(id.isNull() ? manager->accountName() : id);
    }
    void NSIDDidFail(const QString&) override { events << "nsid failed"; }
    void userPublicPhotosReceived(FlickrPublicManager*) override { events << "photos"; }
    void userPublicPhotosFailed(const Error&) override { events << "photos failed"; }
};

// Waits for a second event: "nsid" followed by "photos" or "photos failed".
void runPublic(FlickrPublicManager& manager, PublicDelegate& delegate)
{
    delegate.manager = &manager;
    manager.setDelegate(&delegate);
    manager.getNSID(manager.accountName());
    ASSERT_TRUE(waitUntil([&] { return delegate.events.size() >= 2; }));
    ASSERT_TRUE(settle());
}

// Checks the public stream against the same cache file as the sets manager: each photo is sized,
// records are read back, an empty stream is saved, and a failed list is reported.
TEST_F(FlickrManagers, PublicStreamSizesEachPhotoAndSharesTheCacheFile)
{
    QVariantList photos;
    for (const QString& id : {"p1", "p2", "p3"})
        photos.append(QVariantMap{{"id", id}, {"title", "Photo " + id}});
    service.answer("flickr.people.getPublicPhotos/N1", {{"photos", QVariantMap{{"photo", photos}}}});

    // The photo-set manager saves first; the public stream keeps its keys.
    FlickrManager sets("ann", cache.path());
    SetsDelegate setsDelegate;
    runChain(sets, setsDelegate);

    service.server.clearRequests();
    FlickrPublicManager manager("ann", cache.path());
    PublicDelegate delegate;
    runPublic(manager, delegate);
    EXPECT_EQ(delegate.events, QStringList({"nsid", "photos"}));
    // All three public photos are sized again, although the sets chain already sized them.
    EXPECT_EQ(service.calls(), QStringList({"people.findByUsername/ann", "people.getPublicPhotos/N1",
                                            "photos.getSizes/p1", "photos.getSizes/p2", "photos.getSizes/p3"}));
    ASSERT_EQ(manager.numberOfPublicImages(), 3);
    EXPECT_EQ(manager.itemPublicImageAtIndex(0).value(DataManagerItemImage), "p1-1024");
    EXPECT_EQ(manager.itemPublicImageAtIndex(0).value(DataManagerItemTitle), "Photo p1");
    EXPECT_TRUE(manager.itemPublicImageAtIndex(3).isEmpty());
    ASSERT_TRUE(waitUntil([&] { return !manager.publicThumbnailAtIndex(0).isNull(); }));

    const QVariantMap root = PropertyList::read(QDir(cache.path()).filePath("FlickrManager.plist"))->toMap();
    // The shared plist ends with all three top-level keys, so neither manager drops the other's
    // data.
    EXPECT_EQ(root.keys(), QStringList({"PhotosInfos", "PublicPhotos", "Sets"}));

    // A stream without photos completes without a size request, and saves.
    service.answer("flickr.people.getPublicPhotos/N1", {{"photos", QVariantMap{{"photo", QVariantList()}}}});
    service.server.clearRequests();
    FlickrPublicManager empty("ann", cache.path());
    // The three photos from the last run are read from the plist before any request is made.
    EXPECT_EQ(empty.numberOfPublicImages(), 3); // served from the cache first
    PublicDelegate emptyDelegate;
    runPublic(empty, emptyDelegate);
    EXPECT_EQ(emptyDelegate.events, QStringList({"nsid", "photos"}));
    EXPECT_TRUE(service.calls().filter("getSizes").isEmpty());
    // A fresh manager reads 0 photos, which shows the empty stream was written to the file.
    EXPECT_EQ(FlickrPublicManager("ann", cache.path()).numberOfPublicImages(), 0);

    // A failed list is reported; the saved list stays.
    service.answers.remove("flickr.people.getPublicPhotos/N1");
    FlickrPublicManager failing("ann", cache.path());
    PublicDelegate failingDelegate;
    runPublic(failing, failingDelegate);
    EXPECT_EQ(failingDelegate.events, QStringList({"nsid", "photos failed"}));
}

// Checks the expected picks: the image is the widest source, ties keep the first, and no thumbnail
// is picked when every width is 80 or less. cleanJson gives an empty map for a truncated wrapper
// or for text that is not JSON.
TEST(FlickrAPI, SizesAndUnwrapping)
{
    struct Row {
        const char* name;
        QList<QPair<int, QString>> sizes;
        QString image, thumbnail;
    };
    const Row rows[] = {
        {"widths 75 to 1024", {{75, "a"}, {100, "b"}, {240, "c"}, {500, "d"}, {1024, "e"}}, "e", "b"},
        {"80 or narrower: no thumbnail", {{40, "a"}, {80, "b"}}, "b", ""},
        {"equal widths keep the first", {{500, "a"}, {500, "b"}}, "a", "a"},
        {"none", {}, "", ""},
    };
    for (const Row& row : rows) {
        const FlickrAPI::Sizes picked =
            FlickrAPI::pickSizes(sizes(row.sizes).value("sizes").toMap().value("size").toList());
        EXPECT_EQ(picked.image, row.image) << row.name;
        EXPECT_EQ(picked.thumbnail, row.thumbnail) << row.name;
    }
    EXPECT_EQ(FlickrAPI::cleanJson("jsonFlickrApi({\"a\":1})").value("a").toInt(), 1);
    EXPECT_TRUE(FlickrAPI::cleanJson("jsonFlickrApi(").isEmpty());
    EXPECT_TRUE(FlickrAPI::cleanJson("jsonFlickrApi(not json)").isEmpty());
}

}
