/*
 * Tests that deleting a feed module drops its data manager, and that a late network answer for a
 * deleted module writes nothing into its cache folder. The fixture points every outside service,
 * and the store host variable, at one loopback HTTP server with placeholder keys, and unsets the
 * variable again in TearDown. Deletion is done the same way in each test: markDeleted, then
 * deleteModule. The second test holds the weather request on the server with a semaphore, deletes
 * the module, recreates its folder empty and only then lets the answer go.
 */
#include "ModuleFixture.h"

#include "Modules/Module500px.h"
#include "Modules/ModuleFlickr.h"
#include "Modules/ModuleITunes.h"
#include "Modules/ModuleInstagram.h"
#include "Modules/ModulePodcasts.h"
#include "Modules/ModuleSoundCloud.h"
#include "Modules/ModuleTwitter.h"
#include "Modules/ModuleWeather.h"
#include "Modules/ModuleWordpress.h"
#include "Modules/MyGeneric500px.h"
#include "Modules/MyGenericFlickrPhotoStream.h"
#include "Modules/MyGenericFlickrSets.h"
#include "Modules/MyGenericITunes.h"
#include "Modules/MyGenericInstagram.h"
#include "Modules/MyGenericPodcasts.h"
#include "Modules/MyGenericSoundCloud.h"
#include "Modules/MyGenericWeather.h"
#include "support/LocalHttpServer.h"
#include "support/OutsideServicesFixture.h"
#include "support/TestEventLoop.h"
#include "support/WeatherAnswers.h"

#include <QDir>
#include <QSemaphore>
#include <atomic>
#include <functional>

namespace {

// Every service on one loopback server, so that no module reaches out.
class DeletedFeedModules : public ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        // Unset in TearDown so the variable does not reach later tests.
        qputenv("ORVALIS_STORE_HOST", QString("127.0.0.1:%1").arg(server.port()).toUtf8());
        const QString url = server.url().toString();
        // Each endpoint is the loopback server's URL; the keys are placeholders, present only so
        // requests are sent.
        services.write({{"500px", QVariantMap{{"Endpoint", url}, {"ConsumerKey", "k"}}},
                        {"Instagram", QVariantMap{{"Endpoint", url}, {"ClientID", "k"}}},
                        {"Flickr", QVariantMap{{"Endpoint", url}, {"APIKey", "k"}}},
                        {"OpenWeatherMap", QVariantMap{{"Endpoint", url}, {"APIKey", "k"}}},
                        {"SoundCloud", QVariantMap{{"Endpoint", url}, {"ClientID", "k"}, {"ClientSecret", "s"}}},
                        {"iTunes", QVariantMap{{"LookupEndpoint", url}, {"SearchEndpoint", url}}}});
    }
    void TearDown() override
    {
        qunsetenv("ORVALIS_STORE_HOST");
        ModuleFixture::TearDown();
    }
    // What the template manager does to a module leaving the project.
    static void remove(OneModule& module)
    {
        // markDeleted is called before deleteModule.
        module.markDeleted();
        module.deleteModule();
    }

    LocalHttpServer server;
    OutsideServicesFixture services{{}};
};

TEST_F(DeletedFeedModules, EveryFeedKindDropsItsDataManagerWhenDeleted)
{
    const QString site = server.url("/site").toString();
    struct Kind {
        const char* identifier;
        QVariantMap settings;
        // Each kind is cast with static_cast, which is only correct because the identifier fixes
        // the module's class.
        std::function<bool(OneModule*)> hasManager;
    };
    const QList<Kind> kinds = {
        {"ModuleTwitter", {{"TwitterAccount", "acme"}},
         [](OneModule* m) { return static_cast<ModuleTwitter*>(m)->twitterManager() != nullptr; }},
        {"ModuleWordpress", {{"NewsSource", qint64(2)}, {"WPURL", site}, {"WPLogin", "ann"}, {"WPPassword", "pw"}},
         [](OneModule* m) { return static_cast<ModuleWordpress*>(m)->wpManager() != nullptr; }},
        {"ModuleFlickr", {{"FlickrAccountName", "ann"}},
         [](OneModule* m) {
             // A Flickr module may have either generic; each is checked for null before its
             // manager is read, and either one having a manager counts.
             auto* flickr = static_cast<ModuleFlickr*>(m);
             return (flickr->genericPhotoSets() && flickr->genericPhotoSets()->flickrManager())
                    || (flickr->genericPhotoStream() && flickr->genericPhotoStream()->flickrManager());
         }},
        {"Module500px", {{"500pxAccountName", "ann"}},
         [](OneModule* m) { return static_cast<Module500px*>(m)->genericPhotos()->fiveHundredManager() != nullptr; }},
        {"ModuleInstagram", {{"AccountName", "ann"}},
         [](OneModule* m) { return static_cast<ModuleInstagram*>(m)->genericInstagram()->instagramManager() != nullptr; }},
        {"ModuleITunes", {{"ArtistName", "Band"}, {"iTunesID", "42"}},
         [](OneModule* m) { return static_cast<ModuleITunes*>(m)->genericSound()->manager() != nullptr; }},
        {"ModuleSoundCloud", {{"AccountName", "ann"}},
         [](OneModule* m) { return static_cast<ModuleSoundCloud*>(m)->genericSound()->manager() != nullptr; }},
        {"ModulePodcasts", {{"PodcastURL", server.url("/podcast").toString()}},
         [](OneModule* m) { return static_cast<ModulePodcasts*>(m)->genericPodcasts()->manager() != nullptr; }},
        {"ModuleWeather", {{"City", "Lyon"}, {"Country", "FR"}},
         [](OneModule* m) { return static_cast<ModuleWeather*>(m)->genericWeather()->dataManager() != nullptr; }},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.identifier);
        const std::shared_ptr<OneModule> made = module<OneModule>(kind.settings, kind.identifier);
        ASSERT_TRUE(made);
        // Checked first so that the false result after removal shows the deletion dropped the
        // manager.
        ASSERT_TRUE(kind.hasManager(made.get())) << "started with a manager";
        remove(*made);
        EXPECT_FALSE(kind.hasManager(made.get()));
    }
}

// A module of the same kind added again takes the same UUID, so the same
// folder: the deleted one's late answer must not be saved there.
TEST_F(DeletedFeedModules, AnAnswerArrivingAfterTheDeleteWritesNothing)
{
    // The server holds the answer until the test lets it go. The route holds
    // what it reads: the fixture's server outlives the test's locals.
    const auto go = std::make_shared<QSemaphore>();
    // An atomic, because the route's handler writes it while the test's wait reads it.
    const auto answered = std::make_shared<std::atomic<bool>>(false);
    server.route("GET", "/data/2.5/weather", [go, answered](const LocalHttpServer::Request&) {
        // Blocks this request until a permit is released below.
        go->acquire();
        *answered = true;
        return LocalHttpServer::Answer::json(WeatherAnswers::current(21.4, 800, "01d"));
    });
    // The forecast route answers at once; only the current-weather answer is held back.
    server.route("GET", "/data/2.5/forecast/daily", LocalHttpServer::Answer::json(WeatherAnswers::forecast(7)));
    struct Release {
        QSemaphore& go;
        // 1 << 20 is 1048576 permits, more than enough for every waiting acquire; the destructor
        // also runs when an ASSERT returns early, so no handler stays blocked.
        ~Release() { go.release(1 << 20); } // every request from now on, whatever fails
    } release{*go};

    auto weather = module<ModuleWeather>({{"City", "Lyon"}, {"Country", "FR"}}, "ModuleWeather");
    ASSERT_TRUE(weather);
    // Read before removal, since the point is whether anything lands in this folder afterwards.
    const QString folder = weather->cachePath();
    // The module must have sent its request before it is deleted, or no answer could arrive late.
    ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 1; }));
    remove(*weather);
    // Emptying and recreating the folder leaves an empty folder, as for a module of the same kind
    // added again.
    QDir(folder).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(folder)); // the folder of the module added again

    // One permit lets the held answer out.
    go->release();
    ASSERT_TRUE(waitUntil([&] { return answered->load(); }));
    ASSERT_TRUE(settle()); // the answer arrived and would be saved
    // An empty folder means the late answer was not saved.
    EXPECT_TRUE(QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot));
    QDir(folder).removeRecursively();
}

} // namespace
