#include "MainWindowTestSupport.h"

#include "App/OneProject.h"
#include "Canvas/BasicView.h"
#include "Canvas/Canvas.h"
#include "Canvas/DisplayController.h"
#include "Canvas/iOSSimpleView.h"
#include "Design/AppDesignController.h"
#include "Inspectors/ModuleListController.h"
#include "Platform/WebView.h"
#include "Widgets/iOSWebContent.h"
#include "Widgets/iOSWebContentView.h"
#include "Widgets/iOSWebView.h"
#include "Widgets/iOSWebViewView.h"

#include <QApplication>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

int engineViews()
{
    int count = 0;
    for (QWidget* widget : QApplication::allWidgets())
        count += qobject_cast<QWebEngineView*>(widget) != nullptr;
    return count;
}

// Whether the page the pane shows comes to hold the text (in its markup
// when asked: a style the page was built with).
bool showsText(WebView* pane, const QString& text, bool markup = false)
{
    // Shared with the answers, which may come after this returns.
    const auto shown = std::make_shared<QString>();
    const bool found = waitUntil(
        [&] {
            if (!pane->engineView())
                return false;
            const auto take = [shown](const QString& page) { *shown = page; };
            if (markup)
                pane->engineView()->page()->toHtml(take);
            else
                pane->engineView()->page()->toPlainText(take);
            spinFor(50);
            return shown->contains(text);
        },
        30000);
    EXPECT_TRUE(found) << "shown: " << shown->toStdString();
    return found;
}

void snapshot(QWidget* preview, const QString& name)
{
    if (const QByteArray dir = qgetenv("ORVALIS_SNAPSHOT_DIR"); !dir.isEmpty()) {
        spinFor(1000); // the engine draws a moment after the load
        preview->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(name));
    }
}

} // namespace

using WebPanesTest = MainWindowTest;

TEST_F(WebPanesTest, StartTheirEngineOnlyWhenTheirPageIsShown)
{
    // The application's own resources: the pages are built from its page templates.
    ResourceLocator::shared().setResourcesPath(ORVALIS_SOURCE_RESOURCES);
    const int elsewhere = engineViews(); // kept by windows of earlier tests (the tutorial)
    LocalHttpServer site;
    site.route("GET", "/home", LocalHttpServer::Answer::text(
                                   "<html><head><title>home</title></head><body style='background:#2e86de'>"
                                   "<h1 style='color:white'>Hello from the site</h1></body></html>",
                                   200, "text/html"));
    QVariantMap browser = module("ModuleBrowser", "UUID-Web", "Our site");
    browser.insert("StartURL", site.url("/home").toString());
    OneProject project;
    project.createProjetBundle(dir.filePath("Web"));
    project.setAppName("Web");
    project.saveSettings(QVariantMap{{"Theme", QVariantMap()}}, QVariantList(),
                         QVariantList{module("ModuleSplashscreen", "UUID-SplashScreen", "Splash"),
                          module("ModuleNewsRSS", "UUID-News", "News"), browser,
                          module("ModuleYouTube", "UUID-Videos", "Videos")});
    ASSERT_TRUE(openAndStart(project.savePath()));

    // Every page is made, the browser and article pages with their panes; no engine yet.
    AppDesignController* designer = window->appDesignController();
    OneProject* opened = window->oneProject();
    auto pageRoot = [&](const QString& uuid) {
        BasicView* screen = opened->basicViewForUUID(uuid);
        return screen ? dynamic_cast<iOSSimpleView*>(screen->canvas()->rootItem()) : nullptr;
    };
    auto* browserPage = pageRoot(manager()->moduleWithUUID("UUID-Web")->pageAtIndex(0));
    ASSERT_TRUE(browserPage);
    auto* webControl = dynamic_cast<iOSWebView*>(browserPage->viewWithIdentifier("WebView"));
    ASSERT_TRUE(webControl);
    auto* articlePage = pageRoot(manager()->moduleWithUUID("UUID-News")->pageAtIndex(1));
    ASSERT_TRUE(articlePage);
    auto* article = dynamic_cast<iOSWebContent*>(articlePage->viewWithIdentifier("WebContent"));
    ASSERT_TRUE(article);
    ASSERT_TRUE(settle()) << "the pages' posted work ended";
    EXPECT_EQ(engineViews(), elsewhere);
    EXPECT_TRUE(site.requests().isEmpty());

    // The browser page shown: its pane loads the module's address.
    designer->moduleListController()->selectModule(manager()->moduleWithUUID("UUID-Web").get());
    ASSERT_EQ(designer->selectedPageUUID(), browserPage->UUID());
    WebView* webPane = webControl->webViewView()->webView();
    ASSERT_TRUE(showsText(webPane, "Hello from the site"));
    EXPECT_EQ(webPane->title(), "home");
    EXPECT_EQ(engineViews(), elsewhere + 1);
    snapshot(designer->displayController()->view(), "web-pane-browser.png");

    // The news module's article page shown: its pane shows the page built last.
    designer->moduleListController()->selectModule(manager()->moduleWithUUID("UUID-News").get());
    EXPECT_EQ(engineViews(), elsewhere + 1);
    designer->setSelectedPage(1);
    designer->refreshDisplayNewPage();
    ASSERT_EQ(designer->selectedPageUUID(), articlePage->UUID());
    // The article's title band as the control built it (the title may be empty without a feed).
    const QRegularExpression band("background: #[0-9A-F]{6}; font-size: 16px; color: #[0-9A-F]{6};");
    const QString titleStyle = band.match(article->contentString()).captured();
    ASSERT_FALSE(titleStyle.isEmpty()) << article->contentString().toStdString();
    WebView* articlePane = article->webContentView()->webView();
    ASSERT_TRUE(showsText(articlePane, titleStyle, true));
    if (!article->title().isEmpty())
        EXPECT_TRUE(showsText(articlePane, article->title()));
    EXPECT_EQ(engineViews(), elsewhere + 2);
    snapshot(designer->displayController()->view(), "web-pane-article.png");
}

// The first web page shown in the window leaves it the same window: the same
// native window at the same place (the engine's OpenGL drawing would otherwise
// make the window anew).
TEST_F(WebPanesTest, TheFirstArticlePageLeavesTheWindowAsItWas)
{
    if (QGuiApplication::platformName() == "offscreen")
        GTEST_SKIP() << "needs an X server (offscreen windows are never made anew): "
                        "ctest runs it under Xvfb, or run it with tools/on-virtual-display";
    ResourceLocator::shared().setResourcesPath(ORVALIS_SOURCE_RESOURCES);
    OneProject project;
    project.createProjetBundle(dir.filePath("Articles"));
    project.setAppName("Articles");
    project.saveSettings(QVariantMap{{"Theme", QVariantMap()}}, QVariantList(),
                         QVariantList{module("ModuleSplashscreen", "UUID-SplashScreen", "Splash"),
                                      module("ModuleNewsRSS", "UUID-News", "News")});
    ASSERT_TRUE(openAndStart(project.savePath()));
    spinFor(200);
    const WId id = window->window()->winId();
    const QRect place = window->window()->geometry();

    AppDesignController* designer = window->appDesignController();
    designer->moduleListController()->selectModule(manager()->moduleWithUUID("UUID-News").get());
    designer->setSelectedPage(1);
    designer->refreshDisplayNewPage();
    BasicView* screen = window->oneProject()->basicViewForUUID(designer->selectedPageUUID());
    auto* page = screen ? dynamic_cast<iOSSimpleView*>(screen->canvas()->rootItem()) : nullptr;
    ASSERT_TRUE(page);
    auto* article = dynamic_cast<iOSWebContent*>(page->viewWithIdentifier("WebContent"));
    ASSERT_TRUE(article) << "the news module's second page is its article page";
    ASSERT_TRUE(showsText(article->webContentView()->webView(), "font-size: 16px", true));
    // The window would be made anew as it is drawn with the engine's pane in
    // it: draw it now, and let what that posts run.
    window->window()->repaint();
    ASSERT_TRUE(settle());
    EXPECT_EQ(window->window()->winId(), id) << "the same native window";
    EXPECT_EQ(window->window()->geometry(), place);
}
