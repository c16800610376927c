/*
 * Tests the YouTube, Vimeo and Dailymotion modules against a local HTTP server. The fixture serves
 * a three-entry Atom feed with one coloured thumbnail per entry and points all three managers'
 * base URLs at the server, then resets them in TearDown. The tests cover the YouTube list pages
 * and phone preview, and the account, cache file and page count of each kind. They also cover how
 * the header type picks the list page, the settings round trip into a fresh project, and the alert
 * for an unknown account.
 */
#include "ModuleFixture.h"

#include "App/ModuleClasses.h"
#include "Canvas/DisplayController.h"
#include "Canvas/DisplayDeviceView.h"
#include "Canvas/OverlayAlertView.h"
#include "Canvas/iOSSimpleView.h"
#include "Extensions/DownloadFixtures.h"
#include "Feeds/DataManagerKeys.h"
#include "Lists/iOSListGeneric.h"
#include "Lists/iOSTableCell.h"
#include "Modules/ModuleDailymotion.h"
#include "Modules/ModuleVimeo.h"
#include "Modules/ModuleYouTube.h"
#include "Modules/MyGenericList.h"
#include "Modules/MyGenericListWithHeader.h"
#include "Platform/Image.h"
#include "support/IntegerValue.h"
#include "support/LocalHttpServer.h"
#include "support/Snapshot.h"
#include "support/TestEventLoop.h"

#include <QDir>
#include <QFileInfo>

namespace {

using Answer = LocalHttpServer::Answer;

class VideoModules : public ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        const QByteArray base = server.url("/").toString().chopped(1).toUtf8();
        QByteArray entries;
        // For entry n, the id is "v"+n and the title is "Clip "+n, published on June 0(3-n). Clip
        // 0 (June 3) is the newest and Clip 2 (June 1) the oldest. Each thumbnail points at
        // /thumbN.png on this server.
        for (int n = 0; n < 3; ++n) {
            const QByteArray id = QByteArray::number(n);
            entries += "<entry><id>yt:video:v" + id + "</id><yt:videoId>v" + id + "</yt:videoId><title>Clip " + id
                + "</title><link rel=\"alternate\" href=\"http://v.test/" + id + "\"/><published>2024-06-0" + QByteArray::number(3 - n)
                + "T10:00:00Z</published><media:group><media:thumbnail url=\"" + base + "/thumb" + id
                + ".png\" width=\"120\" height=\"90\"/></media:group></entry>\n";
        }
        // The feed declares the yt and media namespaces that the entries' videoId and thumbnail
        // elements use.
        youTubeFeed = R"(<?xml version="1.0" encoding="UTF-8"?>
<feed xmlns:yt="http://www.youtube.com/xml/schemas/2015" xmlns:media="http://search.yahoo.com/mrss/" xmlns="http://www.w3.org/2005/Atom">
<title>Uploads</title>
)" + entries + "</feed>";
        server.route("GET", "/feeds/videos.xml", Answer::text(youTubeFeed, 200, "application/atom+xml"));
        // Each thumbnail is a 120 by 90 PNG in its own colour.
        const QColor colours[] = {QColor(192, 57, 43), QColor(39, 174, 96), QColor(41, 128, 185)};
        for (int n = 0; n < 3; ++n)
            server.route("GET", QStringLiteral("/thumb%1.png").arg(n).toUtf8(),
                         Answer::text(DownloadFixtures::png(colours[n], QSize(120, 90)), 200, "image/png"));
        // All three managers are sent to the same server. Empty URLs in TearDown undo this for
        // later tests.
        YouTubeManager::setBaseURL(server.url("/"));
        VimeoManager::setBaseURL(server.url("/"));
        DailyMotionManager::setBaseURL(server.url("/"));
    }
    void TearDown() override
    {
        YouTubeManager::setBaseURL({});
        VimeoManager::setBaseURL({});
        DailyMotionManager::setBaseURL({});
        ModuleFixture::TearDown();
    }

    // Gives an empty string while the list or row is missing, so waits can poll it.
    static QString rowTitle(iOSListGeneric* list, qint32 row)
    {
        const iOSTableCell* cell = list ? list->cellAtIndex(row) : nullptr;
        return cell ? cell->contentItem().value(DataManagerItemTitle).toString() : QString();
    }

    QByteArray youTubeFeed;
    LocalHttpServer server;
};

TEST_F(VideoModules, YouTubeAccountVideosShowInThePhonePreview)
{
    // The account name holds a space. It must reach the request's "user" query value unchanged.
    auto youTube = module<ModuleYouTube>({{"Title", "Clips"}, {"YouTubeAccountName", "some channel"}}, "ModuleYouTube");
    ASSERT_TRUE(youTube);
    // YouTube creates two pages, a plain list and a list with header, and both lists take the
    // video cell class.
    EXPECT_EQ(pageUUIDs(), QStringList({"UUID-PageGenericList_1", "UUID-PageGenericListWithHeader_1"}));
    EXPECT_EQ(youTube->pageAtIndex(0), "UUID-PageGenericList_1");
    EXPECT_EQ(youTube->cellClass(), "TableCellVideo_1");

    auto* list = control<iOSListGeneric>("UUID-PageGenericList_1", "ListGeneric");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->cellStyleClass(), "TableCellVideo_1");
    EXPECT_EQ(control<iOSListGeneric>("UUID-PageGenericListWithHeader_1", "ListGeneric")->cellStyleClass(), "TableCellVideo_1");
    // Waiting for row 2 means all three entries are in, in feed order.
    ASSERT_TRUE(waitUntil([&] { return rowTitle(list, 2) == "Clip 2"; }));
    EXPECT_EQ(list->numberOfLines(), 3);
    EXPECT_EQ(rowTitle(list, 0), "Clip 0");
    EXPECT_EQ(youTube->youTubeManager()->accountName(), "some channel");
    EXPECT_EQ(server.requests().first().queryValue("user"), "some channel");
    EXPECT_TRUE(QFileInfo::exists(QDir(youTube->cachePath()).filePath("YouTube.plist")));
    // Let the row pictures arrive before the page is drawn.
    waitUntil([&] { return server.requests().size() >= 4; }, 2000);
    spinFor(200);

    // The chosen page is drawn in a 1000 by 900 display in iPhone mode. The page is detached
    // afterwards.
    DisplayController display;
    display.view()->setFrame(QRectF(0, 0, 1000, 900));
    display.setiPhoneMode();
    display.setBasicView(project.basicViewForUUID(youTube->pageAtIndex(0)));
    const Image shown = Image::fromWidget(display.displayDeviceView());
    EXPECT_FALSE(shown.isNull());
    saveSnapshot(shown, "youtube-video-list.png");
    display.setBasicView(nullptr);

    // A new account: its name goes to the manager, whose items are emptied before the answer.
    Answer stall;
    // The stalled answer keeps the new feed request open, so the emptied state is seen before any
    // answer.
    stall.stall = true;
    server.route("GET", "/feeds/videos.xml", stall);
    youTube->setYouTubeAccountName("another");
    EXPECT_EQ(youTube->youTubeManager()->accountName(), "another");
    EXPECT_EQ(youTube->numberOfSourceItems(), 0);
    EXPECT_EQ(youTube->itemSourceAtIndex(0), QVariantMap());
}

TEST_F(VideoModules, EachKindReadsItsAccountAndCachesItsFeed)
{
    // A one-item RSS feed served on the two paths that the other two kinds ask for with account
    // "acct".
    const QByteArray rss = "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>V</title>"
                           "<item><title>Reel</title><link>http://v.test/r</link><pubDate>Sat, 01 Jun 2024 10:00:00 GMT</pubDate></item>"
                           "</channel></rss>";
    server.route("GET", "/acct/videos/rss", Answer::text(rss));
    server.route("GET", "/rss/user/acct/1", Answer::text(rss));

    struct Row {
        const char* identifier;
        const char* accountKey;
        const char* cacheFile;
        bool listAtIndexOne;
    };
    const Row rows[] = {
        {"ModuleYouTube", "YouTubeAccountName", "YouTube.plist", false},
        {"ModuleVimeo", "VimeoAccountName", "Vimeo.plist", false},
        {"ModuleDailymotion", "DailyMotionAccountName", "DailyMotion.plist", true},
    };
    // Each kind must read its own account key, write its own cache file, report one page and save
    // the account back.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.identifier);
        auto video = module<VideoModule>({{row.accountKey, "acct"}}, row.identifier);
        ASSERT_TRUE(video);
        EXPECT_EQ(video->identifier(), row.identifier);
        EXPECT_EQ(video->accountName(), "acct");
        ASSERT_TRUE(waitUntil([&] { return video->numberOfSourceItems() > 0; }));
        EXPECT_TRUE(QFileInfo::exists(QDir(video->cachePath()).filePath(row.cacheFile)));
        EXPECT_EQ(video->numberOfPages(), 1);
        // Only Dailymotion repeats its list page at index 1. The others give an empty string
        // there.
        EXPECT_EQ(video->pageAtIndex(1), row.listAtIndexOne ? video->pageAtIndex(0) : QString());
        EXPECT_EQ(video->settings().value(row.accountKey), QVariant("acct"));

        // A second module needs its own UUID. Without an account it leaves the account key out of
        // its settings.
        auto none = module<VideoModule>({{"UUID", "UUID-Other_9"}}, row.identifier);
        EXPECT_FALSE(none->settings().contains(row.accountKey));
    }
}

TEST_F(VideoModules, HeaderTypeIsKeptAndChoosesTheListPage)
{
    // ListHeaderType 1 wins over the given main page and selects the list with header.
    auto video = module<ModuleVimeo>({{"ListHeaderType", integer(1)}, {"MainPageIdentifier", "PageOther"}}, "ModuleVimeo");
    EXPECT_EQ(video->mainPageIdentifier(), "PageGenericListWithHeader");
    EXPECT_EQ(video->pageAtIndex(0), video->genericVideoWithHeader()->pageMain());

    video->setPageHeaderType(0);
    EXPECT_EQ(video->mainPageIdentifier(), "PageGenericList");
    EXPECT_EQ(video->pageAtIndex(0), video->genericVideo()->pageMain());
    // Another value is kept, leaves the main page, and makes the header list the one shown.
    video->setPageHeaderType(2);
    EXPECT_EQ(video->mainPageIdentifier(), "PageGenericList");
    EXPECT_EQ(video->pageAtIndex(0), video->genericVideoWithHeader()->pageMain());
    EXPECT_EQ(video->settings().value("ListHeaderType"), integer(2));

    // A new module saves ListHeaderType 0 by default.
    auto plain = module<ModuleVimeo>({{"UUID", "UUID-ModuleVimeo_2"}}, "ModuleVimeo");
    EXPECT_EQ(plain->settings().value("ListHeaderType"), integer(0));
    // The cell class reaches the lists on both pages.
    plain->setCellClass("TableCellVideo_3");
    EXPECT_EQ(control<iOSListGeneric>(plain->genericVideo()->pageMain(), "ListGeneric")->cellStyleClass(), "TableCellVideo_3");
    EXPECT_EQ(control<iOSListGeneric>(plain->genericVideoWithHeader()->pageMain(), "ListGeneric")->cellStyleClass(),
              "TableCellVideo_3");
}

TEST_F(VideoModules, SettingsSurviveSaveAndReopen)
{
    auto video = module<ModuleDailymotion>({{"Title", "Reels"},
                                            {"DailyMotionAccountName", "acct"},
                                            {"ListHeaderType", integer(1)},
                                            {"CellClass", "TableCellVideo_2"},
                                            {"Extra", "kept"}},
                                           "ModuleDailymotion");
    // Page settings edited on the plain list screen are saved under VideosSettings in the module's
    // settings.
    QVariantMap page = video->genericVideo()->settings();
    page.insert("ImageName", "Paper.png");
    video->genericVideo()->setSettings(page);
    const QVariantMap saved = video->settings();
    EXPECT_EQ(saved.value("VideosSettings").toMap().value("ImageName"), QVariant("Paper.png"));
    EXPECT_EQ(saved.value("Extra"), QVariant("kept"));

    OneProject reopened;
    CanvasProject::setProject(&reopened);
    auto again = module<ModuleDailymotion>(saved, "ModuleDailymotion");
    // Unlike Twitter, the reopened module's settings equal the saved map exactly.
    EXPECT_EQ(again->settings(), saved);
    EXPECT_EQ(again->listHeaderType(), 1);
    EXPECT_EQ(again->cellClass(), "TableCellVideo_2");
    // Both pages, the plain list and the one with header, get the saved image name.
    for (const QString& uuid : {again->genericVideo()->pageMain(), again->genericVideoWithHeader()->pageMain()}) {
        EXPECT_EQ(dynamic_cast<iOSSimpleView*>(reopened.viewWithUUID(uuid))->settings().value("ImageName"), QVariant("Paper.png"));
        // Both pages show the module's title once read, as their first display would.
        EXPECT_EQ(dynamic_cast<iOSSimpleView*>(reopened.viewWithUUID(uuid))->headerTitle(), "Reels");
    }
    // The fixture's project is registered again before the local one is destroyed.
    CanvasProject::setProject(&project);
}

TEST_F(VideoModules, UnknownAccountIsDrawnOverBothListPages)
{
    // A 404 for the account makes both list pages show the name in curly quotes.
    server.route("GET", "/nobody/videos/rss", Answer::text("gone", 404));
    auto video = module<ModuleVimeo>({{"VimeoAccountName", "nobody"}}, "ModuleVimeo");
    const QString plain = video->genericVideo()->pageMain();
    const QString header = video->genericVideoWithHeader()->pageMain();
    ASSERT_TRUE(waitUntil([&] { return alert(plain).contains("nobody") && alert(header).contains("nobody"); }));
    EXPECT_EQ(alert(plain), QString::fromUtf8("No account named \u201cnobody\u201d was found."));
    EXPECT_EQ(alert(header), alert(plain));
}

}
