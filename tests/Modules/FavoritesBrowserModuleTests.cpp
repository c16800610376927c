/*
 * Tests for the favorites and browser modules. The favorites test sets up the module from
 * settings, checks which main page each template type selects, reads the sample items, and shows
 * that each load of the settings makes a new detail page. The browser test serves two pages from a
 * loopback HTTP server, shows the page in a phone preview so the web engine starts, then changes
 * the address and title and restarts the data manager. It also checks that the address is saved
 * and that a module with no address writes no StartURL key.
 */
#include "Canvas/DisplayController.h"
#include "Canvas/iOSSimpleView.h"
#include "Modules/ModuleBrowser.h"
#include "Modules/ModuleFavorites.h"
#include "Modules/MyGenericBrowser.h"
#include "Platform/WebView.h"
#include "ScreenFixture.h"
#include "Widgets/iOSWebView.h"
#include "Widgets/iOSWebViewView.h"
#include "support/LocalHttpServer.h"
#include "support/TestEventLoop.h"

#include <QScopeGuard>

using FavoritesModuleTest = OpenProject;

TEST_F(FavoritesModuleTest, TemplateTypesSamplesAndANewDetailPageAtEachLoad)
{
    ModuleFavorites favorites;
    // The stored PageDetails "UUID-Old" is not kept; loading creates a new detail page and stores
    // its UUID instead.
    favorites.setSettings({{"identifier", "ModuleFavorites"}, {"UUID", "UUID-Fav"}, {"PageDetails", "UUID-Old"}});
    EXPECT_EQ(favorites.mainPageIdentifier(), "PageFavorites");
    EXPECT_EQ(favorites.templateType(), 0);
    EXPECT_EQ(favorites.pageDetails(), "UUID-PageNewsDetail_1");
    EXPECT_EQ(favorites.settings().value("PageDetails"), "UUID-PageNewsDetail_1");

    struct Step {
        qint32 set;
        QString page;
        qint32 type;
    };
    // Setting 2 gives the same page and reported type as setting 1.
    for (const Step& step : {Step{1, "PageFavorites_2", 1}, Step{2, "PageFavorites_2", 1}, Step{0, "PageFavorites", 0}}) {
        favorites.setTemplateType(step.set);
        EXPECT_EQ(favorites.mainPageIdentifier(), step.page) << step.set;
        EXPECT_EQ(favorites.templateType(), step.type) << step.set;
    }

    // With no stored favorites the module offers five sample items.
    ASSERT_EQ(favorites.numberOfSourceItems(), 5);
    const QVariantMap item = favorites.itemSourceAtIndex(3);
    EXPECT_EQ(item, (QVariantMap{{"DataManagerItemTitle", "This will be the title of a favorite item"},
                                 {"DataManagerItemDescription", "This will be the content of a favorite item."}}));

    ModuleFavorites reloaded;
    reloaded.setSettings(favorites.settings());
    // The saved settings name detail page _1, yet loading them again makes _2.
    EXPECT_EQ(reloaded.pageDetails(), "UUID-PageNewsDetail_2");
}

using BrowserModuleTest = OpenProject;

TEST_F(BrowserModuleTest, LoadsItsAddressUnderTheModuleTitle)
{
    LocalHttpServer server;
    server.route("GET", "/home", LocalHttpServer::Answer::text(
                                     "<html><head><title>home</title></head><body style='background:#2e86de'>"
                                     "<h1 style='color:white'>Hello from the site</h1></body></html>",
                                     200, "text/html"));
    server.route("GET", "/next", LocalHttpServer::Answer::text("<title>next</title>", 200, "text/html"));

    ModuleBrowser browser;
    browser.setSettings({{"identifier", "ModuleBrowser"}, {"UUID", "UUID-Web"}, {"Title", "Our site"},
                         {"StartURL", server.url("/home").toString()}});
    EXPECT_EQ(browser.mainPageIdentifier(), "PageBrowser");
    ASSERT_TRUE(browser.genericBrowser());
    // Any index gives the module's one browser page; 5 is not a real page count.
    const QString page = browser.pageAtIndex(5);
    auto* root = dynamic_cast<iOSSimpleView*>(project.viewWithUUID(page));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->headerTitle(), "Our site");
    auto* web = dynamic_cast<iOSWebView*>(root->viewWithIdentifier("WebView"));
    ASSERT_TRUE(web);
    WebView* engine = web->webViewView()->webView();
    // The pane starts its engine only when shown: in the phone preview, as the designer shows it.
    DisplayController preview;
    // The 420 by 620 frame gives the phone preview room to lay out the page.
    preview.view()->setFrame(QRectF(0, 0, 420, 620));
    preview.setiPhoneMode();
    preview.setBasicView(project.basicViewForUUID(page));
    const auto release = qScopeGuard([&] { preview.setBasicView(nullptr); }); // the page stays the project's
    // Before the preview is shown, the engine has no view of its own.
    EXPECT_FALSE(engine->engineView());
    preview.view()->show();
    // Up to 30 seconds, since the engine must start and load the page.
    ASSERT_TRUE(waitUntil([&] { return engine->title() == "home"; }, 30000));
    if (const QByteArray dir = qgetenv("ORVALIS_SNAPSHOT_DIR"); !dir.isEmpty()) {
        spinFor(1500); // the engine draws a moment after the load
        preview.view()->grab().save(QString::fromLocal8Bit(dir) + "/browser-module.png");
    }

    // A new address and title, then a refresh (or a start: the same) load it.
    browser.setStartURL(server.url("/next").toString());
    browser.setTitle("Renamed");
    // startDataManager reloads from the current StartURL and pushes the new title to the header.
    browser.startDataManager();
    ASSERT_TRUE(waitUntil([&] { return engine->title() == "next"; }, 30000));
    EXPECT_EQ(root->headerTitle(), "Renamed");

    // The address survives a save and a reopen; no address writes no key.
    ModuleBrowser reopened;
    reopened.setSettings(browser.settings());
    EXPECT_EQ(reopened.startURL(), server.url("/next").toString());
    ModuleBrowser empty;
    empty.setSettings({{"identifier", "ModuleBrowser"}, {"UUID", "UUID-Empty"}});
    // An empty module saves no StartURL key at all, rather than an empty string.
    EXPECT_FALSE(empty.settings().contains("StartURL"));
}
