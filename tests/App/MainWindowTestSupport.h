#pragma once

#include "App/CustomTitleBarView.h"
#include "App/MainWindowController.h"
#include "App/MainWindowPanels.h"
#include "App/TemplateManager.h"
#include "BackOffice/StoreEditorController.h"
#include "Design/CustomTabIconView.h"
#include "Design/AppDesignController.h"
#include "Inspectors/TemplateController.h"
#include "Platform/HTTPClient.h"
#include "Platform/Localized.h"
#include "Platform/MainThread.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PropertyList.h"
#include "Platform/ResourceLocator.h"
#include "Platform/UserDefaults.h"
#include "Store/CloudShopServices.h"
#include "Store/CloudShopSetup.h"
#include "Store/GlobalCatalogManager.h"
#include "support/LocalHttpServer.h"
#include "support/TestEventLoop.h"
#include "support/WriteFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

// Panels that answer from a script and record what was asked.
class ScriptedPanels : public MainWindowPanels {
public:
    struct Record {
        QStringList savePanels;     // their messages
        int openPanels = 0;
        QStringList questions;      // project names asked about
        QStringList replaceQuestions; // bundle paths asked about
        QList<QPair<QString, QString>> alerts;
        QStringList twoButtonQuestions; // "message | first | second"
        QStringList twoButtonInfos;     // their informative texts
        QList<QPair<QString, QString>> replacedAlertTexts;
        int alertsClosed = 0; // held alerts closed by the program
    };

    // Shared with the test, which keeps scripting after the panels are handed over.
    struct Script {
        std::deque<std::optional<QString>> savePlaces;
        std::deque<std::optional<QString>> openChoices;
        std::deque<SaveChanges> answers;
        std::deque<bool> replaceAnswers;         // false once they run out
        std::deque<int> buttonAnswers;           // the default button once they run out; for
                                                 // edits not saved: 0 Try Again, 1 go on, 2 Cancel
                                                 // (Cancel once they run out), go on and Cancel
                                                 // after a Try Again for each way
        std::function<void()> beforeButtonAnswer; // runs while a two-button question is shown
        bool holdAlerts = false;                 // keep alerts open until the test ends them
        bool savePanelLater = false;             // the save panel answers on a later turn of the loop
        QList<std::function<void()>> heldAlerts; // their completions
        Record record;
    };

    explicit ScriptedPanels(Script& script)
        : m(script)
    {
    }

    void runSavePanel(QWidget*, const QString& message, const QString&,
                      std::function<void(std::optional<QString>)> done) override
    {
        m.record.savePanels << message;
        std::optional<QString> place;
        if (!m.savePlaces.empty()) {
            place = m.savePlaces.front();
            m.savePlaces.pop_front();
        }
        if (m.savePanelLater)
            QTimer::singleShot(0, [done, place] { done(place); });
        else
            done(place);
    }
    void confirmReplace(QWidget*, const QString& bundlePath, std::function<void(bool)> done) override
    {
        m.record.replaceQuestions << bundlePath;
        bool answer = false;
        if (!m.replaceAnswers.empty()) {
            answer = m.replaceAnswers.front();
            m.replaceAnswers.pop_front();
        }
        done(answer);
    }
    void runOpenPanel(QWidget*, std::function<void(std::optional<QString>)> done) override
    {
        ++m.record.openPanels;
        std::optional<QString> choice;
        if (!m.openChoices.empty()) {
            choice = m.openChoices.front();
            m.openChoices.pop_front();
        }
        done(choice);
    }
    void askToSaveChanges(QWidget*, const QString& name, std::function<void(SaveChanges)> done) override
    {
        m.record.questions << name;
        SaveChanges answer = SaveChanges::Cancel;
        if (!m.answers.empty()) {
            answer = m.answers.front();
            m.answers.pop_front();
        }
        done(answer);
    }
    void showAlert(QWidget*, const QString& message, const QString& info, std::function<void()> done) override
    {
        m.record.alerts.append({message, info});
        if (m.holdAlerts)
            m.heldAlerts.append(done ? done : [] {});
        else if (done)
            done();
    }

    // Recorded with the two-button questions: "message | Try Again | go on",
    // a Try Again for each way ("message | read one | read other | go on"),
    // answered by the button's number (Cancel after go on).
    void askAboutNotSaved(QWidget*, const QString& message, const QString& info, const QStringList& again,
                          const QString& goOn, std::function<void(NotSaved, int)> done) override
    {
        m.record.twoButtonQuestions << QStringList{message, again.join(" | "), goOn}.join(" | ");
        m.record.twoButtonInfos << info;
        if (m.beforeButtonAnswer)
            m.beforeButtonAnswer();
        const int ways = int(again.size());
        int answer = ways + 1;
        if (!m.buttonAnswers.empty()) {
            answer = m.buttonAnswers.front();
            m.buttonAnswers.pop_front();
        }
        done(answer < ways ? NotSaved::TryAgain : answer == ways ? NotSaved::GoOn : NotSaved::Cancel, answer < ways ? answer : 0);
    }
    void replaceAlertText(QWidget*, const QString& message, const QString& info) override
    {
        m.record.replacedAlertTexts.append({message, info});
    }
    void askQuestion(QWidget*, const QString& message, const QString& info, const QString& first, const QString& second,
                     int defaultButton, std::function<void(int)> done) override
    {
        m.record.twoButtonQuestions << message + " | " + first + " | " + second;
        m.record.twoButtonInfos << info;
        if (m.beforeButtonAnswer)
            m.beforeButtonAnswer();
        int answer = defaultButton;
        if (!m.buttonAnswers.empty()) {
            answer = m.buttonAnswers.front();
            m.buttonAnswers.pop_front();
        }
        done(answer);
    }

    void askChoice(QWidget*, const QString& message, const QString& info, const QStringList& buttons, int defaultButton,
                   std::function<void(int)> done) override
    {
        m.record.twoButtonQuestions << QStringList{message, buttons.join(" | ")}.join(" | ");
        m.record.twoButtonInfos << info;
        if (m.beforeButtonAnswer)
            m.beforeButtonAnswer();
        int answer = defaultButton;
        if (!m.buttonAnswers.empty()) {
            answer = m.buttonAnswers.front();
            m.buttonAnswers.pop_front();
        }
        done(answer);
    }

    void closeAlerts(QWidget*) override
    {
        const QList<std::function<void()>> held = std::exchange(m.heldAlerts, {});
        m.record.alertsClosed += int(held.size());
        for (const auto& done : held)
            done();
    }

private:
    Script& m;
};

namespace {

QVariantMap module(const QString& kind, const QString& uuid, const QString& title)
{
    return {{"identifier", kind}, {"UUID", uuid}, {"Title", title}, {"Active", true}};
}

QByteArray appInfoAnswer(const QVariantMap& record, int result = 200)
{
    QVariantMap call{{"result", result}, {"message", result == 200 ? "" : "No such app"}};
    if (result == 200)
        call["content"] = QVariantMap{{"appinfo", QVariantMap{{"key_0", record}}}};
    return QJsonDocument::fromVariant(QVariantMap{{"Ruzavi_Api_Apps", QVariantMap{{"appInfo", call}}}}).toJson();
}

QString optionsText(const QVariantMap& options)
{
    return QString::fromUtf8(QJsonDocument::fromVariant(options).toJson(QJsonDocument::Compact));
}

// Six catalogue reads that all succeed, or whose products read fails.
GlobalCatalogManager::CatalogReads catalogReads(bool productsFail)
{
    auto ok = [](const QString&, const QString&, GlobalCatalogManager::ValueCompletion done) {
        MainThread::post([done] { done(QVariantList(), std::nullopt); });
    };
    auto failing = [](const QString&, const QString&, GlobalCatalogManager::ValueCompletion done) {
        MainThread::post([done] { done(QVariant(), Error{"StoreProductsAPI", 500, "down"}); });
    };
    return {ok, productsFail ? GlobalCatalogManager::Read(failing) : GlobalCatalogManager::Read(ok), ok, ok, ok, ok};
}

// A main window with scripted panels, a template of three modules and the
// maker's service on loopback (no app record: offline starts).
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        resources = dir.filePath("Resources");
        const QString project = templateBundle() + "/Contents/Resources/Project";
        writePlist({{"type", qint64(0)},
                    {"identifier", "com.orvalis.dudorerizaz"},
                    {"settings", QVariantMap{{"Theme", QVariantMap{{"NavBarColor", "336699"}}}}},
                    {"globalModules", QVariantList()},
                    {"modules", QVariantList{module("ModuleSplashscreen", "UUID-SplashScreen", "Splash"),
                                             module("ModuleNewsRSS", "UUID-News", "News"),
                                             module("ModuleYouTube", "UUID-Videos", "Videos")}}},
                   project + "/Settings");
        writePlist({{"Categories", QVariantList()}}, project + "/Store.xml");
        // Catalogs that read, holding none: New says a template's unreadable ones.
        writePlist({{"Tables", QVariantList()}}, project + "/Database.xml");
        // The application's string tables, so that messages read as they do in the application.
        QDir().mkpath(resources + "/Strings");
        for (const QFileInfo& table : QDir(ORVALIS_SOURCE_RESOURCES "/Strings").entryInfoList({"*.json"}))
            QFile::copy(table.filePath(), resources + "/Strings/" + table.fileName());
        ResourceLocator::shared().setResourcesPath(resources);
        reloadLocalizedStrings();

        HTTPClient::shared().addTrustedCertificate(web.caCertificate());
        qputenv("ORVALIS_WEBAPI_HOST", QString("127.0.0.1:%1").arg(web.port()).toUtf8());
        // Modules that fetch as they load ask it too, not a host outside.
        qputenv("ORVALIS_STORE_HOST", QString("127.0.0.1:%1").arg(web.port()).toUtf8());
        answerAppInfo(QVariantMap(), 404); // no record: an offline start
        GlobalCatalogManager::sharedManager().setCatalogReads(catalogReads(false));
        CloudShopSetup::installServices(); // as the application does at start-up
        UserDefaults::standardUserDefaults().removeObjectForKey("DefaultLastProjectOpenedPath");

        window = std::make_unique<MainWindowController>();
        window->setPanels(std::make_unique<ScriptedPanels>(script));
        window->showWindow();
    }
    void TearDown() override
    {
        window.reset();
        qunsetenv("ORVALIS_WEBAPI_HOST");
        qunsetenv("ORVALIS_STORE_HOST");
        GlobalCatalogManager::sharedManager().setCatalogReads({});
        CloudShopSetup::configureWithAppOptions({});
        CloudShopServices::shared() = CloudShopServices();
        ResourceLocator::shared().setResourcesPath({});
        reloadLocalizedStrings();
    }

    QString templateBundle() const { return resources + "/Templates/DuDoreriZaz.bundle"; }

    void answerAppInfo(const QVariantMap& record, int result = 200)
    {
        web.route("GET", "/rest/appinfo", LocalHttpServer::Answer::text(appInfoAnswer(record, result), 200, "application/json"));
    }

    TemplateManager* manager() const { return window->templateController()->templateManager(); }
    bool marked() const { return window->titleView()->modified(); }
    bool started() const { return window->appDesignController()->project() == window->oneProject(); }

    void newProject() { window->createNewProjectWithTemplate({{"BundlePath", templateBundle()}}); }

    // Long enough for a loaded machine; a wait for what has come costs nothing.
    static constexpr int kLongWaitMs = 30000;

    // Saves and waits for the save to end, its files written or its failure
    // said. Gives whether it saved.
    bool saveAndWait()
    {
        std::optional<bool> saved;
        window->save([&saved](bool ok, bool) { saved = ok; });
        EXPECT_TRUE(waitUntil([&] { return saved.has_value(); }, kLongWaitMs)) << "the save did not end";
        return saved.value_or(false);
    }

    // Closes the window and waits for what the close sets going to end: the
    // project put away once its save has landed, or the window kept and the
    // calls the answer posted run.
    void closeAndWait(bool closes = true)
    {
        window->window()->close();
        if (closes)
            EXPECT_TRUE(waitUntil([&] { return !window->oneProject() && !window->window()->isVisible(); }, kLongWaitMs))
                << "the window did not close";
        EXPECT_TRUE(runPostedCalls(kLongWaitMs));
    }

    // A new project saved at dir/name, then reopened and started.
    QString savedProject(const QString& name)
    {
        newProject();
        const QString place = dir.filePath(name);
        script.savePlaces.push_back(place);
        saveAndWait();
        EXPECT_TRUE(openAndStart(place));
        return place;
    }

    // Closes the window and opens the next one as a new start would, with
    // its place kept from the one before.
    void reopenKeepingPlace()
    {
        closeAndWait();
        window = std::make_unique<MainWindowController>();
        window->setPanels(std::make_unique<ScriptedPanels>(script));
        window->keepWindowPlace();
        window->showWindow();
    }

    bool openAndStart(const QString& path)
    {
        if (!window->openProjectAt(path))
            return false;
        return waitUntil([&] { return !window->progressOverlay() && started(); });
    }

    void refresh() { NotificationCenter::defaultCenter().post("ModuleRefresh"); }

    // The Store tab on the project's own shop, a new product made in it as
    // the user makes one: its form shows it.
    void newLocalProduct()
    {
        window->appDesignController()->customTabView()->setSelectedTab(3);
        StoreEditorController* shop = StoreEditorController::sharedController();
        QTest::mouseClick(shop->editLocalStoreButton(), Qt::LeftButton);
        ASSERT_EQ(window->appDesignController()->currentFirstView(), shop->storeView());
        shop->oTypeSegmentedControl()->setCurrentIndex(1);
        shop->iconNewRecord();
    }

    QTemporaryDir dir;
    QString resources;
    LocalHttpServer web{LocalHttpServer::Scheme::Https};
    ScriptedPanels::Script script;
    std::unique_ptr<MainWindowController> window;
};

} // namespace
