/*
 * Tests for the iOSWebContent control, which builds an HTML article page from a title, a content
 * fragment and four hex colours, and shows it in a WebView. Each test builds the control from a
 * dictionary with makeContent and checks its frame and autoresizing values, its reported
 * dictionary and settings, and the generated contentString. Some tests count canvas update posts
 * with CanvasUpdates. Tests that render the page use loadPage, which calls refresh and waits up to
 * 30 seconds for the web view to report a finished load. The scripting test checks its effects
 * through a local HTTP server's request log.
 */
#include "Platform/NotificationCenter.h"
#include "Platform/WebView.h"
#include "Widgets/iOSWebContent.h"
#include "Widgets/iOSWebContentView.h"
#include "support/CanvasUpdates.h"
#include "support/LocalHttpServer.h"
#include "support/TestEventLoop.h"

#include <QDir>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace {

// The returned pointer owns the control. All of its state comes from initWithDictionary.
std::unique_ptr<iOSWebContent> makeContent(const QVariantMap& item)
{
    auto control = std::make_unique<iOSWebContent>();
    control->initWithDictionary(item);
    return control;
}

// Returns true once loadFinished fires, whatever its success flag, and false after a 30 second
// timeout.
bool loadPage(iOSWebContent& control)
{
    WebView* web = control.webContentView()->webView();
    bool finished = false;
    // Let go before returning: a later load (or a refused click) must not write to this frame.
    const QMetaObject::Connection connection =
        QObject::connect(web, &WebView::loadFinished, web, [&](bool) { finished = true; });
    // The connection is made before refresh, so a load that finishes quickly is still seen.
    control.refresh();
    const bool loaded = waitUntil([&] { return finished; }, 30000);
    QObject::disconnect(connection);
    return loaded;
}

} // namespace

TEST(iOSWebContent, AnEmptyItemShowsTheDefaultArticle)
{
    // The counter is created before the control, so it also counts the posts made during
    // initialisation.
    CanvasUpdates updates;
    // The expected frame keeps origin Y 64 and the 320×200 size but has X 0, and the mask reads 31
    // although 0 was given. The inner web view fills the control at (0, 0) with mask 51.
    auto control = makeContent({{"FrameOriginX", 40}, {"FrameOriginY", 64}, {"FrameSizeWidth", 320},
                                {"FrameSizeHeight", 200}, {"AutoresizingMask", 0}});
    EXPECT_EQ(updates.count, 2); // once by its settings, once more at the end
    EXPECT_EQ(control->type(), "WebContent");
    EXPECT_EQ(control->frame(), QRectF(0, 64, 320, 200));
    EXPECT_EQ(control->autoresizingMask(), 31);
    EXPECT_EQ(control->webContentView()->webView()->frame(), QRectF(0, 0, 320, 200));
    EXPECT_EQ(control->webContentView()->webView()->autoresizingMask(), 51);

    // With no Title, Content or Settings given, the dictionary reports the default title, the
    // placeholder content and four default colours.
    const QVariantMap dictionary = control->dictionary();
    EXPECT_EQ(dictionary.value("Title"), "This is the title");
    EXPECT_EQ(dictionary.value("Content"), iOSWebContent::placeholderContent());
    EXPECT_EQ(dictionary.value("Settings").toMap(), (QVariantMap{{"HeaderTitleColor", "000000"},
                                                                 {"HeaderBackgroundColor", "AAAAAA"},
                                                                 {"ContentTextColor", "000000"},
                                                                 {"ContentBackgroundColor", "FFFFFF"}}));
    // The header uses HeaderBackgroundColor at 16px. The title sits on its own line, indented by
    // six spaces.
    const QString page = control->contentString();
    EXPECT_TRUE(page.contains("background: #AAAAAA; font-size: 16px; color: #000000;"));
    EXPECT_TRUE(page.contains("font-size: 10px; color: #000000;"));
    EXPECT_TRUE(page.contains("      This is the title\n"));
    EXPECT_TRUE(page.contains(iOSWebContent::placeholderContent()));
}

TEST(iOSWebContent, SettersShowOnlyAfterRefreshWhichPostsOnce)
{
    auto control = makeContent({{"Title", "T"}, {"Content", "<b>C</b>"},
                                {"Settings", QVariantMap{{"ContentBackgroundColor", "102030"}}}});
    // Only the stored settings change at once. The page text stays as built until refresh rebuilds
    // it.
    const QString before = control->contentString();
    EXPECT_TRUE(before.contains("#102030"));
    // Created after construction, so it counts only the posts caused by the calls below.
    CanvasUpdates updates;
    control->setTitle("Second");
    control->setHeaderTitleColor(QColor(255, 0, 0));
    EXPECT_EQ(control->contentString(), before);
    EXPECT_EQ(updates.count, 0);
    control->refresh();
    EXPECT_EQ(updates.count, 1);
    EXPECT_TRUE(control->contentString().contains("color: #FF0000;"));
    EXPECT_TRUE(control->contentString().contains("      Second\n"));
    // A QColor given to a setter is stored in settings as six uppercase hex digits, so (255, 0, 0)
    // becomes "FF0000".
    EXPECT_EQ(control->settings().value("HeaderTitleColor"), "FF0000");

    // An empty map restores the defaults and rebuilds at once, posting one update without a
    // refresh call.
    control->setSettings({});
    EXPECT_EQ(updates.count, 2);
    EXPECT_EQ(control->settings().value("ContentBackgroundColor"), "FFFFFF");
}

TEST(iOSWebContent, AColourThatIsNotHexadecimalIsKeptAsWritten)
{
    auto control = makeContent({{"Settings", QVariantMap{{"HeaderTitleColor", "navy"}, {"ContentTextColor", "00FF00"}}}});
    // "navy" is not read as a colour, so the getter returns an invalid QColor, while settings keep
    // the text as written.
    EXPECT_FALSE(control->headerTitleColor().isValid());
    EXPECT_EQ(control->settings().value("HeaderTitleColor"), "navy");
    EXPECT_EQ(control->settings().value("ContentTextColor"), "00FF00");
    control->setHeaderTitleColor(QColor(0, 0, 255));
    EXPECT_EQ(control->settings().value("HeaderTitleColor"), "0000FF");
}

TEST(iOSWebContent, ContentRunsNoScriptLoadsNothingAndLinksStay)
{
    LocalHttpServer server;
    // The scheme, host and port of the local server, with no path. Every address in the content
    // points there, so any fetch shows up in server.requests().
    const QString base = server.url("/").toString(QUrl::RemovePath);
    const QString content =
        QString("<p>Text</p><script>new Image().src='%1/script';</script>"
                "<img src=\"%1/missing.png\" onerror=\"new Image().src='%1/onerror'\">"
                "<a id=\"go\" href=\"javascript:new Image().src='%1/javascript'\">js</a>"
                "<a id=\"web\" href=\"%1/link\">web</a>"
                "<iframe src=\"%1/iframe\"></iframe><object data=\"%1/object\"></object>")
            .arg(base);
    auto control = makeContent({{"FrameSizeWidth", 320}, {"FrameSizeHeight", 400}, {"Title", "Safe"}, {"Content", content}});
    control->webContentView()->resize(320, 400);
    control->webContentView()->show();
    ASSERT_TRUE(loadPage(*control));
    WebView* web = control->webContentView()->webView();
    EXPECT_EQ(web->title(), "Safe");
    const QUrl shown = web->url();

    // Clicks from the application's own world, which runs with page scripts off.
    bool clicked = false;
    // The call runs in the application world, so page scripts stay off. A link count of 1 shows
    // that the javascript: anchor is no longer a link, which makes links[0] the plain web link.
    web->engineView()->page()->runJavaScript("document.links[0].click(); document.links.length",
                                             QWebEngineScript::ApplicationWorld,
                                             [&](const QVariant& links) {
                                                 EXPECT_EQ(links.toInt(), 1); // the web link; the script address is gone
                                                 clicked = true;
                                             });
    ASSERT_TRUE(waitUntil([&] { return clicked; }, 10000));
    // Gives any navigation, frame or image request started by the click or the page time to reach
    // the server.
    spinFor(1000);

    QStringList asked;
    for (const LocalHttpServer::Request& request : server.requests())
        asked << QString::fromLatin1(request.path);
    // Only the plain picture may load; nothing the page's code or frames would ask for.
    asked.removeAll("/missing.png");
    EXPECT_TRUE(asked.isEmpty()) << asked.join(' ').toStdString();
    // The URL and title stay the same after the click, so the web link did not navigate away.
    EXPECT_EQ(web->url(), shown);
    EXPECT_EQ(web->title(), "Safe");
    // The scripts are removed only from the generated page. The dictionary still returns the
    // content string as given.
    EXPECT_FALSE(control->contentString().contains("<script"));
    EXPECT_TRUE(control->dictionary().value("Content") == content); // kept as given
}

TEST(iOSWebContent, SnapshotOfTheArticle)
{
    // Runs only when the environment variable names an output directory. Otherwise the test is
    // skipped.
    const QByteArray dir = qgetenv("ORVALIS_SNAPSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "ORVALIS_SNAPSHOT_DIR not set";
    auto control = makeContent({{"FrameSizeWidth", 320}, {"FrameSizeHeight", 240}, {"Title", "Harbour festival"},
                                {"Content", "<p>Boats, <b>music</b> and <i>food</i> on the quay.</p>"},
                                {"Settings", QVariantMap{{"HeaderBackgroundColor", "1E3A5F"}, {"HeaderTitleColor", "FFFFFF"},
                                                         {"ContentTextColor", "333333"}, {"ContentBackgroundColor", "F4F1EA"}}}});
    iOSWebContentView* view = control->webContentView();
    view->resize(320, 240);
    view->show();
    ASSERT_TRUE(loadPage(*control));
    // Waits a little after load before the capture.
    spinFor(500);
    // The engine draws only a shown pane, so the picture is taken while it is.
    const QImage picture = view->snapshot().pixels();
    ASSERT_FALSE(picture.isNull());
    // Writes the capture as WebContentArticle.png in that directory.
    picture.save(QDir(QString::fromLocal8Bit(dir)).filePath("WebContentArticle.png"));
}
