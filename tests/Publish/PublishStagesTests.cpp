#include "App/OneProject.h"
#include "Platform/ExternalBrowser.h"
#include "Platform/HTTPClient.h"
#include "Platform/ImageView.h"
#include "Platform/ResourceLocator.h"
#include "Platform/SecretStore.h"
#include "Platform/UserDefaults.h"
#include "Publish/OVSetupWindow.h"
#include "Publish/PublishAppLoginController.h"
#include "Publish/PublishAppStatusController.h"
#include "Publish/PublishLoginController.h"
#include "Publish/PublishManager.h"
#include "Publish/PublishManagerController.h"
#include "support/BrowserNote.h"
#include "support/CompactJson.h"
#include "support/LocalHttpServer.h"
#include "support/TestEventLoop.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

using Answer = LocalHttpServer::Answer;

const QString Members = "Ruzavi_Api_Members";
const QString Apps = "Ruzavi_Api_Apps";

// The web API's envelope around one call's record.
Answer envelope(const QString& group, const QString& call, const QVariantMap& record)
{
    return Answer::json(QVariantMap{{group, QVariantMap{{call, record}}}});
}

Answer success(const QString& group, const QString& call, const QVariant& content)
{
    return envelope(group, call, {{"result", 200}, {"content", content}});
}

Answer refusal(const QString& group, const QString& call, const QString& message)
{
    return envelope(group, call, {{"result", 500}, {"message", message}});
}

// {key: {"key_0": value}}, the shape of the single answers.
QVariantMap first(const QString& key, const QVariant& value)
{
    return {{key, QVariantMap{{"key_0", value}}}};
}

QVariantMap app(int id, int version, const QString& versionText)
{
    return {{"id_app", QString::number(id)}, {"id_version", version}, {"version", versionText},
            {"options", QVariantMap{{"color", "blue"}}}, {"tmp_path", "/tmp/app"}};
}

Answer appList(const QVariantList& apps)
{
    QVariantMap keyed;
    for (int i = 0; i < apps.size(); ++i)
        keyed.insert(QString("key_%1").arg(i), apps.at(i));
    return success(Members, "getUser", QVariantMap{{"number", int(apps.size())}, {"apps", QVariantMap{{"app", keyed}}}});
}

// A stage that only takes its place in the wizard.
class TailStage : public PublishStage {
public:
    TailStage()
        : PublishStage("Tail")
    {
    }
};

class PublishStagesTest : public ::testing::Test {
protected:
    LocalHttpServer server{LocalHttpServer::Scheme::Https};
    OneProject project;
    int saves = 0;
    QList<bool> endings;
    std::unique_ptr<OVSetupWindow> window;
    InMemorySecretStore* secrets = nullptr;

    void SetUp() override
    {
        HTTPClient::shared().addTrustedCertificate(server.caCertificate());
        qputenv("ORVALIS_WEBAPI_HOST", QString("127.0.0.1:%1").arg(server.port()).toUtf8());
        qputenv("ORVALIS_WEBSITE_HOST", "127.0.0.1:9");
        auto store = std::make_unique<InMemorySecretStore>();
        secrets = store.get();
        SecretStore::setShared(std::move(store));
        UserDefaults::standardUserDefaults().removeObjectForKey("SubmitLogin");

        PublishManager& session = PublishManager::sharedManager();
        session.setToken("tok-1");
        session.setAccount("ann");
        session.setAppName("Trip");
        session.setAppsOnServer({});
        session.setId_app(0);
        session.setId_version(0);
        session.setAppToPush({});
        session.setOptions({});
        session.setProjectHost([this] { return &project; }, [this] { ++saves; });

        server.route("GET", "/rest/login", success(Members, "login", first("login", QVariantMap{{"token", "tok-1"}})));
        server.route("GET", "/rest/getuser", appList({app(5, 50, "1.0.3")}));
        server.route("GET", "/rest/createapp", success(Apps, "createApp", first("createapp", QVariantMap{{"id_app", "77"}})));
        server.route("GET", "/rest/createversion", success(Apps, "createVersion", first("createversion", QVariantMap{{"id_version", 51}})));
        server.route("GET", "/rest/setoptions", success(Apps, "setOptions", first("setOptions", QVariantMap{{"id_version", 51}})));
        server.route("GET", "/rest/modifyapp", success(Apps, "modifyApp", first("modifyapp", QVariantMap{{"done", 1}})));
        server.route("GET", "/rest/getversionstatus", success(Apps, "getVersionStatus", first("status", "T")));
        server.route("GET", "/rest/invalidateupload", success(Apps, "invalidateUpload", first("invalidate", QVariantMap{{"done", 1}})));
    }

    void TearDown() override
    {
        window.reset();
        PublishManager::sharedManager().setProjectHost({}, {});
        qunsetenv("ORVALIS_WEBAPI_HOST");
        qunsetenv("ORVALIS_WEBSITE_HOST");
    }

    void viewAppAnswers(int id, int version)
    {
        QVariantMap record = app(id, version, "1.0.0");
        record.insert("name", "Trip");
        server.route("GET", "/rest/viewapp", success(Apps, "viewAppDetails", first("viewapp", record)));
    }

    // A wizard of a first stage, the stage under test and a tail, without slides.
    template <typename Stage>
    Stage* wizardWith(QWidget* before)
    {
        auto* stage = new Stage;
        window.reset(OVSetupWindow::create({before, stage, new TailStage}, [this](bool finished) { endings << finished; }));
        window->setAnimates(false);
        window->show();
        return stage;
    }

    // Each request as its path and the query values named.
    QStringList requestLog(const QStringList& names = {"login", "pwd", "id_app", "id_version", "version", "name"})
    {
        QStringList lines;
        for (const LocalHttpServer::Request& request : server.requests()) {
            QStringList parts{QString::fromLatin1(request.path)};
            for (const QString& name : names)
                if (!request.queryValue(name).isNull())
                    parts << name + "=" + request.queryValue(name);
            lines << parts.join(' ');
        }
        return lines;
    }

    void snapshot(const QString& name)
    {
        if (const QByteArray dir = qgetenv("ORVALIS_SNAPSHOT_DIR"); !dir.isEmpty())
            window->grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
    }
};

TEST_F(PublishStagesTest, AppWithIDTakesTheFirstRecordOfThatID)
{
    PublishManager& session = PublishManager::sharedManager();
    session.setAppsOnServer({QVariantMap{{"id_app", "7"}, {"name", "first"}}, QVariantMap{{"name", "no id"}},
                             QVariantMap{{"id_app", 7}, {"name", "second"}}, QVariantMap{{"id_app", 8.0}, {"name", "real"}}});
    struct Row {
        int id;
        std::optional<QString> name;
    } rows[] = {{7, "first"}, {8, "real"}, {9, std::nullopt}};
    for (const Row& row : rows) {
        const std::optional<QVariantMap> found = session.appWithID(row.id);
        EXPECT_EQ(found ? std::optional<QString>(found->value("name").toString()) : std::nullopt, row.name) << row.id;
    }
}

TEST_F(PublishStagesTest, SignInKeepsTokenAndAppsAndMovesOn)
{
    auto* login = new PublishLoginController;
    window.reset(OVSetupWindow::create({login, new TailStage}, [this](bool finished) { endings << finished; }));
    window->setAnimates(false);
    window->show();
    EXPECT_TRUE(login->oConnectLogin()->text().isEmpty());
    EXPECT_FALSE(window->nextButton()->isEnabled());
    EXPECT_FALSE(window->backButton()->isEnabled());
    EXPECT_TRUE(login->oGetAccount()->text().contains("href=\"https://127.0.0.1:9/signup\""));
    // The sign-up link goes to the browser through the one opener, which says so when no browser takes it.
    QList<QUrl> opened;
    ExternalBrowser::setOpener([&opened](const QUrl& url) {
        opened << url;
        return false;
    });
    Q_EMIT login->oGetAccount()->linkActivated("https://127.0.0.1:9/signup");
    ExternalBrowser::setOpener({});
    EXPECT_EQ(opened, QList<QUrl>{QUrl("https://127.0.0.1:9/signup")});
    QMessageBox* note = shownBrowserNote();
    ASSERT_TRUE(note);
    EXPECT_TRUE(note->text().contains("https://127.0.0.1:9/signup"));
    note->close();

    PublishManager::sharedManager().setToken({});
    server.route("GET", "/rest/getuser", appList({app(5, 50, "1.0.3"), app(6, 60, "2")}));
    login->oConnectLogin()->setText("ann");
    login->oConnectPassword()->setText("p&ss word");
    QTest::mouseClick(login->connectButton(), Qt::LeftButton);
    EXPECT_TRUE(login->oConnectProgress()->isVisible());
    ASSERT_TRUE(waitUntil([&] { return window->currentStage() == 1; }));

    PublishManager& session = PublishManager::sharedManager();
    EXPECT_EQ(session.token(), "tok-1");
    EXPECT_EQ(session.account(), "ann");
    EXPECT_EQ(compact(session.appsOnServer()).count("\"id_app\""), 2);
    EXPECT_EQ(session.appWithID(6).value_or(QVariantMap()).value("version"), "2");
    EXPECT_EQ(requestLog(), (QStringList{"/rest/login login=ann pwd=p&ss word", "/rest/getuser"}));
    EXPECT_EQ(server.requests().at(1).queryValue("token"), "tok-1");
    EXPECT_FALSE(login->oConnectProgress()->isVisible());

    // The account stays in the defaults, the password only in the keychain.
    EXPECT_EQ(UserDefaults::standardUserDefaults().stringForKey("SubmitLogin"), "ann");
    EXPECT_FALSE(UserDefaults::standardUserDefaults().objectForKey("SubmitPassword").isValid());
    ASSERT_TRUE(waitUntil([&] { return secrets->secrets().contains("SubmitPassword"); }));
    EXPECT_EQ(secrets->secrets().value("SubmitPassword"), "p&ss word");

    // The next wizard's sign-in shows what was typed last.
    PublishLoginController next;
    EXPECT_EQ(next.oConnectLogin()->text(), "ann");
    EXPECT_TRUE(waitUntil([&] { return next.oConnectPassword()->text() == "p&ss word"; }));
    EXPECT_TRUE(next.keychainNote()->isHidden());

    // Without a keychain nothing is kept, and the sign-in says why it asks again.
    secrets->setUnreachable(true);
    PublishLoginController without;
    ASSERT_TRUE(waitUntil([&] { return !without.keychainNote()->isHidden(); }));
    EXPECT_TRUE(without.keychainNote()->text().contains("keyring"));
    EXPECT_TRUE(without.oConnectPassword()->text().isEmpty());
}

TEST_F(PublishStagesTest, SignInFailuresShowWhyAndStay)
{
    struct Row {
        const char* name;
        Answer login;
        Answer apps;
        QString shown; // "*" ends a prefix
    } rows[] = {
        {"refused", refusal(Members, "login", "Wrong password"), appList({}), "Wrong password"},
        {"apps refused", success(Members, "login", first("login", QVariantMap{{"token", "tok-1"}})),
         refusal(Members, "getUser", "Expired session"), "Expired session"},
        {"apps broken", success(Members, "login", first("login", QVariantMap{{"token", "tok-1"}})),
         Answer::text("oops", 500), "*"},
    };
    for (const Row& row : rows) {
        server.clearRequests();
        server.route("GET", "/rest/login", row.login);
        server.route("GET", "/rest/getuser", row.apps);
        for (bool appStore : {false, true}) {
            SecretStore::setShared(std::make_unique<InMemorySecretStore>());
            secrets = static_cast<InMemorySecretStore*>(&SecretStore::shared());
            PublishLoginController* login = appStore ? new PublishAppLoginController : new PublishLoginController;
            window.reset(OVSetupWindow::create({login, new TailStage}, [](bool) {}));
            login->oConnectLogin()->setText("ann");
            login->oConnectPassword()->setText("secret-pw");
            login->connectToServer();
            if (appStore) {
                auto* shown = static_cast<PublishAppLoginController*>(login)->progressOverlay();
                ASSERT_TRUE(shown);
                EXPECT_EQ(shown->status(), "Login");
            }
            ASSERT_TRUE(waitUntil([&] { return !login->oConnectErrorMessage()->text().isEmpty(); })) << row.name;
            const QString text = login->oConnectErrorMessage()->text();
            if (row.shown == "*")
                EXPECT_FALSE(text.contains("secret-pw") || text.contains("tok-1")) << text.toStdString();
            else
                EXPECT_EQ(text, row.shown) << row.name;
            EXPECT_EQ(window->currentStage(), 0);
            EXPECT_FALSE(login->oConnectProgress()->isVisible());
            if (appStore)
                EXPECT_FALSE(static_cast<PublishAppLoginController*>(login)->progressOverlay());
            EXPECT_EQ(secrets->secrets().contains("SubmitPassword"), row.name != std::string("refused"))
                << "kept only after a successful sign-in";
            EXPECT_EQ(UserDefaults::standardUserDefaults().stringForKey("SubmitLogin"), "ann");
        }
    }
}

TEST_F(PublishStagesTest, AppAndVersionMakeOneOfThreeSequences)
{
    struct Row {
        const char* name;
        int storedID;         // the project's app id for the account
        QString published;    // the record's version
        QString status;
        QStringList requests;
        int appID, versionID;
        int saves;
    } rows[] = {
        {"new app", 0, "1.0.3", "T",
         {"/rest/createapp name=Trip", "/rest/createversion id_app=77 version=1.0.0",
          "/rest/modifyapp id_app=77 name=Trip", "/rest/viewapp id_app=77"},
         77, 88, 1},
        {"id the account lacks", 9, "1.0.3", "T",
         {"/rest/createapp name=Trip", "/rest/createversion id_app=77 version=1.0.0",
          "/rest/modifyapp id_app=77 name=Trip", "/rest/viewapp id_app=77"},
         77, 88, 1},
        {"published", 5, "1.0.3", "S",
         {"/rest/getversionstatus id_version=50", "/rest/createversion id_app=5 version=1.0.4",
          "/rest/setoptions id_app=5 id_version=51", "/rest/modifyapp id_app=5 name=Trip", "/rest/viewapp id_app=5"},
         5, 88, 0},
        {"published, short version", 5, "2", "S",
         {"/rest/getversionstatus id_version=50", "/rest/createversion id_app=5 version=2.0.1",
          "/rest/setoptions id_app=5 id_version=51", "/rest/modifyapp id_app=5 name=Trip", "/rest/viewapp id_app=5"},
         5, 88, 0},
        {"in work", 5, "1.0.3", "A",
         {"/rest/getversionstatus id_version=50", "/rest/modifyapp id_app=5 name=Trip", "/rest/viewapp id_app=5"},
         5, 88, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        server.clearRequests();
        saves = 0;
        project.setServerAppIDs({});
        project.setServerAppID(0);
        if (row.storedID)
            project.setAppID(row.storedID, "ann");
        PublishManager::sharedManager().setAppsOnServer({app(5, 50, row.published)});
        server.route("GET", "/rest/getversionstatus", success(Apps, "getVersionStatus", first("status", row.status)));
        viewAppAnswers(row.appID, 88);

        PublishManagerController* stage = wizardWith<PublishManagerController>(new TailStage);
        window->next();
        EXPECT_FALSE(window->nextButton()->isEnabled());
        EXPECT_FALSE(window->backButton()->isEnabled());
        EXPECT_TRUE(stage->oProgressSpin()->isVisible());
        ASSERT_TRUE(waitUntil([&] { return window->currentStage() == 2; }));
        EXPECT_EQ(requestLog({"id_app", "id_version", "version", "name"}), row.requests);

        const PublishManager& session = PublishManager::sharedManager();
        EXPECT_EQ(session.id_app(), row.appID);
        EXPECT_EQ(session.id_version(), row.versionID);
        EXPECT_EQ(session.appToPush().value("tmp_path"), "/tmp/app") << "the record read last";
        EXPECT_EQ(project.appIDForAccount("ann"), row.appID);
        EXPECT_EQ(saves, row.saves);
        if (row.saves)
            EXPECT_EQ(project.serverAppID(), row.appID);
        if (row.status == "S")
            EXPECT_TRUE(server.requests().at(2).queryValue("options").contains("blue")) << "the record's options go back";
    }
}

TEST_F(PublishStagesTest, AFailedServerStepShowsWhyAndRetriesThatStep)
{
    server.route("GET", "/rest/createversion", refusal(Apps, "createVersion", "Too many versions"));
    viewAppAnswers(77, 88);
    PublishManagerController* stage = wizardWith<PublishManagerController>(new TailStage);
    window->next();
    ASSERT_TRUE(waitUntil([&] { return stage->retryButton()->isVisible(); }));
    snapshot("publish-manager-failed");
    EXPECT_EQ(stage->errorMessage()->text(), "Too many versions");
    EXPECT_FALSE(stage->oProgressSpin()->isVisible());
    EXPECT_TRUE(window->backButton()->isEnabled());
    EXPECT_FALSE(window->nextButton()->isEnabled());
    // The app the server made is kept and saved, so no second one is made.
    EXPECT_EQ(project.appIDForAccount("ann"), 77);
    EXPECT_EQ(saves, 1);

    server.clearRequests();
    server.route("GET", "/rest/createversion", success(Apps, "createVersion", first("createversion", QVariantMap{{"id_version", 51}})));
    QTest::mouseClick(stage->retryButton(), Qt::LeftButton);
    EXPECT_FALSE(window->backButton()->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return window->currentStage() == 2; }));
    EXPECT_EQ(requestLog({"id_app", "version"}),
              (QStringList{"/rest/createversion id_app=77 version=1.0.0", "/rest/modifyapp id_app=77", "/rest/viewapp id_app=77"}));

    // Cancel always ends the wizard, a failed one included.
    server.route("GET", "/rest/getversionstatus", Answer::text("down", 503));
    PublishManager::sharedManager().setAppsOnServer({app(77, 88, "1.0.0")});
    window->back();
    window->back();
    window->next();
    ASSERT_TRUE(waitUntil([&] { return stage->retryButton()->isVisible(); }));
    EXPECT_FALSE(stage->errorMessage()->text().isEmpty());
    window->cancel();
    EXPECT_EQ(endings, QList<bool>{false});
}

struct StatusRow {
    QString status;
    QString message;
    QString picture;
};

const QList<StatusRow> statusRows = {
    {"T", "A new version of your app is ready to be uploaded.", "PublishReady.png"},
    {"A", "You already submitted a version of your app. We're processing it and we'll come back to you soon.\n"
          "You also have the possibility to cancel the previous version and upload a new one?", "PublishCompile.png"},
    {"F", "Your app is ready for compile. We're processing it.", "PublishCompile.png"},
    {"O", "Your app is compiling. We're processing it.", "PublishCompile.png"},
    {"C", "Your app is now compiled. We're processing it and ready to be submitted to the AppStore.", "PublishCompileOK.png"},
    {"E", "An error occured during the compilation of your app. Please contact our support.", "PublishCompileFailed.png"},
    {"U", "Your app has been uploaded to the AppStore. We'll contact you soon as you as we received feedback from Apple.",
     "PublishAppStoreWaitingForReview.png"},
    {"R", "Your app is in review on the AppStore. We'll contact you soon as you as we received feedback from Apple.",
     "PublishappStoreInReview.png"},
    {"J", "Your app has been rejected by the AppStore. Please contact our support team.", "PublishAppStoreRejected.png"},
    {"S", "Your app has been approved and is now available on the AppStore.\n It's time to create a new version.",
     "PublishAppStorePublished.png"},
    {"t", "It appears you never tried your app with OrvPlayer. You should test it before publishing it.", "PublishNotReady.png"},
    {"TT", "It appears you never tried your app with OrvPlayer. You should test it before publishing it.", "PublishNotReady.png"},
};

TEST_F(PublishStagesTest, StatusStageShowsEachLetter)
{
    project.setAppID(5, "ann");
    PublishManager::sharedManager().setAppsOnServer({app(5, 50, "1.0.2")});
    viewAppAnswers(5, 50);
    PublishAppStatusController* stage = wizardWith<PublishAppStatusController>(new TailStage);
    for (const StatusRow& row : statusRows) {
        SCOPED_TRACE(row.status.toStdString());
        server.clearRequests();
        server.route("GET", "/rest/getversionstatus", success(Apps, "getVersionStatus", first("status", row.status)));
        stage->oStatusMessage()->clear();
        window->next();
        ASSERT_TRUE(waitUntil([&] { return !stage->oStatusMessage()->text().isEmpty(); }));
        if (row.status == "S")
            snapshot("publish-status-S");
        EXPECT_EQ(stage->oStatusMessage()->text(), row.status);
        EXPECT_EQ(stage->oUnknownStatusLabel()->text(), row.message);
        EXPECT_EQ(stage->oUnknownStatusImage()->visibleRegion().boundingRect().size(), QSize(128, 128));
        EXPECT_EQ(stage->oUnknownStatusImage()->image().pixels(),
                  Image::fromFile(ResourceLocator::shared().imagePath(row.picture)).pixels());
        EXPECT_FALSE(stage->oUnknownStatusImage()->image().isNull());
        EXPECT_EQ(window->nextButton()->isEnabled(), row.status == "T");
        EXPECT_TRUE(window->backButton()->isEnabled());
        EXPECT_EQ(stage->oCancelUploadButton()->isVisible(), row.status == "A");
        EXPECT_EQ(stage->oCreateNewVersionButton()->isVisible(), row.status == "S");
        EXPECT_EQ(requestLog({"id_app", "id_version"}), (QStringList{"/rest/viewapp id_app=5", "/rest/getversionstatus id_version=50"}))
            << "every arrival asks again";
        const PublishManager& session = PublishManager::sharedManager();
        EXPECT_EQ(session.id_app(), 5);
        EXPECT_EQ(session.id_version(), 50);
        EXPECT_EQ(session.appToPush().value("version"), "1.0.2") << "the record of the account's list";
        window->back();
    }
}

TEST_F(PublishStagesTest, StatusStageWithdrawsOrStartsTheNextVersionAndMovesOn)
{
    project.setAppID(5, "ann");
    PublishManager::sharedManager().setAppsOnServer({app(5, 50, "1.0.2")});
    viewAppAnswers(5, 50);
    PublishAppStatusController* stage = wizardWith<PublishAppStatusController>(new TailStage);

    // A submitted version: a refused withdrawal says why; an accepted one moves on.
    server.route("GET", "/rest/getversionstatus", success(Apps, "getVersionStatus", first("status", "A")));
    server.route("GET", "/rest/invalidateupload", refusal(Apps, "invalidateUpload", "Already compiling"));
    window->next();
    ASSERT_TRUE(waitUntil([&] { return stage->oCancelUploadButton()->isVisible(); }));
    QTest::mouseClick(stage->oCancelUploadButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return stage->oErrorMessage()->isVisible(); }));
    EXPECT_TRUE(stage->oErrorMessage()->text().contains("Already compiling"));
    EXPECT_EQ(window->currentStage(), 1);
    server.route("GET", "/rest/invalidateupload", success(Apps, "invalidateUpload", first("invalidate", QVariantMap{{"done", 1}})));
    QTest::mouseClick(stage->oCancelUploadButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return window->currentStage() == 2; }));

    // A published version: the next one is made (its options' failure does not hold the wizard).
    window->back();
    server.clearRequests();
    server.route("GET", "/rest/getversionstatus", success(Apps, "getVersionStatus", first("status", "S")));
    server.route("GET", "/rest/setoptions", refusal(Apps, "setOptions", "bad"));
    window->back();
    window->next();
    ASSERT_TRUE(waitUntil([&] { return stage->oCreateNewVersionButton()->isVisible(); }));
    EXPECT_FALSE(stage->oCancelUploadButton()->isVisible()) << "the last answer's button is gone";
    EXPECT_FALSE(stage->oErrorMessage()->isVisible());
    QTest::mouseClick(stage->oCreateNewVersionButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return window->currentStage() == 2; }));
    EXPECT_EQ(requestLog({"id_app", "id_version", "version"}).mid(2),
              (QStringList{"/rest/createversion id_app=5 version=1.0.3", "/rest/setoptions id_app=5 id_version=51"}));
    EXPECT_EQ(PublishManager::sharedManager().id_version(), 51);
}

TEST_F(PublishStagesTest, StatusStageWithoutAKnownAppOrAnswer)
{
    // No app for the account, or one the account's apps lack: never tested, nothing asked.
    for (int stored : {0, 9}) {
        server.clearRequests();
        project.setServerAppIDs({});
        if (stored)
            project.setAppID(stored, "ann");
        PublishAppStatusController* stage = wizardWith<PublishAppStatusController>(new TailStage);
        window->next();
        EXPECT_EQ(stage->oUnknownStatusLabel()->text(), statusRows.last().message) << stored;
        EXPECT_FALSE(window->nextButton()->isEnabled());
        ASSERT_TRUE(settle());
        EXPECT_TRUE(server.requests().isEmpty());
    }

    // A failed status request shows why; Retry asks again.
    project.setAppID(5, "ann");
    PublishManager::sharedManager().setAppsOnServer({app(5, 50, "1.0.2")});
    viewAppAnswers(5, 50);
    server.route("GET", "/rest/getversionstatus", refusal(Apps, "getVersionStatus", "Maintenance"));
    PublishAppStatusController* stage = wizardWith<PublishAppStatusController>(new TailStage);
    window->next();
    ASSERT_TRUE(waitUntil([&] { return stage->oErrorMessage()->isVisible(); }));
    EXPECT_TRUE(stage->oErrorMessage()->text().contains("Maintenance"));
    EXPECT_FALSE(window->nextButton()->isEnabled());
    EXPECT_TRUE(stage->retryButton()->isVisible());
    server.route("GET", "/rest/getversionstatus", success(Apps, "getVersionStatus", first("status", "T")));
    QTest::mouseClick(stage->retryButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return window->nextButton()->isEnabled(); }));
    EXPECT_FALSE(stage->oErrorMessage()->isVisible());
}

TEST_F(PublishStagesTest, AnswersAfterTheWizardIsGoneAreLeftAlone)
{
    Answer slowLogin = success(Members, "login", first("login", QVariantMap{{"token", "tok-late"}}));
    slowLogin.delayMs = 150;
    server.route("GET", "/rest/login", slowLogin);
    Answer slowApp = success(Apps, "createApp", first("createapp", QVariantMap{{"id_app", "77"}}));
    slowApp.delayMs = 150;
    server.route("GET", "/rest/createapp", slowApp);

    auto* login = new PublishLoginController;
    wizardWith<PublishManagerController>(login);
    login->oConnectLogin()->setText("ann");
    login->connectToServer();
    window.reset();
    wizardWith<PublishManagerController>(new TailStage);
    window->next();
    ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 2; }));
    window->cancel();
    window.reset();
    ASSERT_TRUE(settle());
    EXPECT_EQ(PublishManager::sharedManager().token(), "tok-1");
    EXPECT_EQ(project.appIDForAccount("ann"), 0);
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(endings, QList<bool>{false});
}

TEST_F(PublishStagesTest, SignInSnapshot)
{
    server.route("GET", "/rest/login", refusal(Members, "login", "Unknown account"));
    auto* login = new PublishLoginController;
    window.reset(OVSetupWindow::create({login, new TailStage}, [](bool) {}));
    window->setBackgroundImage(Image::fromFile(ResourceLocator::shared().imagePath("Orvalis_512")));
    window->show();
    login->oConnectLogin()->setText("ann@example.org");
    login->oConnectPassword()->setText("secret");
    login->connectToServer();
    ASSERT_TRUE(waitUntil([&] { return !login->oConnectErrorMessage()->text().isEmpty(); }));
    snapshot("publish-login");
    const QImage image = window->grab().toImage();
    EXPECT_NE(image.pixelColor(100, 350), image.pixelColor(100, 100)) << "the faint picture shows at the left";
}

} // namespace
