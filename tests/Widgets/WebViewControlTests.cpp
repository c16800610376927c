/*
 * Tests for the iOSWebView control, which hosts a WebView inset by one point inside its own view
 * and loads the StartURL from its settings. The tests check that the engine view and its
 * off-the-record profile are created only once the pane is shown. They also check how each address
 * is percent-encoded on the wire, that empty settings clear the address without reloading, and
 * that only web addresses load. A local HTTP server records every request so the tests can see
 * what was fetched.
 */
#include "Platform/WebView.h"
#include "Widgets/iOSWebView.h"
#include "Widgets/iOSWebViewView.h"
#include "support/LocalHttpServer.h"
#include "support/TestEventLoop.h"

#include <QWebEngineProfile>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace {

// The returned pointer owns the control, which is set up only from the given dictionary.
std::unique_ptr<iOSWebView> makeWebView(const QVariantMap& item)
{
    auto control = std::make_unique<iOSWebView>();
    control->initWithDictionary(item);
    return control;
}

} // namespace

TEST(iOSWebView, HostsTheInsetPaneAndKeepsOnlyItsAddress)
{
    auto control = makeWebView({{"FrameOriginX", 10}, {"FrameOriginY", 20}, {"FrameSizeWidth", 200},
                                {"FrameSizeHeight", 100}, {"AutoresizingMask", 18}});
    iOSWebViewView* view = control->webViewView();
    ASSERT_TRUE(view);
    EXPECT_EQ(control->type(), "WebView");
    EXPECT_EQ(view->frame(), QRectF(10, 20, 200, 100));
    EXPECT_EQ(view->autoresizingMask(), 18);
    // The inner web view is inset by one on each side: a 200×100 frame gives (1, 1, 198, 98), with
    // mask 51.
    EXPECT_EQ(view->webView()->frame(), QRectF(1, 1, 198, 98));
    EXPECT_EQ(view->webView()->autoresizingMask(), 51);
    EXPECT_TRUE(view->webView()->javaScriptEnabled());
    EXPECT_FALSE(view->webView()->engineView()); // until shown
    view->show();
    ASSERT_TRUE(view->webView()->engineView());
    EXPECT_TRUE(view->webView()->engineView()->page()->profile()->isOffTheRecord());

    const QVariantMap dictionary = control->dictionary();
    // With no StartURL given, the dictionary omits the key and settings stay empty.
    EXPECT_FALSE(dictionary.contains("StartURL"));
    EXPECT_EQ(dictionary.value("Type"), "WebView");
    EXPECT_TRUE(control->settings().isEmpty());

    // A zero size is kept as 0×0.
    auto zero = makeWebView({{"FrameSizeWidth", 0}, {"FrameSizeHeight", 0}});
    EXPECT_EQ(zero->frame().size(), QSizeF(0, 0));
}

// Both the raw and the escaped path are routed, so the server answers either form. The path it
// actually records shows the escaping.
TEST(iOSWebView, LoadsEachAddressEscapedOnce)
{
    LocalHttpServer server;
    server.route("GET", "/a b", LocalHttpServer::Answer::text("<title>space</title>", 200, "text/html"));
    server.route("GET", "/a%20b", LocalHttpServer::Answer::text("<title>space</title>", 200, "text/html"));
    server.route("GET", "/s", LocalHttpServer::Answer::text("<title>query</title>", 200, "text/html"));
    const QString base = server.url("/").toString(QUrl::RemovePath);

    // A raw space becomes %20, and an existing %20 is not escaped again into %2520. An escaped %26
    // stays in the query, and é is sent as UTF-8 %C3%A9. Settings keep each address as written.
    const struct {
        QString address;
        QByteArray path;     // as the server received it
        QByteArray rawQuery;
    } rows[] = {
        {base + "/a b", "/a%20b", ""},
        {base + "/a%20b", "/a%20b", ""},
        {base + "/s?q=a%26b&n=1", "/s", "q=a%26b&n=1"},
        {base + "/s?q=caf\u00e9", "/s", "q=caf%C3%A9"},
    };
    for (const auto& row : rows) {
        // Clearing the log for each row makes first() this row's request.
        server.clearRequests();
        auto control = makeWebView({{"FrameSizeWidth", 320}, {"FrameSizeHeight", 200}, {"StartURL", row.address}});
        control->webViewView()->show();
        ASSERT_TRUE(waitUntil([&] { return !server.requests().isEmpty(); }, 30000)) << row.address.toStdString();
        const LocalHttpServer::Request request = server.requests().first();
        EXPECT_EQ(request.path, row.path) << row.address.toStdString();
        EXPECT_EQ(request.rawQuery, row.rawQuery) << row.address.toStdString();
        EXPECT_EQ(control->settings().value("StartURL"), row.address);
    }
}

TEST(iOSWebView, SettingsWithoutAnAddressClearItAndKeepThePage)
{
    LocalHttpServer server;
    server.route("GET", "/page", LocalHttpServer::Answer::text("<title>kept</title>", 200, "text/html"));
    auto control = makeWebView({{"FrameSizeWidth", 320}, {"FrameSizeHeight", 200}, {"StartURL", server.url("/page").toString()}});
    control->webViewView()->show();
    WebView* web = control->webViewView()->webView();
    ASSERT_TRUE(waitUntil([&] { return web->title() == "kept"; }, 30000));

    // An empty map sets startURL to null and removes StartURL from the dictionary.
    control->setSettings({});
    EXPECT_TRUE(control->startURL().isNull());
    EXPECT_FALSE(control->dictionary().contains("StartURL"));
    control->refresh();
    // Gives an unwanted reload time to reach the server. The page must still have been fetched
    // only once, with its title and URL unchanged.
    spinFor(300);
    int pageLoads = 0;
    for (const LocalHttpServer::Request& request : server.requests())
        pageLoads += request.path == "/page";
    EXPECT_EQ(pageLoads, 1);
    EXPECT_EQ(web->title(), "kept");
    EXPECT_EQ(web->url(), server.url("/page"));
}

TEST(iOSWebView, LoadsOnlyWebAddresses)
{
    // File, javascript and qrc addresses, and text that is no URL, all leave the web view's URL
    // empty.
    for (const char* address : {"file:///etc/hostname", "javascript:document.title='x'", "qrc:/x", "not an address"}) {
        auto control = makeWebView({{"FrameSizeWidth", 100}, {"FrameSizeHeight", 100}, {"StartURL", address}});
        control->webViewView()->show();
        spinFor(200);
        EXPECT_TRUE(control->webViewView()->webView()->url().isEmpty()) << address;
    }
}
