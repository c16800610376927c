/*
 * Tests the Flickr module against a loopback server that mimics the Flickr REST service, reached
 * through the endpoint and API key given to OutsideServicesFixture. SetUp fills a mutex-guarded
 * map from "method/argument" keys to JSON objects. One route wraps the matching object in
 * jsonFlickrApi(...), or answers 500 when no key matches, while answer() and forget() change that
 * map during a test. Thumbnail URLs point back at the same server, which serves PNGs of known
 * colours, so a test can tell which photo a page drew from its pixels. The tests cover pages by
 * kind and template, failed lookups, settings round trips and notifications after screens are
 * replaced.
 */
#include "ModuleFixture.h"

#include "App/ModuleClasses.h"
#include "App/OrvAppDelegate.h"
#include "Canvas/DisplayController.h"
#include "Canvas/DisplayDeviceView.h"
#include "Canvas/OverlayAlertView.h"
#include "Canvas/iOSSimpleView.h"
#include "Extensions/DownloadFixtures.h"
#include "Extensions/DownloadsManager.h"
#include "Extensions/OVImageView.h"
#include "Feeds/DataManagerKeys.h"
#include "Feeds/FlickrAPI.h"
#include "Lists/iOSGridItemView.h"
#include "Lists/iOSGridView.h"
#include "Lists/iOSGridViewView.h"
#include "Lists/iOSListGeneric.h"
#include "Lists/iOSTableCell.h"
#include "Modules/ModuleFlickr.h"
#include "Modules/MyGenericFlickrPhotoStream.h"
#include "Modules/MyGenericFlickrSets.h"
#include "Modules/MyGenericFlickrSets_2.h"
#include "Platform/Image.h"
#include "Platform/NotificationCenter.h"
#include "Widgets/iOSPhotosViewer.h"
#include "support/IntegerValue.h"
#include "support/LocalHttpServer.h"
#include "support/OutsideServicesFixture.h"
#include "support/Snapshot.h"
#include "support/TestEventLoop.h"

#include <QDir>
#include <QJsonDocument>
#include <QMutex>

namespace {

using Answer = LocalHttpServer::Answer;

// Gives the body the callback form the REST route answers with: {"a":1} becomes
// jsonFlickrApi({"a":1}).
QByteArray wrapped(const QVariantMap& object)
{
    return "jsonFlickrApi(" + QJsonDocument::fromVariant(object).toJson(QJsonDocument::Compact) + ")";
}

// A Flickr service on loopback for the account "ann" (user N1): two sets of
// two photos and a photostream of three, each photo with a coloured thumbnail.
class FlickrModule : public ModuleFixture {
protected:
    // The services initializer may call server.url() because server is declared before services
    // and so is constructed first.
    FlickrModule()
        : services({{"Flickr", QVariantMap{{"Endpoint", server.url().toString()}, {"APIKey", "k3y"}}}})
    {
    }

    void SetUp() override
    {
        ModuleFixture::SetUp();
        // Pictures and sets cached by an earlier run would hide the loading.
        for (const QString uuid : {"UUID-ModuleFlickr_1", "UUID-ModuleFlickr_2"})
            QDir(QDir(OrvAppDelegate::imagesPath()).filePath(uuid)).removeRecursively();
        // "ghost" resolves to a user with no nsid, so the later calls for that account carry the
        // name itself, as the lookup test checks.
        answer("flickr.people.findByUsername/ann", {{"user", QVariantMap{{"nsid", "N1"}}}});
        answer("flickr.people.findByUsername/ghost", {{"user", QVariantMap()}});
        QVariantList sets;
        for (const QString& id : {"s1", "s2"})
            sets.append(QVariantMap{{"id", id}, {"title", QVariantMap{{"_content", "Set " + id}}}, {"photos", 2}});
        answer("flickr.photosets.getList/N1", {{"photosets", QVariantMap{{"photoset", sets}}}});
        answer("flickr.photosets.getPhotos/s1", photoList({"p1", "p2"}));
        answer("flickr.photosets.getPhotos/s2", photoList({"p3", "p4"}));
        // The stream reuses photoList's inner map, so its photos p1, p3 and p4 sit under "photos"
        // rather than "photoset".
        answer("flickr.people.getPublicPhotos/N1", {{"photos", photoList({"p1", "p3", "p4"}).value("photoset")}});
        const QColor colours[] = {QColor(192, 57, 43), QColor(39, 174, 96), QColor(41, 128, 185), QColor(243, 156, 18)};
        for (int n = 1; n <= 4; ++n) {
            const QString id = QStringLiteral("p%1").arg(n);
            const QString thumb = server.url("/t/" + id + ".png").toString();
            // Three sizes per photo: the 75-wide entry has a placeholder source, the 240-wide
            // entry is the served thumbnail and the 1024-wide entry adds "?large"; the tests
            // expect the 240-wide thumbnail as a set's cover.
            QVariantList size{QVariantMap{{"width", "75"}, {"source", "x"}},
                              QVariantMap{{"width", "240"}, {"source", thumb}},
                              QVariantMap{{"width", "1024"}, {"source", thumb + "?large"}}};
            answer("flickr.photos.getSizes/" + id, {{"sizes", QVariantMap{{"size", size}}}});
            server.route("GET", ("/t/" + id + ".png").toUtf8(),
                         Answer::text(DownloadFixtures::png(colours[n - 1], QSize(150, 150)), 200, "image/png"));
        }
        server.route("GET", "/services/rest/", [this](const LocalHttpServer::Request& request) {
            QString argument;
            // The argument is the last query pair other than method, api_key and format, so
            // ?method=flickr.photosets.getPhotos&photoset_id=s1 gives the key
            // "flickr.photosets.getPhotos/s1".
            for (const auto& [name, value] : request.query)
                if (name != "method" && name != "api_key" && name != "format")
                    argument = value;
            const QString key = request.queryValue("method") + "/" + argument;
            QMutexLocker lock(&answersMutex);
            // A key with no answer, including one removed by forget(), gets a 500 with the body
            // "no", which the module must report as a failure.
            return answers.contains(key) ? Answer::text(wrapped(answers.value(key))) : Answer::text("no", 500);
        });
    }

    // The routes read the answers below, declared after the server.
    void TearDown() override
    {
        // Members are destroyed in reverse order, so answers and its mutex go before server;
        // shutting the server down here stops its thread before either is destroyed.
        server.shutdown();
        ModuleFixture::TearDown();
    }

    void answer(const QString& key, const QVariantMap& object)
    {
        QMutexLocker lock(&answersMutex);
        answers.insert(key, object);
    }
    void forget(const QString& key)
    {
        QMutexLocker lock(&answersMutex);
        answers.remove(key);
    }
    static QVariantMap photoList(const QStringList& ids)
    {
        QVariantList photos;
        for (const QString& id : ids)
            photos.append(QVariantMap{{"id", id}, {"title", "Photo " + id}});
        return {{"photoset", QVariantMap{{"photo", photos}}}};
    }

    std::shared_ptr<ModuleFlickr> flickr(const QVariantMap& settings) { return module<ModuleFlickr>(settings, "ModuleFlickr"); }
    // The tiles whose cover is drawn.
    static int coversShown(iOSGridView* grid)
    {
        int shown = 0;
        for (const auto& tile : grid->gridView()->gridItems())
            shown += tile->imageView() && !tile->imageView()->currentImage().isNull();
        return shown;
    }

    LocalHttpServer server;
    OutsideServicesFixture services;
    QMutex answersMutex; // the server's thread reads the answers while a test changes them
    QMap<QString, QVariantMap> answers;
};

TEST_F(FlickrModule, SetsShowAsRowsAndCoverTilesAndTheStreamFillsIn)
{
    auto module = flickr({{"Title", "Albums"}, {"FlickrAccountName", "ann"}});
    ASSERT_TRUE(module);
    EXPECT_EQ(pageUUIDs(), QStringList({"UUID-PagePhotosSets_1", "UUID-PagePhotosSets_2_1", "UUID-PagePhotos_1",
                                        "UUID-PagePhotos_2"}));
    EXPECT_EQ(module->pagePhotoSetsDetails(), "UUID-PagePhotos_1");
    EXPECT_EQ(module->genericPhotoStream()->pageMain(), "UUID-PagePhotos_2");

    auto* list = control<iOSListGeneric>(module->genericPhotoSets()->pageMain(), "ListSets");
    auto* grid = control<iOSGridView>(module->genericPhotoSets_2()->pageMain(), "GridView");
    ASSERT_TRUE(list && grid);
    MyGenericFlickrPhotoStream* stream = module->genericPhotoStream();
    // Every cover and every stream thumbnail in the cache folder.
    ASSERT_TRUE(waitUntil([&] { return coversShown(grid) == 2 && !stream->imageAtIndex(2).isNull(); }, 10000));

    // Each set row takes its title from the set's _content and its subtitle from its photos count
    // of 2.
    ASSERT_EQ(list->numberOfLines(), 2);
    for (qint32 row = 0; row < 2; ++row) {
        const QVariantMap item = list->cellAtIndex(row)->contentItem();
        EXPECT_EQ(item.value(DataManagerItemTitle), QStringLiteral("Set s%1").arg(row + 1));
        EXPECT_EQ(item.value(DataManagerItemSubTitle), "2 photos");
    }
    // Only two sets exist, so index 2 is past the end and gives an empty map.
    EXPECT_EQ(module->genericPhotoSets()->itemSourceAtIndex(2), QVariantMap());
    // s2 holds p3 then p4, and its cover is expected to be p3's 240-wide thumbnail URL.
    EXPECT_EQ(module->genericPhotoSets_2()->coverPhotoWithSetID("s2").value(DataManagerItemThumbnail),
              server.url("/t/p3.png").toString());
    EXPECT_EQ(dynamic_cast<iOSSimpleView*>(project.viewWithUUID(module->genericPhotoSets_2()->pageMain()))->headerTitle(),
              "Albums");
    EXPECT_EQ(stream->numberOfImages(), 3);
    // The stream is p1, p3, p4, so index 1 is p3, whose PNG is filled with the third colour, (41,
    // 128, 185).
    EXPECT_EQ(stream->imageAtIndex(1).pixels().pixelColor(5, 5), QColor(41, 128, 185));
    auto* viewer = control<iOSPhotosViewer>(stream->pageMain(), "PhotosViewer");
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->dataSource().get(), static_cast<iOSPhotosViewerViewDataSource*>(stream));

    // The snapshot is taken with template type 1, which the next test pairs with the grid page as
    // the first page.
    module->setTemplateType(1);
    DisplayController display;
    display.view()->setFrame(QRectF(0, 0, 1000, 900));
    display.setiPhoneMode();
    display.setBasicView(project.basicViewForUUID(module->pageAtIndex(0)));
    const Image shown = Image::fromWidget(display.displayDeviceView());
    EXPECT_FALSE(shown.isNull());
    saveSnapshot(shown, "flickr-sets-grid.png");
    display.setBasicView(nullptr);
}

TEST_F(FlickrModule, PagesFollowTheKindAndTheTemplate)
{
    auto module = flickr({});
    EXPECT_EQ(module->flickrType(), 0);
    EXPECT_EQ(module->mainPageIdentifier(), "PagePhotosSets");
    EXPECT_EQ(module->flickrAccountName(), QString()) << "no sample account is set";

    struct Row {
        qint32 type;
        const char* mainPage;
        qint32 templateType;
        QString page0, page1, page5;
    };
    const QString list = module->genericPhotoSets()->pageMain();
    const QString grid = module->genericPhotoSets_2()->pageMain();
    const QString stream = module->genericPhotoStream()->pageMain();
    const QString photos = module->pagePhotoSetsDetails();
    // Each row sets the kind and main page, then checks the template type derived from them and
    // the pages at indexes 0, 1 and 5. Kind 0 gives the sets page, then the photo page, then
    // nothing. Kinds 1 and 3 give the stream page at every index. An unknown main page gives
    // template 0 and no first page.
    const Row rows[] = {
        {0, "PagePhotosSets", 0, list, photos, {}},
        {0, "PagePhotosSets_2", 1, grid, photos, {}},
        {0, "PageOther", 0, {}, photos, {}},
        {1, "PagePhotosSets", 0, stream, stream, stream},
        {3, "PagePhotosSets_2", 1, stream, stream, stream},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.type) + " " + row.mainPage);
        module->setFlickrType(row.type);
        module->setMainPageIdentifier(row.mainPage);
        EXPECT_EQ(module->templateType(), row.templateType);
        EXPECT_EQ(module->pageAtIndex(0), row.page0);
        EXPECT_EQ(module->pageAtIndex(1), row.page1);
        EXPECT_EQ(module->pageAtIndex(5), row.page5);
    }
    // Set the other way, both template 0 and template 3 give the PagePhotosSets main page.
    module->setTemplateType(0);
    EXPECT_EQ(module->mainPageIdentifier(), "PagePhotosSets");
    module->setTemplateType(3);
    EXPECT_EQ(module->mainPageIdentifier(), "PagePhotosSets");
}

TEST_F(FlickrModule, UnknownUserIsAskedByNameAndAFailedLookupShowsOnEveryPage)
{
    auto ghost = flickr({{"FlickrAccountName", "ghost"}});
    // The ghost module's lookup and the calls after it make at least four requests; settle() then
    // lets any others finish before the log is read.
    ASSERT_TRUE(waitUntil([&] {
        return server.requests().size() >= 4;
    }));
    ASSERT_TRUE(settle());
    QStringList calls;
    // The account argument is read as the third query pair, so this relies on the order in which
    // the module writes its query.
    for (const LocalHttpServer::Request& request : server.requests())
        calls << request.queryValue("method") + "/" + request.query.value(2).second;
    EXPECT_TRUE(calls.contains("flickr.photosets.getList/ghost"));
    EXPECT_TRUE(calls.contains("flickr.people.getPublicPhotos/ghost"));

    // No answer at all: the reason over the photostream page and over the set pages.
    forget("flickr.people.findByUsername/ann");
    // With its answer removed, the lookup for "ann" gets the 500; the second UUID gives this
    // module its own images folder, which SetUp cleared.
    auto module = flickr({{"UUID", "UUID-ModuleFlickr_2"}, {"FlickrAccountName", "ann"}, {"FlickrType", integer(1)}});
    const QString stream = module->genericPhotoStream()->pageMain();
    // Each page asks for the account on its own, so the failures arrive in any order.
    ASSERT_TRUE(waitUntil([&] {
        return !alert(stream).isEmpty() && !alert(module->genericPhotoSets()->pageMain()).isEmpty()
            && !alert(module->genericPhotoSets_2()->pageMain()).isEmpty();
    }));
    // The API key is sent in every request and must not appear in the text shown to the person.
    EXPECT_FALSE(alert(stream).contains("k3y"));
    EXPECT_EQ(alert(stream), "The server answered 500 Internal Server Error.");
    EXPECT_EQ(alert(module->genericPhotoSets()->pageMain()), alert(stream));
    EXPECT_EQ(alert(module->genericPhotoSets_2()->pageMain()), alert(stream));
    // refresh() clears the alerts at once, before any new answer arrives.
    module->refresh();
    EXPECT_EQ(alert(stream), QString());
    EXPECT_EQ(alert(module->genericPhotoSets()->pageMain()), QString());
}

TEST_F(FlickrModule, SettingsSurviveSaveAndReopenWithThePhotoPageSettings)
{
    auto module = flickr({{"Title", "Photos"},
                          {"FlickrType", integer(1)},
                          {"FlickrAccountName", "nobody"},
                          {"MainPageIdentifier", "PagePhotosSets_2"},
                          {"PhotosSetsSettings", QVariantMap{{"HeaderTitle", "Photo page"}}},
                          {"Extra", "kept"}});
    // The photo sets page's own settings, with ImageName added, come back from the module under
    // ViewSettings.
    QVariantMap page = module->genericPhotoSets()->settings();
    page.insert("ImageName", "Paper.png");
    module->genericPhotoSets()->setSettings(page);
    const QVariantMap saved = module->settings();
    EXPECT_EQ(saved.value("FlickrType"), integer(1));
    EXPECT_EQ(saved.value("PagePhotos"), QVariant("UUID-PagePhotos_1"));
    EXPECT_EQ(saved.value("ViewSettings").toMap().value("ImageName"), QVariant("Paper.png"));
    EXPECT_EQ(saved.value("PhotosSetsSettings").toMap().value("HeaderTitle"), QVariant("Photo page"));
    EXPECT_EQ(saved.value("Extra"), QVariant("kept"));

    // A fresh project is made current so the reopened module builds its pages there; the fixture's
    // project is made current again at the end.
    OneProject reopened;
    CanvasProject::setProject(&reopened);
    auto again = flickr(saved);
    EXPECT_EQ(again->settings(), saved);
    EXPECT_EQ(again->templateType(), 1);
    EXPECT_EQ(dynamic_cast<iOSSimpleView*>(reopened.viewWithUUID(again->genericPhotoSets_2()->pageMain()))->settings().value("ImageName"),
              QVariant("Paper.png"));
    EXPECT_EQ(dynamic_cast<iOSSimpleView*>(reopened.viewWithUUID(again->pagePhotoSetsDetails()))->headerTitle(),
              "Photo page");
    CanvasProject::setProject(&project);
}

TEST_F(FlickrModule, ADiscardedScreenHearsNoMoreNotifications)
{
    auto module = flickr({});
    const QString gridPage = module->genericPhotoSets_2()->pageMain();
    // Only a weak reference is kept, so expired() shows whether anything else still owns the old
    // grid screen.
    std::weak_ptr<MyGenericFlickrSets_2> old = module->genericPhotoSets_2()->shared_from_this();
    // New settings make new screens; the old ones are gone and must not be called.
    module->setSettings(module->settings());
    EXPECT_TRUE(old.expired());
    // Both are notifications the Flickr screens react to; once the screens are replaced, posting
    // them must reach only the new ones.
    NotificationCenter::defaultCenter().post(FlickrAPI::ImageInfoReceivedNotification);
    NotificationCenter::defaultCenter().post(DownloadManagerItemReceivedNotification);
    EXPECT_NE(module->genericPhotoSets_2()->pageMain(), gridPage);
}

}
