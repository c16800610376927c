/*
 * Tests the 500px and Instagram photo modules against a loopback HTTP server. The server serves a
 * photo list and twenty generated PNG pictures per service, and only pictures numbered below
 * `served` have content. Each test builds a module, waits until its screen holds every image and
 * the expected requests have arrived, then checks the request queries, which images loaded, what
 * the viewer draws tile by tile, and the alerts drawn over the main page. The Instagram tests also
 * follow the account look-up that turns an account name into a saved user id. TearDown waits for
 * the shared downloads manager to go idle before stopping the server.
 */
#include "ModuleFixture.h"

#include "App/OrvAppDelegate.h"
#include "Extensions/DownloadFixtures.h"
#include "Extensions/DownloadsManager.h"
#include "Feeds/FiveHundredspxManager.h"
#include "Feeds/InstagramManager.h"
#include "Feeds/ServiceRequest.h"
#include "Modules/Module500px.h"
#include "Modules/ModuleInstagram.h"
#include "Modules/MyGeneric500px.h"
#include "Modules/MyGenericInstagram.h"
#include "Platform/Localized.h"
#include "Platform/NotificationCenter.h"
#include "Platform/URLError.h"
#include "WebServices/ServiceEndpoints.h"
#include "Widgets/iOSPhotosViewer.h"
#include "Widgets/iOSPhotosViewerView.h"
#include "support/LocalHttpServer.h"
#include "support/OutsideServicesFixture.h"
#include "support/TestEventLoop.h"

#include <QDir>
#include <atomic>

namespace {

using Answer = LocalHttpServer::Answer;

// Tests compare the page's alert exactly against this text after reporting the offline error.
const QString kPhotoOffline = "Your Internet connection appears to be offline.";
// The search route answers 400 to any request whose access_token differs from this.
const QString kToken = "tok-51b7e";
// Colour expected at the centre of a tile whose picture was never downloaded.
const QColor kGrey = QColor(170, 170, 170);

// Gives each photo number its own colour, so a tile's centre pixel tells which picture was drawn
// there.
QColor colourOf(int photo)
{
    // Hue steps 37 degrees and wraps at 360: photo 3 has hue 111, and photo 10 has 370 % 360 = 10.
    return QColor::fromHsv((photo * 37) % 360, 200, 220);
}

// 500px and Instagram services on loopback. The pictures of the photos
// numbered below `served` exist; the others are missing (404), so their
// downloads end without a file.
class PhotoModules : public ModuleFixture {
protected:
    // Both services point at the one loopback server; `services` is built after `server` because
    // it is declared after it, so `server.url()` is ready. 500px also gets the consumer key that
    // its list request must carry.
    PhotoModules()
        : services({{"500px", QVariantMap{{"Endpoint", server.url().toString()}, {"ConsumerKey", "ck-500"}}},
                    {"Instagram", QVariantMap{{"Endpoint", server.url().toString()}}}})
    {
    }

    void SetUp() override
    {
        ModuleFixture::SetUp();
        // Pictures cached by an earlier run would hide the downloads.
        for (const QString uuid : {"UUID-Module500px_1", "UUID-ModuleInstagram_1"})
            QDir(QDir(OrvAppDelegate::imagesPath()).filePath(uuid)).removeRecursively();
        // Only the account name "ann b" gets the list of 20 photos, each pointing at a 500px
        // picture; any other name gets 404.
        server.route("GET", "/v1/photos", [this](const LocalHttpServer::Request& request) {
            return request.queryValue("username") == "ann b" ? Answer::json(QVariantMap{{"photos", photos("500px", 20)}})
                                                             : Answer::text("unknown", 404);
        });
        // Registers 40 routes, /500px/n.png and /ig/n.png for n from 0 to 19. Each route reads
        // `served` when the request arrives, so a test can change it before the downloads start.
        for (int n = 0; n < 20; ++n)
            for (const QString& service : {"500px", "ig"})
                server.route("GET", pictureURL(service, n).path().toUtf8(), [this, n](const LocalHttpServer::Request&) {
                    // A served picture is a 60×60 PNG filled with colourOf(n).
                    return n < served ? Answer::text(DownloadFixtures::png(colourOf(n), QSize(60, 60)), 200, "image/png")
                                      : Answer::text("gone", 404);
                });
    }

    // Downloads left running would redraw the next test's pages.
    void TearDown() override
    {
        // Waits up to 10 s; on a timeout the failure is recorded and teardown still goes on.
        EXPECT_TRUE(waitUntil(downloadsIdle, 10000)) << "the downloads did not end";
        server.shutdown(); // its routes read `served`, declared after it
        ModuleFixture::TearDown();
    }

    // For example, pictureURL("ig", 3) is the server's address with the path /ig/3.png.
    QUrl pictureURL(const QString& service, int n) const { return server.url(QStringLiteral("/%1/%2.png").arg(service).arg(n)); }
    // Builds the "photos" array in the shape of the list answer, one "image_url" entry for each
    // picture from 0 to count - 1.
    QVariantList photos(const QString& service, int count) const
    {
        QVariantList list;
        for (int n = 0; n < count; ++n)
            list.append(QVariantMap{{"image_url", pictureURL(service, n).toString()}});
        return list;
    }

    // Idle means nothing queued and nothing running in the shared downloads manager.
    static bool downloadsIdle()
    {
        return DownloadsManager::sharedManager().numberOfDownloads() == 0 && !DownloadsManager::sharedManager().downloading();
    }
    // How many photos show their own picture in the viewer's drawing; the
    // others must show the grey stand-in.
    int drawnPhotos(iOSPhotosViewer* viewer, int count)
    {
        iOSPhotosViewerView* view = viewer->photosViewerView();
        // The widget is rendered once, and every tile is sampled from that image.
        const Image drawn = Image::fromWidget(view);
        int shown = 0;
        for (int i = 0; i < count; ++i) {
            // Computes tile i's rectangle for the view's current size, and its centre pixel is
            // then sampled.
            const QRectF tile = iOSPhotosViewerView::tileRect(view->bounds().size(), i);
            const QColor centre = drawn.pixels().pixelColor(tile.center().toPoint());
            // Photo colours are compared by rgb only, ignoring alpha, while the grey needs an
            // exact match.
            EXPECT_TRUE(centre.rgb() == colourOf(i).rgb() || centre == kGrey) << i;
            shown += centre.rgb() == colourOf(i).rgb();
        }
        return shown;
    }

    // Request paths in arrival order; waits count them to know that both the list and the picture
    // requests came in.
    QStringList paths() const
    {
        QStringList list;
        for (const auto& request : server.requests())
            list << QString::fromLatin1(request.path);
        return list;
    }

    // Atomic because the server's routes read it while tests write it. The default of 5 serves
    // pictures 0 to 4 and answers 404 for the rest.
    std::atomic<int> served = 5;
    LocalHttpServer server;
    OutsideServicesFixture services;
};

TEST_F(PhotoModules, FiveHundredPxPhotosFillTheViewerAsTheyDownload)
{
    // "ann b" is the one account name the list route accepts.
    auto module = this->module<Module500px>({{"Title", "Gallery"}, {"500pxAccountName", "ann b"}}, "Module500px");
    ASSERT_TRUE(module);
    MyGeneric500px* screen = module->genericPhotos();
    EXPECT_EQ(module->mainPageIdentifier(), "PagePhotos");
    EXPECT_EQ(module->pageAtIndex(0), "UUID-PagePhotos_1");
    // An index past the module's pages gives back the main page.
    EXPECT_EQ(module->pageAtIndex(3), module->pageAtIndex(0));
    auto* viewer = control<iOSPhotosViewer>(module->pageAtIndex(0), "PhotosViewer");
    ASSERT_TRUE(viewer);

    // 21 requests means one list request plus 20 picture requests, whether the pictures were
    // served or missing.
    ASSERT_TRUE(waitUntil([&] { return screen->numberOfImages() == 20 && paths().size() >= 21 && downloadsIdle(); }, 15000));
    // The first recorded request is the list fetch.
    const LocalHttpServer::Request list = server.requests().first();
    EXPECT_EQ(list.path, "/v1/photos");
    // The raw query is checked so that the space is proven sent as %20 rather than '+'.
    EXPECT_TRUE(list.rawQuery.contains("username=ann%20b")) << list.rawQuery.constData();
    EXPECT_EQ(list.queryValue("consumer_key"), "ck-500");
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(screen->imageAtIndex(i).isNull(), i >= served) << i;
    EXPECT_EQ(viewer->dataSource().get(), static_cast<iOSPhotosViewerViewDataSource*>(screen));
    EXPECT_EQ(drawnPhotos(viewer, 20), served);
    EXPECT_EQ(dynamic_cast<iOSSimpleView*>(project.viewWithUUID(screen->pageMain()))->headerTitle(), "Gallery");
    EXPECT_FALSE(preview(screen->pageMain(), "500px-photos.png").isNull());

    // A failure draws over the page until the next finished download of any module.
    screen->dataManager(screen->fiveHundredManager(), Error{URLError::Domain, -1009, "offline"});
    EXPECT_EQ(alert(screen->pageMain()), kPhotoOffline);
    // Any finished download clears the alert, even one that did not come from this module.
    NotificationCenter::defaultCenter().post(DownloadManagerItemReceivedNotification);
    EXPECT_EQ(alert(screen->pageMain()), QString());
    // Other errors show their own message rather than the fixed offline text.
    screen->dataManager(screen->fiveHundredManager(), Error{URLError::Domain, -1011, "Bad answer"});
    EXPECT_TRUE(alert(screen->pageMain()).contains("Bad answer"));

    // A new account fetches at once with a new manager; the pictures already there show.
    FiveHundredspxManager* before = screen->fiveHundredManager();
    // Cleared so that the first request recorded after the account change is the new fetch.
    server.clearRequests();
    // Setting the same name still replaces the manager and fetches again.
    module->setAccountName("ann b");
    EXPECT_NE(screen->fiveHundredManager(), before);
    ASSERT_TRUE(waitUntil([&] { return screen->numberOfImages() == 20; }));
    EXPECT_FALSE(screen->imageAtIndex(0).isNull());
    EXPECT_EQ(paths().first(), "/v1/photos");
}

TEST_F(PhotoModules, InstagramLooksTheAccountUpAtEveryStartThenFetchesItsPhotosWithTheToken)
{
    // All twelve Instagram pictures are served, so every tile should show its own colour.
    served = 12;
    const auto searches = std::make_shared<std::atomic<int>>(0); // held by the route: the server outlives the test's locals
    // Counts every search. The answer lists the near miss "cat & co 2" (id 9) before "Cat & Co"
    // (id 4711), and the module is expected to keep 4711, the entry whose name differs only in
    // case.
    server.route("GET", "/v1/users/search", [searches](const LocalHttpServer::Request& request) {
        ++*searches;
        if (request.queryValue("access_token") != kToken || request.queryValue("q") != "cat & co")
            return Answer::text("refused", 400);
        return Answer::json(QVariantMap{{"data", QVariantList{QVariantMap{{"id", "9"}, {"username", "cat & co 2"}},
                                                             QVariantMap{{"id", "4711"}, {"username", "Cat & Co"}}}}});
    });
    // Rebuilds the picture addresses in Instagram's nesting:
    // data[].images.standard_resolution.url.
    QVariantList media;
    for (const QVariant& photo : photos("ig", 12))
        media.append(QVariantMap{{"images", QVariantMap{{"standard_resolution", QVariantMap{{"url", photo.toMap().value("image_url")}}}}}});
    server.route("GET", "/v1/users/4711/media/recent/", Answer::json(QVariantMap{{"data", media}}));

    // The saved UserID "old" must be replaced by the id that the look-up finds.
    auto module = this->module<ModuleInstagram>(
        {{"AccountName", "cat & co"}, {"AccessToken", kToken}, {"UserID", "old"}}, "ModuleInstagram");
    // Every picture is there: no download redraws the page over a failure below.
    MyGenericInstagram* screen = module->genericInstagram();
    // 14 requests means the search, the media fetch and 12 pictures.
    ASSERT_TRUE(waitUntil([&] { return screen->numberOfImages() == 12 && paths().size() >= 14 && downloadsIdle(); }, 15000));
    EXPECT_EQ(module->userID(), "4711");
    EXPECT_EQ(screen->instagramManager()->userID(), "4711");
    EXPECT_EQ(module->settings().value("UserID"), QVariant("4711"));
    // The second request is the media fetch, and it carries the token.
    EXPECT_EQ(server.requests().at(1).queryValue("access_token"), kToken);
    EXPECT_EQ(drawnPhotos(control<iOSPhotosViewer>(module->pageAtIndex(0), "PhotosViewer"), 12), 12);

    // The saved id spares no look-up; the manager and its photos are kept.
    InstagramManager* manager = screen->instagramManager();
    // The restart searches again, which the wait below counts, yet it keeps the same manager.
    module->restartDataManager();
    EXPECT_EQ(screen->instagramManager(), manager);
    ASSERT_TRUE(waitUntil([&] { return *searches == 2; }));

    // A failed look-up keeps the photos, under its reason.
    module->setAccessToken("expired");
    module->restartDataManager();
    ASSERT_TRUE(waitUntil([&] { return *searches == 3; }));
    ASSERT_TRUE(waitUntil([&] { return !alert(screen->pageMain()).isEmpty(); }));
    EXPECT_TRUE(alert(screen->pageMain()).startsWith("The server answered 400")) << alert(screen->pageMain()).toStdString();
    EXPECT_EQ(screen->numberOfImages(), 12);

    // A failed fetch is drawn, with no address query and so no token.
    module->setAccessToken(kToken);
    // Refreshing clears the look-up's alert, so the next alert can only come from the failed
    // fetch.
    screen->refresh();
    ASSERT_EQ(alert(screen->pageMain()), QString());
    // Replaces the media route so that the fetch now fails with 500.
    server.route("GET", "/v1/users/4711/media/recent/", Answer::text("down", 500));
    module->restartDataManager();
    ASSERT_TRUE(waitUntil([&] { return !alert(screen->pageMain()).isEmpty(); }));
    // The drawn message must not carry the access token from the request's query.
    EXPECT_FALSE(alert(screen->pageMain()).contains(kToken));
    // The offline error from the kept manager still shows the fixed offline text.
    screen->dataManager(manager, Error{URLError::Domain, -1009, "offline"});
    EXPECT_EQ(alert(screen->pageMain()), kPhotoOffline);

    // A search that names only other accounts finds nothing: the page says
    // so and no other account's id is kept.
    server.route("GET", "/v1/users/search",
                 Answer::json(QVariantMap{{"data", QVariantList{QVariantMap{{"id", "9"}, {"username", "cat & co 2"}}}}}));
    module->restartDataManager();
    ASSERT_TRUE(waitUntil([&] { return alert(screen->pageMain()).contains("was found"); }));
    EXPECT_TRUE(alert(screen->pageMain()).contains(ServiceRequest::accountNotFound("cat & co").description));
    EXPECT_EQ(module->userID(), "");
    EXPECT_EQ(screen->instagramManager()->userID(), "");
    // The other account's photos went with it, from the page and from the cache.
    EXPECT_EQ(screen->numberOfImages(), 0);
    // A new manager reading the same cache path proves that the cached photos were removed, not
    // just hidden.
    EXPECT_EQ(InstagramManager("cat & co", screen->instagramManager()->cachePath()).numberOfImages(), 0);
}

TEST_F(PhotoModules, InstagramSignInAddressesComeFromTheSettings)
{
    // The client id comes from the written service settings; the redirect address is built from
    // the website endpoint's host.
    services.write({{"Instagram", QVariantMap{{"ClientID", "0123456789abcdef0123456789abcdef"}}}});
    EXPECT_EQ(ModuleInstagram::clientID(), "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(ModuleInstagram::redirectURL(),
              "orvalis://" + ServiceEndpoints::baseUrl(ServiceEndpoints::Server::WebSite).host() + "/instagram");
}

TEST_F(PhotoModules, DiscardedScreensHearNoMoreDownloads)
{
    // Both modules are created with empty settings.
    auto fiveHundred = this->module<Module500px>({}, "Module500px");
    auto instagram = this->module<ModuleInstagram>({}, "ModuleInstagram");
    // Weak pointers observe the screens' destruction without keeping them alive.
    std::weak_ptr<ModuleScreen> oldPhotos = fiveHundred->genericPhotos()->shared_from_this();
    std::weak_ptr<ModuleScreen> oldInstagram = instagram->genericInstagram()->shared_from_this();
    // New settings make new screens and pages; the old screens are gone.
    fiveHundred->setSettings(fiveHundred->settings());
    instagram->setSettings(instagram->settings());
    EXPECT_TRUE(oldPhotos.expired());
    EXPECT_TRUE(oldInstagram.expired());
    EXPECT_EQ(fiveHundred->pageAtIndex(0), "UUID-PagePhotos_3");
    // Posted after the old screens are gone, so this notification must reach no destroyed screen.
    NotificationCenter::defaultCenter().post(DownloadManagerItemReceivedNotification);
}

}
