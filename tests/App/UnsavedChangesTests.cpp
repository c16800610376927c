#include "App/LocalDataFile.h"
#include "App/MainWindowController.h"
#include "App/NewWindowController.h"
#include "App/OneProject.h"
#include "App/OrvAppDelegate.h"
#include "App/TemplatesManager.h"
#include "App/UnsavedFiles.h"
#include "BackOffice/LocalDBManager.h"
#include "BackOffice/LocalStoreSaving.h"
#include "Inspectors/AppModulesTableView.h"
#include "Inspectors/ModuleListController.h"
#include "MainWindowTestSupport.h"
#include "Store/LocalStore.h"

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

namespace {

class UnsavedChangesTest : public MainWindowTest {
protected:
    // The catalogs' write of a first save at dir/name waits behind a job of
    // its file until the window has looked once (a check run meanwhile).
    struct HeldSave {
        // Shared with the job, which may end after the test's scope.
        std::shared_ptr<std::atomic<bool>> looked = std::make_shared<std::atomic<bool>>(false);
        QTimer midway;
        ~HeldSave() { *looked = true; }
    };
    void holdUntilLooked(const QString& name, HeldSave& held)
    {
        const QString catalogs = dir.filePath(name + ".bundle/Contents/Resources/" + LocalDataFile::localDatabase().fileName());
        BackgroundWork::start(catalogs, [looked = held.looked] {
            const QDeadlineTimer deadline(30000);
            while (!*looked && !deadline.hasExpired())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
        QObject::connect(&held.midway, &QTimer::timeout, [this, &held] {
            if (BackgroundWork::isWaiting()) {
                refresh();
                *held.looked = true;
            }
        });
        held.midway.start(0);
    }
    // The files the project holds unsaved, with their last edit, to say why
    // the window is marked.
    std::string unsavedFiles() const
    {
        const UnsavedFiles& record = window->oneProject()->unsavedFiles();
        QStringList files;
        const UnsavedFiles::Edits edits = record.edits();
        for (auto it = edits.cbegin(); it != edits.cend(); ++it)
            if (record.unsaved(it.key()))
                files << QString("%1 (edit %2)").arg(it.key()).arg(it.value());
        return "unsaved: " + files.join(", ").toStdString();
    }
};

// The question at a way out says the reasons of the files not on disk, the
// newest first; a reason failing again is no newer than when it was said.
TEST(UnsavedFiles, ReasonsAreSaidNewestFirst)
{
    UnsavedFiles record([] { return QString(); });
    record.edit("Database.xml");
    record.edit("Store.xml");
    const struct {
        const char* file;
        const char* reason; // nullptr: the file lands
        QStringList said;
    } steps[] = {
        {"Database.xml", "disk full", {"disk full"}},
        {"Store.xml", "read only", {"read only", "disk full"}},
        {"Database.xml", "disk full", {"read only", "disk full"}},
        {"Store.xml", "read only", {"read only", "disk full"}},
        {"Database.xml", "no permission", {"no permission", "read only"}},
        {"Store.xml", "no permission", {"no permission"}},
        {"Store.xml", nullptr, {"no permission"}},
        {"Database.xml", nullptr, {}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.file) + " " + (step.reason ? step.reason : "lands"));
        if (step.reason)
            record.failed(step.file, Error{"Test", 1, step.reason});
        else
            record.landed(step.file, record.lastEdit(step.file));
        EXPECT_EQ(record.failures(), step.said);
    }
}

// The name a first save gives the project is the save's own: a check of the
// settings that runs while the save waits for its files does not take it for
// an edit, and the title is unmarked once the save has ended.
TEST_F(UnsavedChangesTest, AFirstSaveIsNoEditThoughTheWindowLooksWhileItWaits)
{
    newProject();
    script.savePlaces.push_back(dir.filePath("Cafe"));
    HeldSave held;
    holdUntilLooked("Cafe", held);
    ASSERT_TRUE(saveAndWait());
    held.midway.stop();
    ASSERT_TRUE(*held.looked) << "the save waited for no file";
    refresh();
    EXPECT_FALSE(marked()) << unsavedFiles();
    EXPECT_FALSE(window->hasUnsavedChanges()) << unsavedFiles();
    EXPECT_EQ(window->oneProject()->appName(), "Cafe");
}

// A never-saved project with an edit, saved on each road that saves it, its
// catalogs' write held until the window has looked: one question where the
// road asks one, the road goes on, and the title says saved.
TEST_F(UnsavedChangesTest, AFirstSaveWithAnEditThatWaitsEndsItsRoad)
{
    OrvAppDelegate delegate;
    delegate.setMainWindow(window.get());
    enum Road { FileSave, CloseSave, QuitSave, NewSave };
    const struct {
        const char* what;
        Road road;
    } cases[] = {{"File > Save", FileSave}, {"Close > Save", CloseSave}, {"Quit > Save", QuitSave}, {"New > Save", NewSave}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        window->showWindow();
        newProject();
        ASSERT_TRUE(waitUntil([&] { return !window->progressOverlay() && started(); }));
        manager()->moduleWithUUID("UUID-News")->setTitle(QString("Changed %1").arg(int(c.road)));
        refresh();
        ASSERT_TRUE(marked());
        const QString name = QString("First%1").arg(int(c.road));
        script.savePlaces = {dir.filePath(name)};
        script.answers = {MainWindowPanels::SaveChanges::Save};
        script.record.questions.clear();
        HeldSave held;
        holdUntilLooked(name, held);
        QList<bool> replies;
        switch (c.road) {
        case FileSave:
            EXPECT_TRUE(saveAndWait());
            break;
        case CloseSave:
            closeAndWait();
            break;
        case QuitSave:
            window->applicationShouldTerminate([&](bool quit) { replies << quit; });
            EXPECT_TRUE(waitUntil([&] { return !replies.isEmpty(); }, kLongWaitMs));
            EXPECT_EQ(replies, QList<bool>{true});
            break;
        case NewSave:
            delegate.newProject();
            EXPECT_TRUE(waitUntil([&] { return delegate.newAppWindow() && delegate.newAppWindow()->isVisible(); },
                                  kLongWaitMs))
                << "the template chooser came";
            if (delegate.newAppWindow())
                delegate.newAppWindow()->newProjectCancel();
            break;
        }
        held.midway.stop();
        EXPECT_TRUE(*held.looked) << "the save waited for no file";
        EXPECT_TRUE(QFileInfo::exists(dir.filePath(name + ".bundle/Contents/Resources/Settings")));
        EXPECT_EQ(script.record.questions.size(), c.road == FileSave ? 0 : 1);
        if (c.road == FileSave) {
            refresh();
            EXPECT_FALSE(marked());
            EXPECT_FALSE(window->hasUnsavedChanges());
        }
        EXPECT_TRUE(runPostedCalls(kLongWaitMs));
    }
}

// A new project from any shipped template, shown and looked through but not
// changed, asks nothing at the next New; a change the user makes, to its
// modules, its shop or its catalogs, asks, and the title says it.
TEST_F(UnsavedChangesTest, ANewProjectAsksAboutChangesOnlyOnceTheUserMadeOne)
{
    // The shipped templates, with the application's own resources.
    ResourceLocator::shared().setResourcesPath({});
    reloadLocalizedStrings();
    const QList<QVariantMap> templates = TemplatesManager::sharedManager().templates();
    ASSERT_EQ(templates.size(), 9);
    OrvAppDelegate delegate;
    delegate.setMainWindow(window.get());
    // Ctrl+N: the questions asked, answered Cancel; the chooser put away.
    const auto questionsAtNew = [&] {
        script.record.questions.clear();
        script.answers = {MainWindowPanels::SaveChanges::Cancel};
        delegate.newProject();
        if (delegate.newAppWindow() && delegate.newAppWindow()->isVisible())
            delegate.newAppWindow()->newProjectCancel();
        return script.record.questions.size();
    };
    const auto quiet = [] { return settle(20000); };
    const auto lastModule = [&] { return manager()->modulesSettings().last().toMap().value("UUID").toString(); };

    for (const QVariantMap& record : templates) {
        SCOPED_TRACE(record.value("Name").toString().toStdString());
        window->createNewProjectWithTemplate(record);
        ASSERT_TRUE(window->oneProject() && window->oneProject()->tmpProject());
        ASSERT_TRUE(quiet());
        for (int row = 0; row < manager()->modulesSettings().size(); ++row) {
            ModuleListController::sharedController().tableView()->selectRow(row);
            ASSERT_TRUE(quiet());
        }
        EXPECT_EQ(questionsAtNew(), 0);
        EXPECT_FALSE(marked());

        manager()->moduleWithUUID(lastModule())->setTitle("Renamed");
        refresh();
        EXPECT_TRUE(marked());
        EXPECT_EQ(questionsAtNew(), 1);
    }

    // Edits of the shop and the catalogs are written into the never-saved
    // project's temporary bundle, and would go with it.
    const struct {
        const char* what;
        std::function<void()> edit;
    } edits[] = {
        {"a shop category added",
         [] {
             LocalStore::sharedManager().addCategory("Added");
             ASSERT_TRUE(LocalStoreSaving::quickSave());
         }},
        {"a catalog added", [] { ASSERT_FALSE(LocalDBManager::sharedManager().createTable("Added", "Recipe")); }},
    };
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.what);
        window->createNewProjectWithTemplate(templates.first());
        ASSERT_TRUE(quiet());
        edit.edit();
        EXPECT_EQ(questionsAtNew(), 1);
        EXPECT_TRUE(marked());
    }
}


// The application ends a turn after its last window closed, with none left on
// screen; a road to the chooser keeps it running even while nothing is shown
// (the window hidden, its alert just closed), and New > Don't Save always ends
// at the chooser.
TEST_F(UnsavedChangesTest, RoadsToTheChooserNeverEndTheApplication)
{
    OrvAppDelegate delegate;
    delegate.setMainWindow(window.get());
    int quits = 0;
    delegate.quitWithLastWindow([&quits] { ++quits; });
    const auto chooserShown = [&] {
        return waitUntil([&] { return delegate.newAppWindow() && delegate.newAppWindow()->isVisible(); }, 20000);
    };

    // An open that fails with the window hidden: between its alert and the
    // chooser nothing is on screen.
    window->hideWindow();
    script.holdAlerts = true;
    delegate.handleOpenRequests({dir.filePath("Nothing.bundle")});
    ASSERT_EQ(script.heldAlerts.size(), 1);
    Q_EMIT qApp->lastWindowClosed();
    ASSERT_TRUE(settle(20000));
    EXPECT_EQ(quits, 0);
    script.heldAlerts.takeFirst()();
    ASSERT_TRUE(chooserShown());
    EXPECT_EQ(quits, 0);

    // The chooser put away with nothing else left: now the application ends.
    delegate.newAppWindow()->newProjectCancel();
    Q_EMIT qApp->lastWindowClosed();
    EXPECT_TRUE(waitUntil([&] { return quits > 0; }, 20000));
    quits = 0;

    newProject();
    ASSERT_TRUE(settle(20000));
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        manager()->moduleWithUUID(manager()->modulesSettings().last().toMap().value("UUID").toString())
            ->setTitle(QString("Renamed %1").arg(round));
        refresh();
        ASSERT_TRUE(marked());
        script.answers = {MainWindowPanels::SaveChanges::Discard};
        delegate.newProject();
        ASSERT_TRUE(chooserShown());
        Q_EMIT qApp->lastWindowClosed(); // the question's box went
        ASSERT_TRUE(settle(20000));
        EXPECT_EQ(quits, 0);
        delegate.newAppWindow()->newProjectCancel();
    }
}

}
