#include "Feeds/AuthorizeInstagramWindow.h"
#include "Inspectors/InspectorInstagramController.h"
#include "Inspectors/InspectorSoundCloudController.h"
#include "Modules/ModuleInstagram.h"
#include "Modules/ModuleSoundCloud.h"
#include "Platform/Localized.h"
#include "Platform/Log.h"
#include "support/FieldTyping.h"
#include "support/LocalHttpServer.h"
#include "support/OutsideServicesFixture.h"
#include "support/TestEventLoop.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

class CountingSoundCloud : public ModuleSoundCloud {
public:
    int starts = 0;
    void startDataManager() override { ++starts; }
};

class CountingInstagram : public ModuleInstagram {
public:
    int restarts = 0;
    void restartDataManager() override { ++restarts; }
};

TEST(AccountInspectors, SoundCloudStoresTheAccountAndStartsItsManager)
{
    CountingSoundCloud module;
    module.setAccountName("band");
    InspectorSoundCloudController inspector;
    inspector.setItem(&module);
    EXPECT_EQ(inspector.textField()->text(), "band");
    typeAndReturn(inspector.textField(), "");
    EXPECT_EQ(module.accountName(), "");
    EXPECT_EQ(module.starts, 1);
}

// The authorize page on loopback; the sign-in address is handed back as the
// system would hand it to the application.
class InstagramSignInTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.route("GET", "/oauth/authorize/",
                     LocalHttpServer::Answer::text("<html><body>Sign in</body></html>", 200, "text/html"));
        module.setAccountName("first");
        inspector.setItem(&module);
    }
    void TearDown() override
    {
        if (AuthorizeInstagramWindow* sheet = inspector.instagramWindow())
            sheet->cancel();
    }

    AuthorizeInstagramWindow* signIn(const QString& account)
    {
        AuthorizeInstagramWindow* before = inspector.instagramWindow();
        typeAndReturn(inspector.accountField(), account);
        AuthorizeInstagramWindow* sheet = inspector.instagramWindow();
        EXPECT_TRUE(sheet && sheet != before) << "each sign-in opens a new sheet";
        return sheet;
    }
    QUrl redirect(const QString& state, const QString& path = "/instagram") const
    {
        QUrl url(ModuleInstagram::redirectURL());
        url.setPath(path);
        url.setFragment("access_token=T0ken&state=" + state);
        return url;
    }
    bool signedIn() const { return !inspector.accountField()->isEnabled() && inspector.logoutButton()->isEnabled(); }

    LocalHttpServer server;
    OutsideServicesFixture services{{{"Instagram", QVariantMap{{"AuthorizeEndpoint", server.url().toString()},
                                                               {"ClientID", "0123456789abcdef0123456789abcdef"}}}}};
    CountingInstagram module;
    InspectorInstagramController inspector;
};

TEST_F(InstagramSignInTest, ReturnOpensTheSheetOnAnEncodedAddressWithAState)
{
    EXPECT_FALSE(signedIn());
    AuthorizeInstagramWindow* sheet = signIn("first");
    ASSERT_TRUE(sheet);
    EXPECT_EQ(module.restarts, 1) << "the account fetches at once, even unchanged";
    EXPECT_TRUE(sheet->isVisible());
    ASSERT_TRUE(waitUntil([&] { return !server.requests().isEmpty(); }, 15000));
    const auto asked = server.requests().first();
    EXPECT_EQ(asked.queryValue("client_id"), "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(asked.queryValue("redirect_uri"), ModuleInstagram::redirectURL());
    EXPECT_EQ(asked.queryValue("response_type"), "token");
    EXPECT_EQ(asked.queryValue("state"), sheet->state());
    EXPECT_FALSE(QString::fromLatin1(asked.rawQuery).contains("://")) << "the redirect address is percent-encoded";
}

TEST_F(InstagramSignInTest, OnlyTheSheetsOwnRedirectSignsIn)
{
    LogCapture log;
    AuthorizeInstagramWindow* sheet = signIn("second");
    ASSERT_TRUE(sheet);
    EXPECT_FALSE(sheet->takeRedirect(redirect("forged")));
    EXPECT_FALSE(sheet->takeRedirect(redirect(sheet->state(), "/other")));
    EXPECT_TRUE(module.accessToken().isEmpty());
    EXPECT_FALSE(signedIn());

    EXPECT_TRUE(sheet->takeRedirect(redirect(sheet->state())));
    EXPECT_EQ(module.accessToken(), "T0ken");
    EXPECT_EQ(module.restarts, 2) << "again with the new token";
    EXPECT_TRUE(signedIn());
    EXPECT_FALSE(sheet->isVisible());
    for (const QString& line : log.lines())
        EXPECT_FALSE(line.contains("T0ken"));

    // Logout forgets the token and keeps the account; nothing is fetched.
    inspector.logoutButton()->click();
    EXPECT_TRUE(module.accessToken().isEmpty());
    EXPECT_EQ(module.accountName(), "second");
    EXPECT_EQ(module.restarts, 2);
    EXPECT_FALSE(signedIn());
}

TEST_F(InstagramSignInTest, CancelKeepsTheAccountSignedOut)
{
    AuthorizeInstagramWindow* sheet = signIn("third");
    ASSERT_TRUE(sheet);
    sheet->cancel();
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(module.accountName(), "third");
    EXPECT_TRUE(module.accessToken().isEmpty());
    EXPECT_FALSE(signedIn());
    EXPECT_EQ(module.restarts, 1);

    // A signed-in module shows so when it is handed over again.
    module.setAccessToken("kept");
    inspector.setItem(&module);
    EXPECT_TRUE(signedIn());
}

TEST(InstagramSignIn, WithoutAClientIdNoSheetOpensAndTheLogSaysWhichSetting)
{
    OutsideServicesFixture services{{{"Instagram", QVariantMap{{"AuthorizeEndpoint", "https://127.0.0.1:1"}}}}};
    CountingInstagram module;
    InspectorInstagramController inspector;
    inspector.setItem(&module);
    LogCapture log;
    typeAndReturn(inspector.accountField(), "someone");
    EXPECT_EQ(inspector.instagramWindow(), nullptr);
    EXPECT_EQ(module.accountName(), "someone");
    // The setting for the developer, then the alert in the user's words.
    ASSERT_EQ(log.lines().size(), 2);
    EXPECT_TRUE(log.lines()[0].contains("\"ClientID\" under \"Instagram\"")) << log.lines()[0].toStdString();
    EXPECT_TRUE(log.lines()[1].contains(Localized("OutsideServiceNotSetUp"))) << log.lines()[1].toStdString();
    EXPECT_FALSE(log.lines()[1].contains("ClientID"));
}

} // namespace
