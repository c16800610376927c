/*
 * Checks the sign-in sheets against a loopback server whose authorize route redirects at once to
 * the app's own scheme, with a token and a state in the fragment. The route echoes the request's
 * state, or swaps in a forged one when the fixture asks. Each test builds a sheet with a
 * completion that records every call, then shows the sheet or feeds addresses to takeRedirect. It
 * checks that the completion runs once and that the system handler for the scheme is never asked
 * to open anything. It also checks the sheet's layout and each class's shared instance.
 */
#include "Feeds/AuthorizeInstagramWindow.h"
#include "Feeds/AuthorizeSoundCloudWindow.h"
#include "Platform/View.h"
#include "Platform/WebView.h"
#include "support/LocalHttpServer.h"
#include "support/TestEventLoop.h"

#include <QDesktopServices>
#include <QDir>
#include <QPushButton>
#include <QUrlQuery>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Whatever the system would be asked to open for our scheme.
class SystemOpener : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
    // Tests expect this list to stay empty, showing that the sheet took the redirect itself
    // instead of it reaching the system.
    Q_INVOKABLE void open(const QUrl& url) { opened << url; }
};

struct Ends {
    QList<QPair<std::optional<QString>, bool>> calls;
    AuthorizeSheet::Completion completion()
    {
        // The lambda captures this, so an Ends must outlive any sheet holding its completion.
        return [this](const std::optional<QString>& token, bool success) { calls << qMakePair(token, success); };
    }
};

const QString kRedirect = "orvalis://www.orvalis.invalid/instagram";

// A loopback authorize page that redirects at once to our scheme with a
// token, handing back the state it was given (or another one).
class SignInSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The slot is found by the name "open", so it must match the Q_INVOKABLE method.
        QDesktopServices::setUrlHandler("orvalis", &opener, "open");
        server.route("GET", "/oauth/authorize/", [this](const LocalHttpServer::Request& request) {
            const QString state = wrongState ? QString("forged") : request.queryValue("state");
            // The redirect_uri comes back from the query, so the target is e.g. kRedirect +
            // "#access_token=T&state=" + the sheet's state.
            return LocalHttpServer::Answer::redirect(QUrl(request.queryValue("redirect_uri") + "#access_token=T&state=" + state));
        });
        server.route("GET", "/page", LocalHttpServer::Answer::text("<html><body><h1>Sign in</h1></body></html>", 200, "text/html"));
    }
    void TearDown() override
    {
        server.shutdown(); // its route reads wrongState, declared after it
        QDesktopServices::unsetUrlHandler("orvalis");
    }

    QString authorizeAddress() const
    {
        // No state is given here; the next test's check of sheet->url() shows the sheet adds its
        // own.
        return server.url("/oauth/authorize/?client_id=0123&redirect_uri=" + kRedirect + "&response_type=token").toString();
    }

    SystemOpener opener;
    LocalHttpServer server;
    bool wrongState = false;
};

}

TEST_F(SignInSheetTest, TheSheetsLayoutAndItsSharedInstance)
{
    Ends ends;
    // A sheet without a completion is refused: initWithURL gives nullptr.
    EXPECT_EQ(AuthorizeInstagramWindow::initWithURL(authorizeAddress(), {}), nullptr);
    std::unique_ptr<AuthorizeInstagramWindow> sheet(AuthorizeInstagramWindow::initWithURL(server.url("/page").toString(), ends.completion()));
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->size(), QSize(700, 600));
    EXPECT_EQ(sheet->cancelButton()->text(), "Cancel");
    // 600 - 13 - 32 = 555: the 32-high button sits 13 above the bottom edge, at x 145.
    EXPECT_EQ(sheet->cancelButton()->mapTo(sheet.get(), QPoint(0, 0)), QPoint(145, 600 - 13 - 32));
    EXPECT_EQ(sheet->cancelButton()->size(), QSize(97, 32));
    EXPECT_EQ(sheet->webView()->mapTo(sheet.get(), QPoint(0, 0)), QPoint(0, 0));
    // 600 - 550 leaves the 50-point strip for the button under the page.
    EXPECT_EQ(sheet->webView()->size(), QSize(700, 550));
    EXPECT_EQ(sheet->webView()->autoresizingMask(), View::WidthSizable | View::HeightSizable | View::MinXMargin | View::MaxYMargin);
    EXPECT_TRUE(sheet->webView()->javaScriptEnabled());

    // What the user sees (under ORVALIS_SNAPSHOT_DIR).
    if (const QByteArray dir = qgetenv("ORVALIS_SNAPSHOT_DIR"); !dir.isEmpty()) {
        bool loaded = false;
        QObject::connect(sheet->webView(), &WebView::loadFinished, [&](bool) { loaded = true; });
        sheet->show();
        waitUntil([&] { return loaded; }, 30000);
        spinFor(500);
        sheet->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath("sign-in-sheet.png"));
    }

    // A content view for any rectangle keeps the strip of 50 points below the page.
    std::unique_ptr<View> content(sheet->initialiseContentViewForRect(QRectF(0, 0, 900, 400)));
    // The frame puts the page 50 up from the bottom while the widget geometry starts at the top;
    // both are 400 - 50 = 350 high.
    EXPECT_EQ(sheet->webView()->frame(), QRectF(0, 50, 900, 350));
    EXPECT_EQ(sheet->webView()->geometry(), QRect(0, 0, 900, 350));
    // 400 - 45 = 355, the same 13 + 32 from the bottom as in the 700 by 600 sheet.
    EXPECT_EQ(sheet->cancelButton()->mapTo(content.get(), QPoint(0, 0)), QPoint(145, 400 - 45));

    // Each class keeps its own newest sheet.
    EXPECT_EQ(AuthorizeInstagramWindow::sharedController(), sheet.get());
    std::unique_ptr<AuthorizeSoundCloudWindow> soundCloud(AuthorizeSoundCloudWindow::initWithURL(authorizeAddress(), ends.completion()));
    // Making a sheet of the other class leaves this class's shared instance alone.
    EXPECT_EQ(AuthorizeInstagramWindow::sharedController(), sheet.get());
    EXPECT_EQ(AuthorizeSoundCloudWindow::sharedController(), soundCloud.get());
    // The plain constructor also makes the new sheet the class's shared instance.
    std::unique_ptr<AuthorizeInstagramWindow> second(new AuthorizeInstagramWindow(QUrl(authorizeAddress()), ends.completion()));
    EXPECT_EQ(AuthorizeInstagramWindow::sharedController(), second.get());
    EXPECT_EQ(AuthorizeSoundCloudWindow::sharedController(), soundCloud.get());

}

TEST_F(SignInSheetTest, TheServicesRedirectIsCaughtInTheSheetOnce)
{
    Ends ends;
    std::unique_ptr<AuthorizeInstagramWindow> sheet(AuthorizeInstagramWindow::initWithURL(authorizeAddress(), ends.completion()));
    ASSERT_TRUE(sheet);
    EXPECT_EQ(QUrlQuery(sheet->url()).queryItemValue("state"), sheet->state());
    sheet->show();
    ASSERT_TRUE(waitUntil([&] { return !ends.calls.isEmpty(); }, 30000));
    // The extra wait gives a second completion call time to show up before the count is checked.
    spinFor(300);
    ASSERT_EQ(ends.calls.size(), 1);
    EXPECT_EQ(ends.calls[0].first, std::optional<QString>("T"));
    EXPECT_TRUE(ends.calls[0].second);
    EXPECT_FALSE(sheet->isWaiting());
    EXPECT_TRUE(opener.opened.isEmpty());

    // An ended sheet takes nothing more, however right the address.
    EXPECT_FALSE(sheet->takeRedirect(QUrl(kRedirect + "#access_token=U&state=" + sheet->state())));
    EXPECT_EQ(ends.calls.size(), 1);
}

TEST_F(SignInSheetTest, AForgedStateIsRefusedAndCancelEndsTheSheetOnce)
{
    // Set before the sheet loads, so the route answers with the state "forged".
    wrongState = true;
    Ends ends;
    std::unique_ptr<AuthorizeInstagramWindow> sheet(AuthorizeInstagramWindow::initWithURL(authorizeAddress(), ends.completion()));
    bool finished = false;
    QObject::connect(sheet->webView(), &WebView::loadFinished, [&](bool) { finished = true; });
    sheet->show();
    ASSERT_TRUE(waitUntil([&] { return finished; }, 30000));
    spinFor(300);
    EXPECT_TRUE(ends.calls.isEmpty());
    // The refused redirect leaves the sheet still waiting and the completion uncalled.
    EXPECT_TRUE(sheet->isWaiting());
    EXPECT_TRUE(opener.opened.isEmpty());

    sheet->cancelButton()->click();
    // The second click must not call the completion again.
    sheet->cancelButton()->click();
    ASSERT_EQ(ends.calls.size(), 1);
    EXPECT_EQ(ends.calls[0].first, std::nullopt);
    EXPECT_FALSE(ends.calls[0].second);
    // After a cancel, even a redirect carrying the sheet's true state is refused.
    EXPECT_FALSE(sheet->takeRedirect(QUrl(kRedirect + "#access_token=T&state=" + sheet->state())));
    EXPECT_EQ(ends.calls.size(), 1);
}

TEST_F(SignInSheetTest, OnlyANonEmptyTokenIsASuccess)
{
    const QList<QPair<QString, std::optional<QString>>> cases = {
        {"#access_token=T0k.en%2B1&expires_in=3600", QString("T0k.en+1")},
        {"", std::nullopt},
        {"#access_token=", std::nullopt},
        {"#access_token=a&access_token=b", std::nullopt},
    };
    for (const auto& [fragment, token] : cases) {
        Ends ends;
        AuthorizeInstagramWindow sheet(QUrl(authorizeAddress()), ends.completion());
        // An empty fragment gives "#state=..."; otherwise the state is appended, e.g.
        // "#access_token=&state=S".
        QString address = kRedirect + (fragment.isEmpty() ? "#" : fragment + "&") + "state=" + sheet.state();
        // Each address is taken because its state matches, even with no usable token; success then
        // follows whether a token came through.
        EXPECT_TRUE(sheet.takeRedirect(QUrl(address))) << address.toStdString();
        ASSERT_EQ(ends.calls.size(), 1);
        EXPECT_EQ(ends.calls[0].first, token) << address.toStdString();
        EXPECT_EQ(ends.calls[0].second, token.has_value()) << address.toStdString();
    }
}

#include "AuthorizeSheetTests.moc"
