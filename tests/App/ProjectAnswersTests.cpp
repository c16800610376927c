// Answers reach only the project that asked: an earlier project's answer from
// the maker's service that comes while another one is read is dropped, and a
// project named at launch opens alone, without the last project first.
#include "App/MainWindowTestSupport.h"

#include "App/OneProject.h"
#include "App/OrvAppDelegate.h"
#include "App/ProjectOpening.h"
#include "Store/LocalStore.h"
#include "WebServices/OrvalisWebAPI.h"
#include "support/ReadFile.h"

#include <QTimer>
#include <atomic>

namespace {

// Hears the test's own call to the maker's service.
class ProbeAppInfo : public OrvalisWebAPIDelegate {
public:
    bool answered = false;
    void appInfoReceived(const QVariantMap&) override { answered = true; }
    void appInfoDidFail(const QString&) override { answered = true; }
};

class ProjectAnswersTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The app of id 42 has a cloud shop; no other app has a record.
        web.route("GET", "/rest/appinfo", [this](const LocalHttpServer::Request& request) {
            const QString id = request.queryValue("id_app");
            if (id != "42" && id != "43")
                return LocalHttpServer::Answer::text(appInfoAnswer(QVariantMap(), 404), 200, "application/json");
            auto answer = LocalHttpServer::Answer::text(appInfoAnswer({{"options", optionsText(cloudOptions)}}), 200,
                                                        "application/json");
            if (id == "42") {
                answer.heldUntil = [this] { return staleAnswerSent = releaseStaleAnswer.load(); };
            } else {
                // The probe's answer leaves well after the stale one, on the same client.
                answer.heldUntil = [this] { return staleAnswerSent.load(); };
                answer.delayMs = 200;
            }
            return answer;
        });
    }
    void TearDown() override
    {
        releaseStaleAnswer = true;
        MainWindowTest::TearDown();
        UserDefaults::standardUserDefaults().removeObjectForKey("DefaultLastProjectOpenedPath");
        UserDefaults::standardUserDefaults().removeObjectForKey("DisplayTutorial240");
    }

    // A saved project whose app has the record of id 42 on the maker's service.
    QString cloudProject(const QString& name)
    {
        newProject();
        window->oneProject()->setServerAppID(42);
        const QString place = dir.filePath(name);
        script.savePlaces.push_back(place);
        saveAndWait();
        return place;
    }
    // A saved project with a local shop of that many products; gives its Store.xml's bytes.
    QByteArray localShopProject(const QString& name, int products)
    {
        savedProject(name);
        QList<StoreProductPtr> items;
        for (int i = 0; i < products; ++i) {
            auto product = std::make_shared<StoreProduct>();
            product->setObjectId(QString("p%1").arg(i));
            product->setName(QString("Product %1").arg(i));
            product->setIndex(i);
            items << product;
        }
        LocalStore::sharedManager().addCategory("Own");
        LocalStore::sharedManager().setNewItems(items);
        EXPECT_FALSE(LocalStore::sharedManager().quickSave());
        return fileContent(dir.filePath(name) + ".bundle/Contents/Resources/Store.xml");
    }
    QStringList appInfoAsked() const
    {
        QStringList ids;
        for (const LocalHttpServer::Request& request : web.requests())
            if (request.path == "/rest/appinfo")
                ids << request.queryValue("id_app");
        return ids;
    }
    // What a start of the app of id 42 would have left in the window's project.
    void expectOwnStart(const QString& name, const QByteArray& shop, int products)
    {
        OneProject* project = window->oneProject();
        ASSERT_TRUE(project);
        EXPECT_EQ(QFileInfo(project->savePath()).fileName(), name);
        EXPECT_TRUE(project->appInfos().isEmpty());
        EXPECT_FALSE(project->parseInitialized());
        EXPECT_FALSE(GlobalCatalogManager::sharedManager().appId().has_value()) << "no cloud shop configured";
        EXPECT_EQ(LocalStore::sharedManager().arrayRecords().size(), products);
        EXPECT_EQ(fileContent(project->projectPath() + "/Store.xml"), shop);
        EXPECT_TRUE(script.record.alerts.isEmpty());
    }

    const QVariantMap cloudOptions{{"appId", "other-app"}, {"serverURL", "https://127.0.0.1:9/parse"}};
    std::atomic<bool> releaseStaleAnswer{false};
    std::atomic<bool> staleAnswerSent{false};
};

}

TEST_F(ProjectAnswersTest, AnEarlierProjectsAppInfoThatComesWhileAnotherIsReadIsDropped)
{
    const int products = 30000;
    const QByteArray shop = localShopProject("Own", products);
    const QString cloud = cloudProject("Cloud");
    ASSERT_TRUE(window->openProjectAt(cloud));
    ASSERT_TRUE(waitUntil([&] { return appInfoAsked().contains("42"); }));

    // The earlier project's answer is let go as soon as the loop turns, which
    // is while the other project's shop is read; the test waits there until
    // an answer sent after it has arrived.
    OrvalisWebAPI probe;
    ProbeAppInfo heard;
    probe.setDelegate(&heard);
    bool probed = false;
    QTimer::singleShot(0, [&] {
        releaseStaleAnswer = true;
        probe.appInfo(43);
        probed = waitUntil([&] { return heard.answered; }, 10000);
    });
    ASSERT_TRUE(window->openProjectAt(dir.filePath("Own")));
    ASSERT_TRUE(waitUntil([&] { return probed && !window->progressOverlay() && started(); }, 10000));
    expectOwnStart("Own", shop, products);
}

TEST_F(ProjectAnswersTest, AProjectNamedAtLaunchOpensAloneInsteadOfTheLastProject)
{
    const QByteArray shop = localShopProject("Own", 3);
    const QString cloud = cloudProject("Cloud");
    // A new window, as at launch: nothing open yet.
    window.reset();
    window = std::make_unique<MainWindowController>();
    window->setPanels(std::make_unique<ScriptedPanels>(script));
    web.clearRequests();
    releaseStaleAnswer = true;
    UserDefaults::standardUserDefaults().setObject(1, "DisplayTutorial240");
    ProjectOpening::rememberLastProject(cloud);

    OrvAppDelegate delegate;
    delegate.setMainWindow(window.get());
    delegate.applicationDidFinishLaunching(OrvAppDelegate::openRequestsFromArguments({"Own.bundle"}, dir.path()));
    ASSERT_TRUE(waitUntil([&] { return !window->progressOverlay() && started(); }, 10000));
    EXPECT_EQ(appInfoAsked(), QStringList({"0"})) << "the last project was never opened";
    expectOwnStart("Own", shop, 3);
}
