#include "App/CustomTitleBarView.h"
#include "App/InlineHelpWindowController.h"
#include "App/LocalDataFile.h"
#include "App/MainWindowController.h"
#include "App/NewWindowController.h"
#include "App/OneProject.h"
#include "App/OrvAppDelegate.h"
#include "App/TemplateManager.h"
#include "App/TemplatesManager.h"
#include "App/UnsavedFiles.h"
#include "BackOffice/CatalogEditorController.h"
#include "BackOffice/CatalogItem.h"
#include "BackOffice/CatalogPictures.h"
#include "BackOffice/LocalDBManager.h"
#include "BackOffice/LocalStoreSaving.h"
#include "BackOffice/StorePictures.h"
#include "BackOffice/StoreProductController.h"
#include "Canvas/BasicView.h"
#include "Canvas/Canvas.h"
#include "Canvas/DisplayController.h"
#include "Canvas/DisplayToolbarController.h"
#include "Canvas/iOSView.h"
#include "Design/AppDesignController.h"
#include "Design/WorkspaceLink.h"
#include "Feeds/DataManagerKeys.h"
#include "Inspectors/AppModulesTableView.h"
#include "Inspectors/InspectorAlert.h"
#include "Inspectors/ModuleListController.h"
#include "Inspectors/ModuleMenuPropertyController.h"
#include "Inspectors/ModulePropertiesController.h"
#include "Inspectors/TemplateController.h"
#include "MainWindowTestSupport.h"
#include "Platform/HTTPClient.h"
#include "Platform/Localized.h"
#include "Platform/MainThread.h"
#include "Platform/NotificationCenter.h"
#include "Platform/ParseClient.h"
#include "Platform/ProgressOverlay.h"
#include "Platform/PropertyList.h"
#include "Platform/ResourceLocator.h"
#include "Platform/UserDefaults.h"
#include "Publish/OVSetupWindow.h"
#include "Publish/PublishAppNotCompleteCellView.h"
#include "Publish/PublishAppNotCompleteController.h"
#include "Publish/PublishButton.h"
#include "Publish/PublishManager.h"
#include "Store/CloudShopSetup.h"
#include "Store/GlobalCatalogManager.h"
#include "Store/LocalStore.h"
#include "support/AddressSpaceLimit.h"
#include "support/LocalHttpServer.h"
#include "support/TestEventLoop.h"
#include "support/CutRead.h"
#include "support/ThreadsTaken.h"
#include "support/UnopenableFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QMap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

using SaveChanges = MainWindowPanels::SaveChanges;

// Every file under folder (relative path to its bytes), links as their targets.
QMap<QString, QByteArray> filesUnder(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        files.insert(QDir(folder).relativeFilePath(path), file.open(QIODevice::ReadOnly) ? file.readAll() : "?");
    }
    return files;
}

QStringList hiddenEntries(const QString& folder)
{
    return QDir(folder).entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot).filter(QRegularExpression("^\\."));
}

TEST_F(MainWindowTest, NewProjectFromTemplateFirstSaveAndReopen)
{
    newProject();
    OneProject* project = window->oneProject();
    ASSERT_TRUE(project);
    EXPECT_TRUE(project->tmpProject());
    EXPECT_EQ(project->appName(), "New app");
    EXPECT_TRUE(project->appNameNotSet());
    EXPECT_EQ(window->templateName(), "DuDoreriZaz");
    EXPECT_EQ(manager()->modulesSettings().size(), 3);
    EXPECT_EQ(window->titleView()->title(), "New app");
    EXPECT_FALSE(marked());
    EXPECT_TRUE(QFileInfo::exists(project->projectPath() + "/Database.xml"));
    // The module list starts at position 1, the menu module's place (this template has none).
    EXPECT_EQ(window->appDesignController()->selectedModuleUUID(), "UUID-News");
    EXPECT_TRUE(web.requests().isEmpty()) << "a new project does not ask the maker's service";
    const QString tmpBundle = project->bundlePath();

    // The first save asks for a place and names the app after it.
    const QString place = dir.filePath("Trip");
    script.savePlaces.push_back(place);
    QList<std::pair<bool, bool>> outcomes;
    window->save([&](bool saved, bool first) { outcomes.append({saved, first}); });
    ASSERT_EQ(outcomes, (QList<std::pair<bool, bool>>{{true, true}}));
    EXPECT_EQ(script.record.savePanels, QStringList{Localized("Choose a location to save your project")});
    EXPECT_TRUE(script.record.replaceQuestions.isEmpty()) << "nothing was there to replace";
    EXPECT_EQ(project->appName(), "Trip");
    EXPECT_FALSE(project->tmpProject());
    EXPECT_FALSE(QFileInfo::exists(tmpBundle));
    EXPECT_TRUE(QFileInfo::exists(place + ".bundle/Contents/Resources/Settings"));
    EXPECT_TRUE(QFileInfo::exists(place + ".bundle/Contents/Resources/Store.xml"));
    EXPECT_EQ(UserDefaults::standardUserDefaults().stringForKey("DefaultLastProjectOpenedPath"), place);
    EXPECT_EQ(window->titleView()->title(), "Trip");

    // A later save asks nothing and leaves the last-project default alone.
    UserDefaults::standardUserDefaults().setObject("elsewhere", "DefaultLastProjectOpenedPath");
    window->save([&](bool saved, bool first) { outcomes.append({saved, first}); });
    EXPECT_EQ(outcomes.last(), std::make_pair(true, false));
    EXPECT_EQ(script.record.savePanels.size(), 1);
    EXPECT_EQ(UserDefaults::standardUserDefaults().stringForKey("DefaultLastProjectOpenedPath"), "elsewhere");

    // Reopened, it has the same modules and starts (offline: it was never published).
    const QVariantList modules = manager()->modulesSettings();
    ASSERT_TRUE(openAndStart(place));
    EXPECT_NE(window->oneProject(), nullptr);
    EXPECT_EQ(window->oneProject()->appName(), "Trip");
    EXPECT_EQ(manager()->modulesSettings(), modules);
    EXPECT_EQ(web.requests().size(), 1);
    EXPECT_EQ(web.requests().value(0).rawQuery, "id_app=0") << "a never-published project still asks";
    EXPECT_TRUE(script.record.alerts.isEmpty());
}

TEST_F(MainWindowTest, FirstSaveCancelledKeepsTheProjectUnsaved)
{
    newProject();
    script.savePlaces.push_back(std::nullopt);
    QList<std::pair<bool, bool>> outcomes;
    window->save([&](bool saved, bool first) { outcomes.append({saved, first}); });
    EXPECT_EQ(outcomes, (QList<std::pair<bool, bool>>{{false, false}}));
    EXPECT_TRUE(window->oneProject()->tmpProject());
    EXPECT_TRUE(window->oneProject()->appNameNotSet());
    EXPECT_TRUE(UserDefaults::standardUserDefaults().stringForKey("DefaultLastProjectOpenedPath").isEmpty());
}

TEST_F(MainWindowTest, SaveAsOverAnExistingBundleAsksAndReplacesItOnlyWhenTheNewOneIsWhole)
{
    // "NewsApp.bundle" is an older project; the panel is given "NewsApp".
    const QString place = dir.filePath("NewsApp");
    writePlist({{"AppName", "Old news"}, {"modules", QVariantList()}}, place + ".bundle/Contents/Resources/Settings");
    QDir().mkpath(place + ".bundle/Contents/Resources/Images");
    QFile marker(place + ".bundle/Contents/Resources/Images/old.png");
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.write("old picture");
    marker.close();
    const QMap<QString, QByteArray> oldFiles = filesUnder(place + ".bundle");

    struct Case {
        const char* what;
        bool replace;
        bool failing; // the new bundle cannot be written whole
        bool saved;
    };
    for (const Case& c : {Case{"refused", false, false, false}, Case{"accepted, but the copy fails", true, true, false},
                          Case{"accepted", true, false, true}}) {
        SCOPED_TRACE(c.what);
        newProject();
        OneProject* project = window->oneProject();
        if (c.failing) // a link is never copied into a bundle
            ASSERT_TRUE(QFile::link(dir.path(), project->projectPath() + "/Screenshots"));
        script.savePlaces = {place};
        script.replaceAnswers = {c.replace};
        script.record = {};
        QList<std::pair<bool, bool>> outcomes;
        window->save([&](bool saved, bool first) { outcomes.append({saved, first}); });

        EXPECT_EQ(script.record.replaceQuestions, QStringList{place + ".bundle"});
        EXPECT_EQ(outcomes, (QList<std::pair<bool, bool>>{{c.saved, c.saved}}));
        EXPECT_EQ(project->tmpProject(), !c.saved);
        EXPECT_TRUE(hiddenEntries(dir.path()).isEmpty()) << hiddenEntries(dir.path()).join(", ").toStdString();
        EXPECT_TRUE(script.record.alerts.isEmpty());
        EXPECT_EQ(script.record.twoButtonQuestions.size(), c.failing ? 1 : 0) << "the failure said once, with Try Again";
        if (!c.saved) {
            EXPECT_EQ(filesUnder(place + ".bundle"), oldFiles) << "the old project is left byte for byte";
            EXPECT_TRUE(UserDefaults::standardUserDefaults().stringForKey("DefaultLastProjectOpenedPath").isEmpty());
            continue;
        }
        EXPECT_EQ(project->savePath(), place);
        EXPECT_FALSE(QFileInfo::exists(place + ".bundle/Contents/Resources/Images/old.png"));
        EXPECT_EQ(UserDefaults::standardUserDefaults().stringForKey("DefaultLastProjectOpenedPath"), place);
        // Later writes go to the bundle in place, and it opens as the saved project.
        // As the title field does, the module is refreshed: its pages show the new title.
        manager()->moduleWithUUID("UUID-News")->setTitle("Headlines");
        manager()->moduleWithUUID("UUID-News")->refresh();
        saveAndWait();
        const QVariantList modules = manager()->modulesSettings();
        ASSERT_TRUE(openAndStart(place));
        EXPECT_EQ(window->oneProject()->appName(), "NewsApp");
        EXPECT_EQ(manager()->modulesSettings(), modules);
        EXPECT_TRUE(QFileInfo::exists(place + ".bundle/Contents/Resources/Store.xml"));
    }
}

TEST_F(MainWindowTest, NewProjectAsksAboutUnsavedWorkFirst)
{
    OrvAppDelegate delegate;
    delegate.setMainWindow(window.get());
    struct Case {
        const char* what;
        bool neverSaved;
        SaveChanges answer;
        bool chooser;
    };
    for (const Case& c : {Case{"new and changed, Cancel", true, SaveChanges::Cancel, false},
                          Case{"new and changed, Discard", true, SaveChanges::Discard, true},
                          Case{"saved and changed, Cancel", false, SaveChanges::Cancel, false},
                          Case{"saved and changed, Save", false, SaveChanges::Save, true}}) {
        SCOPED_TRACE(c.what);
        if (c.neverSaved)
            newProject();
        else
            savedProject(QString("Asked%1").arg(int(c.answer)));
        manager()->moduleWithUUID("UUID-News")->setTitle("Changed");
        refresh();
        OneProject* before = window->oneProject();
        script.answers = {c.answer};
        script.record.questions.clear();
        delegate.newProject();
        EXPECT_EQ(script.record.questions.size(), 1);
        EXPECT_EQ(delegate.newAppWindow() && delegate.newAppWindow()->isVisible(), c.chooser);
        EXPECT_EQ(window->oneProject(), before) << "the chooser has not made anything yet";
        EXPECT_EQ(marked(), c.answer != SaveChanges::Save);
        if (delegate.newAppWindow())
            delegate.newAppWindow()->newProjectCancel();
    }
    // Nothing unsaved, in a saved or an untouched new project: no question.
    script.record.questions.clear();
    delegate.newProject();
    EXPECT_TRUE(script.record.questions.isEmpty());
    delegate.newAppWindow()->newProjectCancel();
    newProject();
    delegate.newProject();
    EXPECT_TRUE(script.record.questions.isEmpty());
    delegate.newAppWindow()->newProjectCancel();
}

TEST_F(MainWindowTest, OpenFailuresSayWhereAndWhyAndLeaveTheChooserOrTheProject)
{
    QDir().mkpath(dir.filePath("NotAProject.bundle/Contents"));
    QDir().mkpath(dir.filePath("Folder/Contents/Resources"));
    writePlist({}, dir.filePath("Folder/Contents/Resources/Settings"));
    QDir().mkpath(dir.filePath("Broken.bundle/Contents/Resources"));
    QFile broken(dir.filePath("Broken.bundle/Contents/Resources/Settings"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("<plist><dict><key>");
    broken.close();
    // A file name is shown as it is, never read as markup.
    QDir().mkpath(dir.filePath("<b>Bold</b>.bundle"));

    OrvAppDelegate delegate;
    delegate.setMainWindow(window.get());
    enum Way { OpenPanel, CommandLine, LastProject };
    struct Case {
        const char* what;
        Way way;
        QString path;   // as the user gave it
        QString shown;  // the path the alert names
        QString reason; // its key
    };
    const QList<Case> cases = {
        {"open panel, gone", OpenPanel, dir.filePath("Gone.bundle"), dir.filePath("Gone.bundle"), "PROJECT_NOT_FOUND"},
        {"open panel, a bundle without settings", OpenPanel, dir.filePath("NotAProject.bundle"),
         dir.filePath("NotAProject.bundle"), "PROJECT_NOT_A_PROJECT"},
        {"open panel, a plain folder", OpenPanel, dir.filePath("Folder"), dir.filePath("Folder"), "PROJECT_NOT_A_PROJECT"},
        {"open panel, damaged settings", OpenPanel, dir.filePath("Broken.bundle"), dir.filePath("Broken.bundle"),
         "PROJECT_SETTINGS_DAMAGED"},
        {"open panel, markup in the name", OpenPanel, dir.filePath("<b>Bold</b>.bundle"),
         dir.filePath("<b>Bold</b>.bundle"), "PROJECT_NOT_A_PROJECT"},
        {"command line, a plain folder", CommandLine, dir.filePath("Folder"), dir.filePath("Folder"), "PROJECT_NOT_A_PROJECT"},
        {"command line, damaged settings", CommandLine, dir.filePath("Broken.bundle"), dir.filePath("Broken.bundle"),
         "PROJECT_SETTINGS_DAMAGED"},
        {"last project gone", LastProject, dir.filePath("Gone"), dir.filePath("Gone.bundle"), "PROJECT_NOT_FOUND"},
        {"last project damaged", LastProject, dir.filePath("Broken"), dir.filePath("Broken.bundle"), "PROJECT_SETTINGS_DAMAGED"},
    };
    for (bool projectOpen : {false, true}) {
        if (projectOpen)
            savedProject("Trip");
        OneProject* before = window->oneProject();
        for (const Case& c : cases) {
            if (c.way == LastProject && projectOpen)
                continue; // the start choice runs only without a project
            SCOPED_TRACE(std::string(c.what) + (projectOpen ? ", over a project" : ", with no project"));
            script.record = {};
            script.holdAlerts = true;
            script.heldAlerts.clear();
            if (c.way == OpenPanel) {
                script.openChoices = {c.path};
                window->load();
            } else if (c.way == CommandLine) {
                delegate.handleOpenRequests({c.path});
            } else {
                UserDefaults::standardUserDefaults().setObject(c.path, "DefaultLastProjectOpenedPath");
                delegate.runStartChoice();
            }
            ASSERT_EQ(script.record.alerts.size(), 1);
            QString name = QFileInfo(c.shown).fileName();
            if (name.endsWith(".bundle"))
                name.chop(7);
            EXPECT_EQ(script.record.alerts[0].first, Localized("PROJECT_NOT_OPENED").arg(name));
            const QString info = script.record.alerts[0].second;
            EXPECT_TRUE(info.startsWith(c.shown + "\n\n")) << info.toStdString();
            ASSERT_NE(Localized(c.reason), c.reason) << "the reason is in the string tables";
            EXPECT_TRUE(info.endsWith(Localized(c.reason))) << info.toStdString();

            // Once the alert is closed: the project as it was, or the chooser alone in front.
            EXPECT_FALSE(delegate.newAppWindow() && delegate.newAppWindow()->isVisible()) << "not before the alert is closed";
            script.heldAlerts.takeFirst()();
            EXPECT_EQ(window->oneProject(), before);
            EXPECT_EQ(window->window()->isVisible(), projectOpen || c.way == OpenPanel);
            const bool chooser = delegate.newAppWindow() && delegate.newAppWindow()->isVisible();
            EXPECT_EQ(chooser, !projectOpen && c.way != OpenPanel);
            if (chooser) {
                EXPECT_EQ(delegate.newAppWindow()->windowModality(), Qt::ApplicationModal);
                delegate.newAppWindow()->newProjectCancel();
            }
            EXPECT_TRUE(UserDefaults::standardUserDefaults().stringForKey("DefaultLastProjectOpenedPath") != c.path
                        || c.way == LastProject);
        }
    }
    script.holdAlerts = false;

    // A project that opens puts away a chooser left waiting behind it.
    closeAndWait();
    ASSERT_FALSE(window->oneProject());
    UserDefaults::standardUserDefaults().setObject(dir.filePath("Broken"), "DefaultLastProjectOpenedPath");
    delegate.runStartChoice(); // the last project is damaged: the chooser
    ASSERT_TRUE(delegate.newAppWindow() && delegate.newAppWindow()->isVisible());
    delegate.openFile(dir.filePath("Trip.bundle"));
    EXPECT_FALSE(delegate.newAppWindow()->isVisible());
    EXPECT_TRUE(window->window()->isVisible());
    EXPECT_EQ(window->oneProject()->savePath(), dir.filePath("Trip"));
}

TEST_F(MainWindowTest, UnsavedMarkFollowsChangesRefreshesAndSaves)
{
    savedProject("Trip");
    EXPECT_FALSE(marked());
    auto rename = [&](const QString& title) { manager()->moduleWithUUID("UUID-News")->setTitle(title); };

    struct Step {
        const char* what;
        std::function<void()> act;
        bool mark;
    };
    const QList<Step> steps = {
        {"refresh without change", [&] { refresh(); }, false},
        {"change alone", [&] { rename("Headlines"); }, false},
        {"refresh after change", [&] { refresh(); }, true},
        {"refresh again: the mark stays", [&] { refresh(); }, true},
        {"save clears it", [&] { saveAndWait(); }, false},
        {"refresh after save", [&] { refresh(); }, false},
        {"change, then save before any refresh", [&] { rename("Latest"); saveAndWait(); }, false},
        {"refresh after that save", [&] { refresh(); }, false},
        {"a global change marks too", [&] { manager()->addGlobalModule({{"identifier", "GlobalModuleWordpress"}, {"UUID", "G1"}}); refresh(); }, true},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(marked(), step.mark) << step.what;
    }

    // The title draws the mark; a new or opened project starts without it.
    EXPECT_TRUE(marked());
    newProject();
    EXPECT_FALSE(marked());
    refresh();
    EXPECT_FALSE(marked()) << "a new project is compared with itself, not with the previous one";
    rename("Other");
    refresh();
    EXPECT_TRUE(marked());
    script.answers.push_back(SaveChanges::Discard);
    ASSERT_TRUE(openAndStart(dir.filePath("Trip")));
    EXPECT_FALSE(marked());
}

TEST_F(MainWindowTest, ClosingAsksAboutUnsavedWorkAndCancelKeepsItOpen)
{
    struct Case {
        const char* what;
        bool neverSaved;
        bool changed;
        std::deque<SaveChanges> answers;
        std::deque<std::optional<QString>> places;
        bool asked;
        bool closed;
        bool savedAtPlace;
    };
    const QString place = dir.filePath("Closed");
    const QList<Case> cases = {
        {"never saved, untouched", true, false, {}, {}, false, true, false},
        {"never saved, Save, panel cancelled", true, true, {SaveChanges::Save}, {std::nullopt}, true, false, false},
        {"never saved, Cancel", true, true, {SaveChanges::Cancel}, {}, true, false, false},
        {"never saved, Discard", true, true, {SaveChanges::Discard}, {}, true, true, false},
        {"never saved, Save, place chosen", true, true, {SaveChanges::Save}, {place}, true, true, true},
        {"saved, unchanged", false, false, {}, {}, false, true, false},
        {"saved, changed, Cancel", false, true, {SaveChanges::Cancel}, {}, true, false, false},
        {"saved, changed, Discard", false, true, {SaveChanges::Discard}, {}, true, true, false},
        {"saved, changed, Save", false, true, {SaveChanges::Save}, {}, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(place + ".bundle").removeRecursively();
        window->showWindow();
        if (c.neverSaved)
            newProject();
        else
            savedProject(QString("Saved%1").arg(&c - cases.data()));
        if (c.changed) {
            manager()->moduleWithUUID("UUID-News")->setTitle("Changed");
            refresh();
        }
        const QString tmpBundle = window->oneProject()->bundlePath();
        script.answers = c.answers;
        script.savePlaces = c.places;
        script.record.questions.clear();

        closeAndWait(c.closed);
        EXPECT_EQ(!script.record.questions.isEmpty(), c.asked);
        EXPECT_EQ(window->window()->isVisible(), !c.closed);
        EXPECT_EQ(window->oneProject() == nullptr, c.closed);
        EXPECT_EQ(QFileInfo::exists(place + ".bundle/Contents/Resources/Settings"), c.savedAtPlace);
        if (c.neverSaved && c.closed)
            EXPECT_FALSE(QFileInfo::exists(tmpBundle)) << "a dropped new project leaves nothing behind";
    }
}

// A module renamed in its inspector, as a user does it: the question comes on
// quit, close and New Project; Save writes the new title into the settings
// file, Discard leaves the file as it was. Typing still under way (no Return)
// counts too.
TEST_F(MainWindowTest, AnEditInAnInspectorIsAskedAboutOnQuitCloseAndNewProject)
{
    OrvAppDelegate delegate;
    delegate.setMainWindow(window.get());
    enum Road { Quit, Close, NewProject };
    struct Case {
        const char* what;
        Road road;
        bool pressReturn;
        SaveChanges answer;
    };
    const QList<Case> cases = {
        {"quit, Save", Quit, true, SaveChanges::Save},
        {"quit while still typing, Save", Quit, false, SaveChanges::Save},
        {"quit, Discard", Quit, true, SaveChanges::Discard},
        {"close, Save", Close, true, SaveChanges::Save},
        {"close while still typing, Discard", Close, false, SaveChanges::Discard},
        {"new project, Save", NewProject, true, SaveChanges::Save},
        {"new project, Discard", NewProject, false, SaveChanges::Discard},
    };
    auto savedTitle = [](const QString& place) {
        const auto root = PropertyList::read(place + ".bundle/Contents/Resources/Settings");
        for (const QVariant& module : root.value_or(QVariant()).toMap().value("modules").toList())
            if (module.toMap().value("UUID") == "UUID-Videos")
                return module.toMap().value("Title").toString();
        return QString();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString place = savedProject(QString("Edited%1").arg(&c - cases.data()));
        window->showWindow();
        QFile settingsFile(place + ".bundle/Contents/Resources/Settings");
        ASSERT_TRUE(settingsFile.open(QIODevice::ReadOnly));
        const QByteArray before = settingsFile.readAll();
        settingsFile.close();

        // The user clicks the module's row, then its title in the inspector.
        ModuleListController::sharedController().tableView()->selectRow(1);
        QLineEdit* title = ModulePropertiesController::sharedController().moduleMenuController()->titleField();
        ASSERT_EQ(title->text(), "Videos");
        ASSERT_TRUE(title->isVisible());
        title->setFocus();
        title->selectAll();
        QTest::keyClicks(title, "Headlines");
        if (c.pressReturn) {
            QTest::keyClick(title, Qt::Key_Return);
            EXPECT_TRUE(waitUntil([&] { return marked(); }, 2000)) << "the edit is seen at once, not at the next module click";
        }

        script.answers = {c.answer};
        script.record.questions.clear();
        QList<bool> replies;
        switch (c.road) {
        case Quit:
            window->applicationShouldTerminate([&](bool quit) { replies << quit; });
            EXPECT_EQ(replies, QList<bool>{true});
            break;
        case Close:
            closeAndWait();
            EXPECT_FALSE(window->oneProject()) << "closed";
            break;
        case NewProject:
            delegate.newProject();
            ASSERT_TRUE(delegate.newAppWindow());
            EXPECT_TRUE(delegate.newAppWindow()->isVisible());
            delegate.newAppWindow()->newProjectCancel();
            break;
        }
        EXPECT_EQ(script.record.questions, QStringList{QString("Edited%1").arg(&c - cases.data())});
        ASSERT_TRUE(settingsFile.open(QIODevice::ReadOnly));
        if (c.answer == SaveChanges::Save)
            EXPECT_EQ(savedTitle(place), "Headlines");
        else
            EXPECT_EQ(settingsFile.readAll(), before) << "Discard leaves the file as it was";
        settingsFile.close();
    }
}

TEST_F(MainWindowTest, QuittingWithUnsavedChangesAsks)
{
    savedProject("Trip");
    QList<bool> replies;
    window->applicationShouldTerminate([&](bool quit) { replies << quit; });
    manager()->moduleWithUUID("UUID-News")->setTitle("Changed");
    refresh();
    script.answers = {SaveChanges::Cancel, SaveChanges::Save};
    window->applicationShouldTerminate([&](bool quit) { replies << quit; });
    window->applicationShouldTerminate([&](bool quit) { replies << quit; });
    EXPECT_EQ(replies, (QList<bool>{true, false, true}));
    EXPECT_EQ(script.record.questions.size(), 2);
    EXPECT_FALSE(marked()) << "Save saved before quitting";
}

// A never-saved project whose first save fails on the way out, its place
// panel answering after the save was asked for: the question that offers
// Try Again shows, and no alert beside it.
TEST_F(MainWindowTest, AFirstSaveThatFailsOnTheWayOutShowsOneBoxAtATime)
{
    newProject();
    manager()->moduleWithUUID("UUID-News")->setTitle("Changed");
    refresh();
    // A file where the project's folder would go: the save cannot land.
    QFile inTheWay(dir.filePath("InTheWay"));
    ASSERT_TRUE(inTheWay.open(QIODevice::WriteOnly));
    inTheWay.close();
    script.savePlaces = {dir.filePath("InTheWay/Trip")};
    script.savePanelLater = true;
    script.answers = {SaveChanges::Save};
    script.buttonAnswers = {2}; // Cancel: the project stays
    script.record = {};
    QList<bool> replies;
    window->applicationShouldTerminate([&](bool quit) { replies << quit; });
    ASSERT_TRUE(waitUntil([&] { return !replies.isEmpty(); }, kLongWaitMs));
    EXPECT_EQ(replies, QList<bool>{false});
    EXPECT_EQ(script.record.twoButtonQuestions.size(), 1);
    EXPECT_TRUE(script.record.alerts.isEmpty()) << script.record.alerts.value(0).second.toStdString();
}

// Quit, close and New Project each ask once about unsaved changes, whatever
// the answer. A quit closes the window from inside its reply, as the
// application's quit does: that close must not ask again.
TEST_F(MainWindowTest, EachRoadAsksOnceWhateverTheAnswer)
{
    OrvAppDelegate delegate;
    delegate.setMainWindow(window.get());
    enum Road { Quit, Close, NewProject };
    struct Case {
        const char* what;
        Road road;
        bool neverSaved;
        SaveChanges answer;
        bool proceeds;
    };
    const QList<Case> cases = {
        {"quit, Save", Quit, false, SaveChanges::Save, true},
        {"quit, Discard", Quit, false, SaveChanges::Discard, true},
        {"quit, Cancel", Quit, false, SaveChanges::Cancel, false},
        {"never saved, quit, Save", Quit, true, SaveChanges::Save, true},
        {"never saved, quit, Discard", Quit, true, SaveChanges::Discard, true},
        {"close, Save", Close, false, SaveChanges::Save, true},
        {"close, Discard", Close, false, SaveChanges::Discard, true},
        {"close, Cancel", Close, false, SaveChanges::Cancel, false},
        {"new project, Save", NewProject, false, SaveChanges::Save, true},
        {"new project, Discard", NewProject, false, SaveChanges::Discard, true},
        {"new project, Cancel", NewProject, false, SaveChanges::Cancel, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int row = &c - cases.data();
        window->showWindow();
        script.savePlaces.clear();
        if (c.neverSaved) {
            newProject();
            script.savePlaces = {dir.filePath(QString("Once%1").arg(row))};
        } else {
            savedProject(QString("Once%1").arg(row));
        }
        manager()->moduleWithUUID("UUID-News")->setTitle("Changed");
        refresh();
        // A second question would be answered the same way, and counted.
        script.answers = {c.answer, c.answer};
        script.record.questions.clear();
        QList<bool> replies;
        switch (c.road) {
        case Quit:
            window->applicationShouldTerminate([&](bool quit) {
                replies << quit;
                if (quit)
                    window->window()->close();
            });
            EXPECT_EQ(replies, QList<bool>{c.proceeds});
            EXPECT_EQ(window->window()->isVisible(), !c.proceeds);
            break;
        case Close:
            closeAndWait(c.proceeds);
            EXPECT_EQ(window->window()->isVisible(), !c.proceeds);
            break;
        case NewProject:
            delegate.newProject();
            EXPECT_EQ(delegate.newAppWindow() && delegate.newAppWindow()->isVisible(), c.proceeds);
            if (delegate.newAppWindow())
                delegate.newAppWindow()->newProjectCancel();
            break;
        }
        ASSERT_TRUE(settle());
        EXPECT_EQ(script.record.questions.size(), 1);
    }
}

// The window comes back with the size and place it had when the last run
// ended; a place beyond the screens comes back on one.
TEST_F(MainWindowTest, TheWindowKeepsItsSizeAndPlaceBetweenStarts)
{
    const QRect screen = window->window()->screen()->availableGeometry();
    if (screen.width() < 1200 || screen.height() < 800)
        GTEST_SKIP() << "the screen (" << screen.width() << " x " << screen.height()
                     << ") cannot hold the window: needs an X server of 1200 x 800 or more; "
                        "ctest runs it under Xvfb, or run it with tools/on-virtual-display";
    struct Case {
        const char* what;
        QRect place;
        bool kept;
    };
    const QList<Case> cases = {
        {"on the screen", QRect(screen.topLeft() + QPoint(60, 50), QSize(1000, 640)), true},
        {"beyond the screen", QRect(screen.right() + 400, screen.top() + 50, 1000, 640), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window->keepWindowPlace();
        window->window()->setGeometry(c.place);
        ASSERT_TRUE(waitUntil([&] { return window->window()->geometry() == c.place; })) << "the window at its place";
        reopenKeepingPlace();
        if (c.kept) {
            EXPECT_TRUE(waitUntil([&] { return window->window()->geometry() == c.place; }))
                << "the window back at its place, not at " << window->window()->geometry().x() << ","
                << window->window()->geometry().y();
        } else {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window->window()));
            EXPECT_TRUE(screen.contains(window->window()->geometry().topLeft()));
            EXPECT_EQ(window->window()->size(), c.place.size());
        }
    }
    UserDefaults::standardUserDefaults().removeObjectForKey("MainWindowGeometry");
}

// A size kept on a larger screen comes back cut to this screen's free area,
// its frame included (never below the window's least size), and the whole
// window on it.
TEST_F(MainWindowTest, ASizeKeptOnALargerScreenComesBackWithinThisOne)
{
    const QRect screen = window->window()->screen()->availableGeometry();
    const QRect larger(screen.topLeft() + QPoint(40, 30), screen.size() + QSize(400, 300));
    window->keepWindowPlace();
    window->window()->setGeometry(larger);
    ASSERT_TRUE(waitUntil([&] { return window->window()->geometry() == larger; })) << "the window at its larger size";
    reopenKeepingPlace();
    const auto fits = [&] {
        const QWidget* shown = window->window();
        const QSize frame = shown->frameGeometry().size() - shown->size();
        return shown->size() == (screen.size() - frame).expandedTo(shown->minimumSize());
    };
    EXPECT_TRUE(waitUntil(fits))
        << "the window is " << window->window()->width() << " x " << window->window()->height() << ", the screen "
        << screen.width() << " x " << screen.height();
    EXPECT_EQ(window->window()->pos(), screen.topLeft());
    UserDefaults::standardUserDefaults().removeObjectForKey("MainWindowGeometry");
}

// On a 1280 x 800 screen whose window manager puts title bars on windows,
// every window is whole on the screen with its frame: the main window at its
// first start and with a size kept on a larger screen, the tutorial with its
// Close button, the chooser and the sheets over the window.
TEST_F(MainWindowTest, OnASmallScreenEveryWindowFitsWithItsFrame)
{
    QWidget* main = window->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
    if (!waitUntil([&] { return main->frameGeometry() != main->geometry(); }, 3000))
        GTEST_SKIP() << "no window manager frames the windows: ctest runs this as AppOnSmallScreen, under "
                        "tools/on-virtual-display --screen 1280x800 --window-manager";
    const QRect room = main->screen()->availableGeometry();
    const auto whole = [&](const QWidget* shown, const char* what) {
        const bool inside = waitUntil([&] { return shown->isVisible() && room.contains(shown->frameGeometry()); }, 3000);
        const QRect frame = shown->frameGeometry();
        EXPECT_TRUE(inside) << what << ": the frame at " << frame.x() << "," << frame.y() << " " << frame.width() << " x "
                            << frame.height() << ", the free area " << room.width() << " x " << room.height();
    };
    whole(main, "the main window at its first start");

    // A size kept on a larger screen: the whole free area for the window alone.
    window->keepWindowPlace();
    main->setGeometry(room);
    ASSERT_TRUE(waitUntil([&] { return main->size() == room.size(); })) << "the window as large as the screen";
    reopenKeepingPlace();
    whole(window->window(), "the main window, its place kept from a larger screen");
    UserDefaults::standardUserDefaults().removeObjectForKey("MainWindowGeometry");

    InlineHelpWindowController* tutorial = InlineHelpWindowController::sharedController();
    tutorial->displayTutorial();
    whole(tutorial, "the tutorial");
    const QRect close(tutorial->closeButton()->mapToGlobal(QPoint()), tutorial->closeButton()->size());
    EXPECT_TRUE(room.contains(close)) << "its Close button";
    tutorial->hide();

    NewWindowController chooser(window.get(), TemplatesManager::sharedManager());
    chooser.displayWindow();
    whole(&chooser, "the chooser");
    chooser.close();

    savedProject("Small");
    window->preview();
    ASSERT_TRUE(window->setupFlow());
    whole(window->setupFlow(), "the preview's sheet");
    window->setupFlow()->cancel();
}

TEST_F(MainWindowTest, AnUnreadableShopIsReportedAndNothingOfItIsLoaded)
{
    const QString place = savedProject("Shop");
    // One NUL inside a product name, as a CSV import could once write it.
    QFile store(place + ".bundle/Contents/Resources/Store.xml");
    ASSERT_TRUE(store.open(QIODevice::WriteOnly));
    store.write(QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>Records</key>"
                           "<dict><key>p1</key><dict><key>Name</key><string>Tea")
                + '\0' + "Pot</string></dict></dict></dict></plist>\n");
    store.close();

    script.record.alerts.clear();
    EXPECT_TRUE(window->openProjectAt(place));
    ASSERT_EQ(script.record.alerts.size(), 1);
    EXPECT_EQ(script.record.alerts[0].first, Localized("PROJECT_SHOP_UNREADABLE"));
    EXPECT_TRUE(script.record.alerts[0].second.contains("control characters"));
    // The reason reads inside the sentence, without a stop of its own.
    EXPECT_FALSE(script.record.alerts[0].second.contains(".)")) << script.record.alerts[0].second.toStdString();
    EXPECT_TRUE(LocalStore::sharedManager().allRecords().isEmpty());
}

// A binary shop file of 1 MB that refers to one long text a hundred thousand
// times once ended every launch with an allocation failure.
TEST_F(MainWindowTest, ALaunchIntoAProjectWithAnAmplifiedShopFileSaysWhyAndOpensTheProject)
{
    const QString place = savedProject("Shop");
    auto bigEndian = [](quint64 value, int width) {
        QByteArray bytes;
        for (int i = width - 1; i >= 0; --i)
            bytes += char((value >> (8 * i)) & 0xFF);
        return bytes;
    };
    const int length = 512 << 10;
    const int references = 128 << 10;
    QByteArray bytes = "bplist00";
    bytes += char(0xAF) + QByteArray(1, char(0x12)) + bigEndian(references, 4);
    for (int i = 0; i < references; ++i)
        bytes += bigEndian(1, 4);
    const quint64 text = quint64(bytes.size());
    bytes += char(0x5F) + QByteArray(1, char(0x12)) + bigEndian(length, 4) + QByteArray(length, 'x');
    const quint64 table = quint64(bytes.size());
    bytes += bigEndian(8, 8) + bigEndian(text, 8) + QByteArray(6, '\0') + char(8) + char(4);
    bytes += bigEndian(2, 8) + bigEndian(0, 8) + bigEndian(table, 8);
    QFile store(place + ".bundle/Contents/Resources/Store.xml");
    ASSERT_TRUE(store.open(QIODevice::WriteOnly));
    store.write(bytes);
    store.close();

    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    defaults.setObject(1, "DisplayTutorial240");
    defaults.setObject(place, "DefaultLastProjectOpenedPath");
    OrvAppDelegate delegate;
    delegate.setMainWindow(window.get());
    script.record.alerts.clear();
    delegate.applicationDidFinishLaunching();
    ASSERT_TRUE(waitUntil([&] { return !script.record.alerts.isEmpty(); }));
    EXPECT_EQ(script.record.alerts[0].first, Localized("PROJECT_SHOP_UNREADABLE"));
    EXPECT_TRUE(script.record.alerts[0].second.contains("refers to its values")) << script.record.alerts[0].second.toStdString();
    EXPECT_TRUE(window->hasOpenProject());
    EXPECT_TRUE(LocalStore::sharedManager().allRecords().isEmpty());
    defaults.removeObjectForKey("DefaultLastProjectOpenedPath");
    defaults.removeObjectForKey("DisplayTutorial240");
}

// Saves killed midway left their hidden temporaries in the bundle, named by
// the lists their program kept beside them: the next open and the next save
// take them away, and the lists with them.
TEST_F(MainWindowTest, StaleTemporariesOfKilledSavesGoAtTheNextOpenAndSave)
{
    const QString place = savedProject("Trip");
    const QString resources = place + ".bundle/Contents/Resources";
    QStringList lists;
    auto leave = [&](const QString& name) {
        QFile file(resources + "/" + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("half a save");
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        QFile list(QFileInfo(file).absolutePath() + "/.written.Kk0001.names");
        EXPECT_TRUE(list.open(QIODevice::Append));
        list.write(QFile::encodeName(QFileInfo(file).fileName()) + '\0');
        lists << list.fileName();
        return file.fileName();
    };
    const QString settings = leave(".Settings.aB3dE9");
    const QString database = leave(".Database.xml.Zz0912");
    const QString picture = leave("Images/.Logo.png.x1Y2z3");
    EXPECT_TRUE(openAndStart(place));
    for (const QString& path : {settings, database, picture})
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();

    const QString store = leave(".Store.xml.Qw12Er");
    manager()->moduleWithUUID("UUID-News")->setTitle("Changed");
    refresh();
    saveAndWait();
    EXPECT_FALSE(QFileInfo::exists(store));
    EXPECT_TRUE(QFileInfo::exists(resources + "/Settings"));
    for (const QString& list : std::as_const(lists))
        EXPECT_FALSE(QFileInfo::exists(list)) << list.toStdString();
}

TEST_F(MainWindowTest, CatalogsOfTheOldVersionAreReportedAndNeverOverwrittenByAnEmptyDatabase)
{
    const QString place = savedProject("Catalog");
    const QString file = place + ".bundle/Contents/Resources/Database.xml";
    const QVariantMap old{{"Version", qint64(100)}, {"Tables", QVariantList{QVariantMap{{"Name", "Wines"}}}}};
    ASSERT_TRUE(PropertyList::write(old, file));

    script.record.alerts.clear();
    EXPECT_TRUE(window->openProjectAt(place));
    ASSERT_EQ(script.record.alerts.size(), 1);
    EXPECT_EQ(script.record.alerts[0].first, Localized("PROJECT_CATALOGS_UNREADABLE"));
    EXPECT_EQ(LocalDBManager::sharedManager().numberOfTables(), 0);
    saveAndWait();
    EXPECT_EQ(PropertyList::read(file).value_or(QVariant()), QVariant(old));
}

namespace {
namespace notread {

// Records enough that reading either file takes twice what the child may
// map (the catalog took 128-192 MB, the shop 96-128 MB; the rest 16 MB).
constexpr int kRecords = 60000;

std::string digestOf(const QString& file)
{
    QFile in(file);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    return in.open(QIODevice::ReadOnly) && hash.addData(&in) ? hash.result().toHex().toStdString() : std::string();
}

// "Read … again" asked about the edits it would replace: "DATABASE" or "STORE".
QString replacesQuestion(const QString& file)
{
    return Localized(file + "_READ_AGAIN_REPLACES") + " | " + Localized(file + "_READ_AGAIN") + " | "
           + Localized("SAVE_CHANGES_CANCEL");
}

// Said on stderr, for the parent's log: the child can only answer a number.
int fails(int code, const QString& what)
{
    std::fprintf(stderr, "step %d: %s\n", code, qPrintable(what));
    return code;
}

} // namespace notread
} // namespace

// A catalog and a shop that could not be read for lack of memory are whole
// on disk: no catalog made with +, no background save, no shop edit and no
// File ▸ Save writes over them or sets them aside; each is refused with a
// reason that says how to get them read, and leaving the project asks about
// it. Opened again with memory to spare, they read, and edits save again.
// (The first edit once set a 71 MB catalog aside and wrote a near-empty one.)
TEST_F(MainWindowTest, FilesNotReadForLackOfMemoryAreNeverWrittenOverByAnEdit)
{
    const QString other = savedProject("Other");
    const QString place = savedProject("Large");
    const QString folder = place + ".bundle/Contents/Resources";
    LocalDBManager& database = LocalDBManager::sharedManager();
    LocalStore& shop = LocalStore::sharedManager();
    // Texts of their own: a reader may share equal ones, and take little memory for them.
    const auto filler = [](int i) { return QString::number(i).repeated(20); };
    ASSERT_FALSE(database.createTable("Shops", "Store"));
    CatalogItemList records;
    for (int i = 0; i < notread::kRecords; ++i)
        records.append(CatalogItem::fromDictionary({{DataManagerItemTitle, QString("Shop %1").arg(i)}, {"Notes", filler(i)}}));
    database.tableAtIndex(0)->addRecords(records);
    records.clear();
    ASSERT_FALSE(database.quickSave());
    for (int i = 0; i < notread::kRecords; ++i) {
        auto product = std::make_shared<StoreProduct>();
        product->setObjectId(QString("Product-%1").arg(i));
        product->setName(QString("Tea %1").arg(i));
        product->setDescriptionText(filler(i));
        shop.addRecord(product);
    }
    ASSERT_TRUE(LocalStoreSaving::quickSave());
    // What the large project holds is let go before the child is made.
    ASSERT_TRUE(openAndStart(other));

    const QString files[] = {folder + "/Database.xml", folder + "/Store.xml"};
    std::string before[2];
    for (int i = 0; i < 2; ++i) {
        before[i] = notread::digestOf(files[i]);
        ASSERT_FALSE(before[i].empty());
        ASSERT_GT(QFileInfo(files[i]).size(), 10 << 20);
    }
    // Said inside brackets, without its full stop.
    const QString outOfMemory = Localized("BackgroundWorkOutOfMemory").chopped(1);
    const QString catalogsRefused = Localized("DATABASE_FILE_NOT_SAVED").arg(Localized("DATABASE_FILE_NOT_READ_FOR_MEMORY"));
    const QString shopRefused = Localized("STORE_FILE_NOT_SAVED").arg(Localized("STORE_FILE_NOT_READ_FOR_MEMORY"));
    ASSERT_TRUE(catalogsRefused.contains("Close other programs, then choose Read the catalogs again"));

    // The child has none of this process's threads: nothing may be running here.
    database.waitForBackgroundSave();
    QThreadPool::globalInstance()->waitForDone();
    const std::string ended = runWithinAddressSpace(48 << 20, 60000, [&] {
        // Nothing is drawn: the painter hands its parts to threads the child may not start.
        window->window()->hide();
        script.record = {};
        if (!window->openProjectAt(place))
            return notread::fails(1, "the project did not open");
        // Each said with its read offered (answered OK).
        const QStringList& asked = script.record.twoButtonQuestions;
        const QStringList& infos = script.record.twoButtonInfos;
        if (!script.record.alerts.isEmpty()
            || asked != QStringList{Localized("PROJECT_CATALOGS_UNREADABLE") + " | " + Localized("DATABASE_READ_AGAIN") + " | " + Localized("OK"),
                                    Localized("PROJECT_SHOP_UNREADABLE") + " | " + Localized("STORE_READ_AGAIN") + " | " + Localized("OK")}
            || !infos.value(0).contains(outOfMemory) || !infos.value(1).contains(outOfMemory))
            return notread::fails(2, asked.join("\n") + ": " + infos.join("\n"));
        UnsavedFiles& unsaved = window->oneProject()->unsavedFiles();

        // A catalog made with +.
        const std::optional<Error> made = database.createTable("Wines", "Store");
        if (!made || made->description != catalogsRefused)
            return notread::fails(3, made ? made->description : "saved");
        // An edit saved in the background: the run of refusals goes on.
        database.saveInBackground();
        const std::optional<Error> background = database.waitForBackgroundSave();
        if (!background || background->description != catalogsRefused || !unsaved.unsaved("Database.xml"))
            return notread::fails(4, background ? background->description : "saved");
        // A shop edit: said at once, with the read as the way on (answered OK).
        script.record = {};
        shop.addCategory("Teas");
        if (LocalStoreSaving::quickSave() || !script.record.alerts.isEmpty()
            || script.record.twoButtonQuestions
                   != QStringList{Localized("STORE_LOCAL_NOT_SAVED") + " | " + Localized("STORE_READ_AGAIN") + " | " + Localized("OK")}
            || script.record.twoButtonInfos.value(0) != shopRefused || !unsaved.unsaved("Store.xml"))
            return notread::fails(5, script.record.twoButtonQuestions.join("\n") + ": " + script.record.twoButtonInfos.join("\n"));
        // File ▸ Save names both and lands the rest: a settings edit is on
        // disk, and only the two files are not. (Both once failed the whole
        // batch, the settings with them.)
        manager()->moduleWithUUID("UUID-News")->setTitle("Harbour news");
        window->checkInProjectNeedToBeSaved();
        script.record = {};
        script.buttonAnswers = {2};
        saveAndWait();
        const QString saveSaid = script.record.twoButtonQuestions.join("\n") + ": " + script.record.twoButtonInfos.join("\n");
        if (script.record.twoButtonQuestions
                != QStringList{Localized("PROJECT_PART_NOT_SAVED") + " | " + Localized("DATABASE_READ_AGAIN") + " | "
                               + Localized("STORE_READ_AGAIN") + " | " + Localized("OK")}
            || !saveSaid.contains(catalogsRefused) || !saveSaid.contains(shopRefused) || !script.record.alerts.isEmpty())
            return notread::fails(6, saveSaid);
        QFile settings(folder + "/Settings");
        if (!settings.open(QIODevice::ReadOnly) || !settings.readAll().contains("Harbour news") || unsaved.unsaved("Settings")
            || !unsaved.unsaved("Database.xml") || !unsaved.unsaved("Store.xml"))
            return notread::fails(7, "the settings did not land alone");
        // Quit asks about the latest reason and offers to read each file
        // again (and is cancelled).
        script.record = {};
        script.buttonAnswers = {3};
        bool quits = true;
        window->applicationShouldTerminate([&](bool terminate) { quits = terminate; });
        if (quits || script.record.twoButtonInfos.size() != 1 || !script.record.twoButtonInfos[0].contains(shopRefused)
            || !script.record.twoButtonQuestions[0].contains(" | " + Localized("STORE_READ_AGAIN") + " | "))
            return notread::fails(8, script.record.twoButtonQuestions.join("\n") + ": " + script.record.twoButtonInfos.join("\n"));
        return 0;
    });
    EXPECT_EQ(ended, "exit 0");
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(notread::digestOf(files[i]), before[i]) << files[i].toStdString();
    EXPECT_EQ(QDir(folder).entryList({"*.unreadable*"}, QDir::Files | QDir::Hidden).join(", ").toStdString(), "");

    // With memory to spare the files read, and the next edits land.
    script.record = {};
    ASSERT_TRUE(openAndStart(place));
    EXPECT_TRUE(script.record.alerts.isEmpty());
    ASSERT_EQ(database.numberOfTables(), 1);
    EXPECT_EQ(database.tableAtIndex(0)->numberOfRecords(), notread::kRecords);
    EXPECT_EQ(shop.numberOfRecords(), notread::kRecords);
    EXPECT_FALSE(database.createTable("Wines", "Store"));
    shop.addCategory("Teas");
    EXPECT_TRUE(LocalStoreSaving::quickSave());
    EXPECT_EQ(database.numberOfTables(), 2);
    ASSERT_TRUE(openAndStart(other));
    ASSERT_TRUE(openAndStart(place));
    EXPECT_EQ(database.numberOfTables(), 2);
    EXPECT_EQ(shop.allCategories().size(), 1);

    // Files that are truly damaged are set aside by the first edit, as before.
    ASSERT_TRUE(openAndStart(other));
    const QByteArray damaged = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>Tables";
    for (const QString& file : files)
        writeFile(file, damaged);
    script.record = {};
    ASSERT_TRUE(openAndStart(place));
    EXPECT_EQ(script.record.alerts.size(), 2);
    EXPECT_FALSE(database.createTable("Wines", "Store"));
    shop.addCategory("Teas");
    EXPECT_TRUE(LocalStoreSaving::quickSave());
    for (const QString& file : files) {
        QFile aside(file + ".unreadable");
        EXPECT_TRUE(aside.open(QIODevice::ReadOnly) && aside.readAll() == damaged) << file.toStdString();
        EXPECT_TRUE(QFileInfo(file).size() > 0 && QFileInfo(file).size() < 10000) << file.toStdString();
    }
    // Each is said once, with where it now is.
    QStringList setAside;
    for (const auto& [message, info] : script.record.alerts)
        if (message == Localized("PROJECT_FILE_SET_ASIDE"))
            setAside << info;
    EXPECT_EQ(setAside.join("\n").toStdString(),
              (Localized("DATABASE_FILE_SET_ASIDE").arg(files[0] + ".unreadable") + "\n"
               + Localized("STORE_FILE_SET_ASIDE").arg(files[1] + ".unreadable"))
                  .toStdString());
}

// A catalog file that no worker could start to read is said so, not as a
// lack of memory, and refuses its saves. Once a worker can start again, the
// save's alert reads it again in place: the file's catalogs are back, nothing
// waits to be saved, and the next edit lands.
TEST_F(MainWindowTest, ACatalogFileNotReadIsReadAgainFromTheSavesAlert)
{
    const QString other = savedProject("Other");
    const QString place = savedProject("Kept");
    const QString file = place + ".bundle/Contents/Resources/Database.xml";
    LocalDBManager& database = LocalDBManager::sharedManager();
    ASSERT_FALSE(database.createTable("Shops", "Store"));
    LocalStore& shop = LocalStore::sharedManager();
    shop.addCategory("Teas");
    ASSERT_TRUE(LocalStoreSaving::quickSave());
    ASSERT_TRUE(openAndStart(other));
    // Taking every thread leaves no room for a worker either: the open may
    // say either why, and the save's alert repeats what it said.
    const QStringList refusals = {
        Localized("DATABASE_FILE_NOT_SAVED").arg(Localized("DATABASE_FILE_NOT_READ_NO_WORKER")),
        Localized("DATABASE_FILE_NOT_SAVED").arg(Localized("DATABASE_FILE_NOT_READ_FOR_MEMORY"))};

    database.waitForBackgroundSave();
    QThreadPool::globalInstance()->waitForDone();
    // Room for the read once the threads are let go.
    const std::string ended = runWithinAddressSpace(qint64(1) << 30, 60000, [&] {
        window->window()->hide();
        std::optional<ThreadsTaken> taken;
        taken.emplace();
        if (!taken->refused())
            return notread::fails(1, "threads were not taken");
        script.record = {};
        if (!window->openProjectAt(place))
            return notread::fails(2, "the project did not open");
        const std::optional<Error> made = database.createTable("Wines", "Store");
        if (!made || !refusals.contains(made->description))
            return notread::fails(3, made ? made->description : "saved");
        const QString refused = made->description;
        // With workers again, File ▸ Save refuses the file and offers to
        // read it, which first asks about the catalog made meanwhile.
        taken.reset();
        script.record = {};
        script.buttonAnswers = {0, 0};
        window->save();
        if (script.record.twoButtonQuestions.size() != 2 || !script.record.twoButtonInfos[0].contains(refused)
            || script.record.twoButtonQuestions[1] != notread::replacesQuestion("DATABASE"))
            return notread::fails(4, script.record.twoButtonQuestions.join("\n"));
        UnsavedFiles& unsaved = window->oneProject()->unsavedFiles();
        if (database.numberOfTables() != 1 || database.tableAtIndex(0)->name() != "Shops" || unsaved.unsaved("Database.xml"))
            return notread::fails(5, QString("%1 tables").arg(database.numberOfTables()));
        if (database.createTable("Wines", "Store")
            || PropertyList::read(file).value_or(QVariant()).toMap().value("Tables").toList().size() != 2)
            return notread::fails(6, "the edit after the read did not land");
        // The shop, refused the same way, is read again from its edit's question.
        script.record = {};
        script.buttonAnswers = {0, 0};
        shop.addCategory("Coffees");
        if (LocalStoreSaving::quickSave() || script.record.twoButtonQuestions.size() != 2
            || !script.record.twoButtonQuestions[0].contains(" | " + Localized("STORE_READ_AGAIN") + " | ")
            || script.record.twoButtonQuestions[1] != notread::replacesQuestion("STORE"))
            return notread::fails(7, script.record.twoButtonQuestions.join("\n"));
        if (shop.notRead() || shop.allCategories().size() != 1 || unsaved.unsaved("Store.xml"))
            return notread::fails(8, QString("%1 categories").arg(shop.allCategories().size()));
        shop.addCategory("Coffees");
        if (!LocalStoreSaving::quickSave())
            return notread::fails(9, "the shop edit after the read did not land");
        return 0;
    });
    EXPECT_EQ(ended, "exit 0");
}

namespace {
namespace notread {

// What an alert's text says after the reason in its brackets.
QString afterTheReason(const QString& key)
{
    return Localized(key).section(QStringLiteral("%2)"), 1);
}

QStringList categoryNames()
{
    QStringList names;
    for (const StoreCategoryPtr& category : LocalStore::sharedManager().allCategories())
        names << category->name().value_or(QString());
    names.sort();
    return names;
}

QStringList filesBelow(const QString& folder)
{
    QStringList files;
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
        files << it.next();
    files.sort();
    return files;
}

// The open project's catalog "Shops" with one record, "Oak", whose picture,
// made at source, the project now holds.
bool addPicturedCatalog(const QString& source)
{
    LocalDBManager& database = LocalDBManager::sharedManager();
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::darkRed);
    if (database.createTable("Shops", "Store") || !image.save(source))
        return false;
    const LocalDBTablePtr table = database.tableAtIndex(0);
    table->addRecord(CatalogItem::fromDictionary({{DataManagerItemTitle, "Oak"},
                                                  {DataManagerItemImage, CatalogPictures::takePicture(table.get(), source)}}),
                     table->addCategory("Chairs"));
    return true;
}

// Runs body in a child process of little address space, once nothing runs here.
// room: what the child may map beyond this process: enough for the reads,
// saves and threads of the body once the threads taken are let go (the
// files are not read for want of a thread, not of room).
std::string inChild(const std::function<int()>& body, qint64 room = qint64(1) << 30)
{
    LocalDBManager::sharedManager().waitForBackgroundSave();
    QThreadPool::globalInstance()->waitForDone();
    return runWithinAddressSpace(room, 60000, body);
}

// In the child: the project opened while no thread can start, so that its
// files are not read. 0 once done.
// Every thread the child may have, once the jobs that ended have let theirs go.
void takeThreads(std::optional<ThreadsTaken>& taken)
{
    waitUntil([] { return BackgroundWork::runningJobs() == 0; }, 30000);
    taken.emplace();
}

int openNotRead(MainWindowController& window, const QString& place, std::optional<ThreadsTaken>& taken)
{
    window.window()->hide();
    takeThreads(taken);
    if (!taken->refused())
        return fails(1, "threads were not taken");
    if (!window.openProjectAt(place))
        return fails(2, "the project did not open");
    return 0;
}

// Runs body in a child as inChild does, once the project at place is opened
// there with its files not read and threads can start again.
std::string withFilesNotRead(MainWindowController& window, const QString& place, const std::function<int()>& body)
{
    return inChild([&] {
        std::optional<ThreadsTaken> taken;
        if (const int failed = openNotRead(window, place, taken))
            return failed;
        taken.reset();
        return body();
    });
}

} // namespace notread
} // namespace

// File ▸ Save with the catalogs not read lands the rest and sweeps no
// catalog picture: the file not read still names them. (A catalog made
// meanwhile once let the save remove every picture only the file named.)
TEST_F(MainWindowTest, FileSaveWithTheCatalogsNotReadKeepsEveryCatalogPicture)
{
    const QString other = savedProject("Other");
    const QString place = savedProject("Pictured");
    LocalDBManager& database = LocalDBManager::sharedManager();
    const QString picture = dir.filePath("oak.png");
    ASSERT_TRUE(notread::addPicturedCatalog(picture));
    ASSERT_TRUE(saveAndWait());
    const QString pictures = place + ".bundle/Contents/Resources/Images/Catalogs";
    const QStringList before = notread::filesBelow(pictures);
    ASSERT_FALSE(before.isEmpty());
    ASSERT_TRUE(openAndStart(other));

    const std::string ended = notread::withFilesNotRead(*window, place, [&] {
        if (!database.notRead() || !database.createTable("Wines", "Store"))
            return notread::fails(3, "the catalogs were read");
        script.record = {};
        script.buttonAnswers = {1};
        window->save();
        if (script.record.twoButtonQuestions.value(0).split(" | ").value(0) != Localized("PROJECT_PART_NOT_SAVED"))
            return notread::fails(4, script.record.twoButtonQuestions.join("\n"));
        return 0;
    });
    EXPECT_EQ(ended, "exit 0");
    EXPECT_EQ(notread::filesBelow(pictures), before);
}

// "Read the shop again" replaces what was typed since the file was not read
// only once the user says so, and a read refused again leaves it as it was.
// An answer about a project no longer open reads nothing.
TEST_F(MainWindowTest, ReadAgainAsksBeforeReplacingEditsAndARefusedReadKeepsThem)
{
    const QString other = savedProject("Other");
    LocalStore& shop = LocalStore::sharedManager();
    const QString place = savedProject("Kept");
    shop.addCategory("Teas");
    ASSERT_TRUE(LocalStoreSaving::quickSave());
    ASSERT_TRUE(openAndStart(other));

    const std::string ended = notread::inChild([&] {
        std::optional<ThreadsTaken> taken;
        if (const int failed = notread::openNotRead(*window, place, taken))
            return failed;
        if (!shop.notRead())
            return notread::fails(2, "the shop was read");
        UnsavedFiles& unsaved = window->oneProject()->unsavedFiles();
        const auto said = [&] {
            return script.record.twoButtonQuestions.join("\n") + " / " + QString::number(script.record.alerts.size()) + " alerts / "
                   + notread::categoryNames().join(", ");
        };
        // Read anyway, and refused again: the edit stays, still to save.
        script.record = {};
        script.buttonAnswers = {0, 0};
        shop.addCategory("Coffees");
        if (LocalStoreSaving::quickSave() || script.record.twoButtonQuestions.size() != 2
            || script.record.twoButtonQuestions[1] != notread::replacesQuestion("STORE") || script.record.alerts.size() != 1
            || script.record.alerts[0].first != Localized("PROJECT_SHOP_UNREADABLE")
            || !script.record.alerts[0].second.endsWith(notread::afterTheReason("STORE_FILE_UNREADABLE_AGAIN")))
            return notread::fails(3, said() + ": " + script.record.alerts.value(0).second);
        if (!shop.notRead() || notread::categoryNames() != QStringList{"Coffees"} || !unsaved.unsaved("Store.xml"))
            return notread::fails(4, said());
        // With workers again, File ▸ Save offers the read; Cancel keeps the edit too.
        taken.reset();
        script.record = {};
        script.buttonAnswers = {0, 1};
        window->save();
        if (script.record.twoButtonQuestions.size() != 2 || script.record.twoButtonQuestions[1] != notread::replacesQuestion("STORE")
            || !shop.notRead() || notread::categoryNames() != QStringList{"Coffees"})
            return notread::fails(5, said());
        // Read: the file's shop.
        script.record = {};
        script.buttonAnswers = {0, 0};
        window->save();
        if (shop.notRead() || notread::categoryNames() != QStringList{"Teas"} || unsaved.unsaved("Store.xml"))
            return notread::fails(6, said());

        // Not read again: an answer about a project no longer open reads nothing.
        notread::takeThreads(taken);
        if (!window->openProjectAt(place) || !shop.notRead())
            return notread::fails(7, "the shop was read");
        taken.reset();
        OneProject closed;
        bool heard = false;
        LocalDataFile::localStore().readAgainFor(&closed, [&](bool read, const std::optional<Error>& error) {
            heard = !read && !error;
        });
        if (!heard || !shop.notRead())
            return notread::fails(8, "read for a project not open");
        return 0;
    });
    EXPECT_EQ(ended, "exit 0");
}

// Preview with the catalogs not read says the project was saved but for
// them, and why, and offers to read them, not a Try Again that the file
// refuses again; once read, the preview goes on.
TEST_F(MainWindowTest, PreviewWithTheCatalogsNotReadOffersToReadThem)
{
    const QString other = savedProject("Other");
    const QString place = savedProject("Sent");
    LocalDBManager& database = LocalDBManager::sharedManager();
    ASSERT_FALSE(database.createTable("Shops", "Store"));
    ASSERT_TRUE(openAndStart(other));
    // Taking every thread leaves no room for a worker either: the open may
    // say either why, and Preview repeats what it said.
    const QString refusals[] = {Localized("DATABASE_FILE_NOT_SAVED").arg(Localized("DATABASE_FILE_NOT_READ_NO_WORKER")),
                                Localized("DATABASE_FILE_NOT_SAVED").arg(Localized("DATABASE_FILE_NOT_READ_FOR_MEMORY"))};

    const std::string ended = notread::withFilesNotRead(*window, place, [&] {
        database.createTable("Wines", "Store");
        const QString offered = Localized("PROJECT_PART_NOT_SAVED") + " | " + Localized("DATABASE_READ_AGAIN") + " | " + Localized("OK");
        DisplayToolbarController* toolbar = window->appDesignController()->displayToolbarController();
        script.record = {};
        script.buttonAnswers = {1};
        toolbar->preview();
        if (script.record.twoButtonQuestions != QStringList{offered}
            || !(script.record.twoButtonInfos[0].contains(refusals[0]) || script.record.twoButtonInfos[0].contains(refusals[1]))
            || window->setupFlow())
            return notread::fails(3, script.record.twoButtonQuestions.join("\n") + ": " + script.record.twoButtonInfos.join("\n"));
        script.record = {};
        script.buttonAnswers = {0, 0};
        toolbar->preview();
        if (script.record.twoButtonQuestions.size() != 2 || database.notRead() || !window->setupFlow())
            return notread::fails(4, script.record.twoButtonQuestions.join("\n"));
        window->setupFlow()->cancel();
        return 0;
    });
    EXPECT_EQ(ended, "exit 0");
}

// A shop and catalogs whose files cannot be opened (their permissions, say)
// may be whole: the project opens without them, says so, and no edit, no
// File ▸ Save and no picture sweep writes over them, moves them or removes
// a picture they name. File ▸ Save offers each read it names; the one
// chosen, once its file can be opened, is read, and the other's is offered
// still. (Both once went aside at the first edit, and the save offered only
// the catalogs' read.)
TEST_F(MainWindowTest, FilesThatCannotBeOpenedAreKeptUntilReadAndEachReadIsOffered)
{
    const QString other = savedProject("Other");
    const QString place = savedProject("Kept");
    const QString folder = place + ".bundle/Contents/Resources";
    LocalDBManager& database = LocalDBManager::sharedManager();
    LocalStore& shop = LocalStore::sharedManager();
    const QString picture = dir.filePath("oak.png");
    ASSERT_TRUE(notread::addPicturedCatalog(picture));
    const StoreCategoryPtr teas = shop.addCategory("Teas");
    const std::optional<QString> shopPicture = StorePictures::copyPicture(picture);
    ASSERT_TRUE(shopPicture);
    teas->setImageName(shopPicture);
    ASSERT_TRUE(LocalStoreSaving::quickSave());
    ASSERT_TRUE(saveAndWait());
    const QStringList pictures = notread::filesBelow(folder + "/Images");
    ASSERT_EQ(pictures.size(), 2);
    ASSERT_TRUE(openAndStart(other));

    UnopenableFile catalogsFile(folder + "/Database.xml");
    UnopenableFile shopFile(folder + "/Store.xml");
    script.record = {};
    ASSERT_TRUE(openAndStart(place));
    // Each said with its read offered (answered OK).
    EXPECT_TRUE(script.record.alerts.isEmpty());
    const QStringList& asked = script.record.twoButtonQuestions;
    const QStringList& infos = script.record.twoButtonInfos;
    ASSERT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked[0].startsWith(Localized("PROJECT_CATALOGS_UNREADABLE") + " | ")) << asked[0].toStdString();
    EXPECT_TRUE(asked[1].startsWith(Localized("PROJECT_SHOP_UNREADABLE") + " | ")) << asked[1].toStdString();
    EXPECT_TRUE(infos[0].endsWith(Localized("DATABASE_FILE_NOT_OPENED").section("%1", 1))) << infos[0].toStdString();
    EXPECT_TRUE(infos[1].endsWith(Localized("STORE_FILE_NOT_OPENED").section("%1", 1))) << infos[1].toStdString();
    ASSERT_TRUE(database.notRead() && shop.notRead());

    // A catalog made with +, a category made in the shop's editor (its read
    // offered, answered OK), a picture sweep after a deletion, and File ▸ Save.
    EXPECT_TRUE(database.createTable("Wines", "Store"));
    script.buttonAnswers = {1};
    shop.addCategory("Coffees");
    EXPECT_FALSE(LocalStoreSaving::quickSave());
    StorePictures::removeUnused(shopPicture);
    script.record = {};
    script.buttonAnswers = {2};
    EXPECT_FALSE(saveAndWait());
    const QString bothOffered = QStringList{Localized("PROJECT_PART_NOT_SAVED"), Localized("DATABASE_READ_AGAIN"),
                                            Localized("STORE_READ_AGAIN"), Localized("OK")}
                                    .join(" | ");
    EXPECT_EQ(script.record.twoButtonQuestions.join("\n").toStdString(), bothOffered.toStdString());
    EXPECT_TRUE(catalogsFile.untouched());
    EXPECT_TRUE(shopFile.untouched());
    EXPECT_EQ(QDir(folder).entryList({"*.unreadable*"}, QDir::AllEntries | QDir::Hidden), QStringList());
    EXPECT_EQ(notread::filesBelow(folder + "/Images"), pictures);

    // The shop's file readable again: its read, chosen (over the edit it
    // replaces), reads it, and the catalogs' read is offered still.
    shopFile.mend();
    script.record = {};
    script.buttonAnswers = {1, 0, 1};
    saveAndWait();
    EXPECT_EQ(script.record.twoButtonQuestions.join("\n").toStdString(),
              QStringList({bothOffered, notread::replacesQuestion("STORE"),
                           QStringList{Localized("PROJECT_PART_NOT_SAVED"), Localized("DATABASE_READ_AGAIN"), Localized("OK")}.join(" | ")})
                  .join("\n")
                  .toStdString());
    EXPECT_FALSE(shop.notRead());
    EXPECT_EQ(notread::categoryNames().join(", ").toStdString(), "Teas");
    EXPECT_TRUE(database.notRead());
    EXPECT_TRUE(catalogsFile.untouched());
    EXPECT_EQ(notread::filesBelow(folder + "/Images"), pictures);
}

// A shop read in part at the open (over a megabyte, copied over in place
// while it is read: no signal) and catalogs whose file cannot be opened are
// not read, and nothing is moved aside. Each read is offered at once: by
// the open's alert, by the Store and Catalog menus while the file is not
// read, and by each question of File ▸ Open and Quit (which once offered
// only the catalogs' read, though naming both).
TEST_F(MainWindowTest, FilesNotReadAreOfferedEachReadAtOnceAndAtEveryWayOut)
{
    const QString other = savedProject("Other");
    const QString place = savedProject("Kept");
    const QString folder = place + ".bundle/Contents/Resources";
    LocalDBManager& database = LocalDBManager::sharedManager();
    LocalStore& shop = LocalStore::sharedManager();
    ASSERT_FALSE(database.createTable("Wines", "Store"));
    shop.addCategory("Teas");
    ASSERT_TRUE(LocalStoreSaving::quickSave());
    ASSERT_TRUE(saveAndWait());
    ASSERT_TRUE(openAndStart(other));
    // A key no reader takes makes the shop's file large.
    QVariantMap shopFile = PropertyList::read(folder + "/Store.xml").value_or(QVariant()).toMap();
    shopFile.insert("Padding", QString(2 << 20, QChar('p')));
    ASSERT_TRUE(PropertyList::write(shopFile, folder + "/Store.xml"));

    OrvAppDelegate delegate;
    delegate.setMainWindow(window.get());
    delegate.buildMainMenu(window->menuBar());
    // A menu item as the menu shows it: whether it is enabled, once the menu opens.
    QAction none;
    none.setEnabled(false);
    const auto menuItem = [&](const char* key) -> QAction* {
        for (QAction* menu : window->menuBar()->actions())
            for (QAction* item : menu->menu() ? menu->menu()->actions() : QList<QAction*>())
                if (item->text() == Localized(key)) {
                    Q_EMIT menu->menu()->aboutToShow();
                    return item;
                }
        ADD_FAILURE() << key << " is in no menu";
        return &none;
    };
    const QString readCatalogs = Localized("DATABASE_READ_AGAIN");
    const QString readShop = Localized("STORE_READ_AGAIN");

    UnopenableFile catalogsFile(folder + "/Database.xml");
    CutRead copiedOver(folder + "/Store.xml", QFileInfo(folder + "/Store.xml").size() / 2, CutRead::Rewritten);
    script.record = {};
    ASSERT_TRUE(openAndStart(place));
    EXPECT_EQ(copiedOver.faults(), 1);
    EXPECT_EQ(script.record.alerts, (QList<QPair<QString, QString>>{}));
    EXPECT_EQ(script.record.twoButtonQuestions.join("\n").toStdString(),
              QStringList({Localized("PROJECT_CATALOGS_UNREADABLE") + " | " + readCatalogs + " | " + Localized("OK"),
                           Localized("PROJECT_SHOP_UNREADABLE") + " | " + readShop + " | " + Localized("OK")})
                  .join("\n")
                  .toStdString());
    EXPECT_TRUE(script.record.twoButtonInfos.value(1).contains("\"Store.xml\"")) << script.record.twoButtonInfos.value(1).toStdString();
    ASSERT_TRUE(database.notRead() && shop.notRead());
    EXPECT_TRUE(menuItem("DATABASE_READ_AGAIN")->isEnabled());
    EXPECT_TRUE(menuItem("STORE_READ_AGAIN")->isEnabled());

    // An edit of each, refused (the shop's read offered, answered OK).
    EXPECT_TRUE(database.createTable("Herbs", "Store"));
    shop.addCategory("Coffees");
    script.buttonAnswers = {1};
    EXPECT_FALSE(LocalStoreSaving::quickSave());

    // File ▸ Open, cancelled: both reads offered.
    script.record = {};
    script.buttonAnswers = {3};
    window->load();
    ASSERT_EQ(script.record.twoButtonQuestions.size(), 1);
    EXPECT_TRUE(script.record.twoButtonQuestions[0].startsWith(Localized("NOT_SAVED_AT_QUIT") + " | " + readCatalogs + " | " + readShop + " | "))
        << script.record.twoButtonQuestions[0].toStdString();
    EXPECT_EQ(script.record.openPanels, 0);

    // Quit: the shop's read chosen (over the edit it replaces) reads it; the
    // question comes again with the catalogs' read, and is cancelled.
    script.record = {};
    script.buttonAnswers = {1, 0, 2};
    bool quits = true;
    window->applicationShouldTerminate([&](bool terminate) { quits = terminate; });
    EXPECT_FALSE(quits);
    const QString quitAnyway = Localized("NOT_SAVED_QUIT_ANYWAY");
    EXPECT_EQ(script.record.twoButtonQuestions.join("\n").toStdString(),
              QStringList({QStringList{Localized("NOT_SAVED_AT_QUIT"), readCatalogs, readShop, quitAnyway}.join(" | "),
                           notread::replacesQuestion("STORE"),
                           QStringList{Localized("NOT_SAVED_AT_QUIT"), readCatalogs, quitAnyway}.join(" | ")})
                  .join("\n")
                  .toStdString());
    EXPECT_FALSE(shop.notRead());
    EXPECT_EQ(notread::categoryNames(), QStringList{"Teas"});
    EXPECT_FALSE(menuItem("STORE_READ_AGAIN")->isEnabled());

    // The catalogs' file readable again: the Catalog menu reads it, over the
    // catalog made meanwhile.
    catalogsFile.mend();
    script.record = {};
    script.buttonAnswers = {0};
    menuItem("DATABASE_READ_AGAIN")->trigger();
    EXPECT_EQ(script.record.twoButtonQuestions, QStringList{notread::replacesQuestion("DATABASE")});
    EXPECT_FALSE(database.notRead());
    EXPECT_TRUE(database.tableWithName("Wines") && !database.tableWithName("Herbs"));
    EXPECT_FALSE(menuItem("DATABASE_READ_AGAIN")->isEnabled());
    EXPECT_EQ(QDir(folder).entryList({"*.unreadable*"}, QDir::AllEntries | QDir::Hidden), QStringList());
}

namespace {
namespace notread {

// The entries of the modules in the project's Settings on disk, by UUID.
QMap<QString, QVariantMap> modulesOnDisk(const QString& folder)
{
    QMap<QString, QVariantMap> modules;
    const QVariant root = PropertyList::plain(PropertyList::read(folder + "/Settings").value_or(QVariant()));
    for (const QVariant& entry : root.toMap().value("modules").toList())
        modules.insert(entry.toMap().value("UUID").toString(), entry.toMap());
    return modules;
}

QStringList catalogsOnDisk(const QString& folder)
{
    QStringList names;
    const QVariant root = PropertyList::plain(PropertyList::read(folder + "/Database.xml").value_or(QVariant()));
    for (const QVariant& table : root.toMap().value("Tables").toList())
        names << table.toMap().value("Name").toString();
    return names;
}

} // namespace notread
} // namespace

// "Read the shop again" gives the Store tab the file's products: a price
// typed in the product form afterwards is the file's product's, and File ▸
// Save writes it. (The tab once kept the product made before the read: the
// price went into an object the shop no longer held and was lost.)
TEST_F(MainWindowTest, APriceTypedAfterReadingTheShopAgainIsSaved)
{
    const QString other = savedProject("Other");
    const QString place = savedProject("Kept");
    LocalStore& shop = LocalStore::sharedManager();
    auto candle = std::make_shared<StoreProduct>();
    candle->setObjectId("Record-candle");
    candle->setName("Candle");
    shop.addRecord(candle);
    ASSERT_TRUE(LocalStoreSaving::quickSave());
    ASSERT_TRUE(openAndStart(other));
    const QString file = place + ".bundle/Contents/Resources/Store.xml";

    const std::string ended = notread::withFilesNotRead(*window, place, [&] {
        // The Store tab on the shop's products, one made while the file is not read.
        StoreEditorController* tab = StoreEditorController::sharedController();
        tab->switchToLocalStore(true);
        tab->oTypeSegmentedControl()->setCurrentIndex(1);
        script.buttonAnswers = {1};
        tab->iconNewRecord();
        StoreProductController* form = StoreProductController::sharedController();
        if (!shop.notRead() || !form->product() || form->product()->name() != "New product")
            return notread::fails(3, "no product made while the shop is not read");
        // File ▸ Save offers the read, which replaces the product made.
        script.record = {};
        script.buttonAnswers = {0, 0};
        window->save();
        if (shop.notRead() || shop.numberOfRecords() != 1)
            return notread::fails(4, script.record.twoButtonQuestions.join("\n"));
        if (!form->product() || form->product() != shop.recordWithUUID("Record-candle"))
            return notread::fails(5, "the form shows " + (form->product() ? form->product()->name().value_or("?") : "nothing"));
        QTest::keyClicks(form->oPrice(), "4.50");
        QTest::keyClick(form->oPrice(), Qt::Key_Return);
        if (!saveAndWait())
            return notread::fails(6, "File ▸ Save failed");
        const QVariantMap records = PropertyList::plain(PropertyList::read(file).value_or(QVariant())).toMap().value("Records").toMap();
        const QVariantMap saved = records.value("Record-candle").toMap();
        if (records.size() != 1 || saved.value("DataManagerItemSize1Price").toLongLong() != 450)
            return notread::fails(7, QString("%1 products, the price %2").arg(records.size()).arg(saved.value("DataManagerItemSize1Price").toString()));
        return 0;
    });
    EXPECT_EQ(ended, "exit 0");
}

// After "Read the catalogs again" every catalog module names a catalog of
// the file: one set meanwhile to a catalog made in memory only goes back to
// the choice on disk, the others keep theirs, and File ▸ Save writes that.
TEST_F(MainWindowTest, AfterReadingTheCatalogsAgainEveryCatalogModuleNamesOneOnDisk)
{
    const QString other = savedProject("Other");
    const QString place = savedProject("Kept");
    const QString folder = place + ".bundle/Contents/Resources";
    LocalDBManager& database = LocalDBManager::sharedManager();
    ASSERT_FALSE(database.createTable("Shops", "Store"));
    ASSERT_FALSE(database.createTable("Wines", "Store"));
    const struct {
        const char* uuid;
        const char* catalog;
    } modules[] = {{"UUID-Catalog-shops", "Shops"}, {"UUID-Catalog-wines", "Wines"}};
    for (const auto& m : modules) {
        QVariantMap settings = module("ModuleCatalog", m.uuid, m.catalog);
        settings.insert("TableName", m.catalog);
        manager()->addModule(settings);
    }
    ASSERT_TRUE(saveAndWait());
    ASSERT_TRUE(openAndStart(other));

    const std::string ended = notread::withFilesNotRead(*window, place, [&] {
        // A catalog made while the file is not read, chosen for the first module.
        if (!database.notRead() || !database.createTable("Herbs", "Store"))
            return notread::fails(3, "the catalogs were read");
        const OneModulePtr shops = manager()->moduleWithUUID(modules[0].uuid);
        const OneModulePtr wines = manager()->moduleWithUUID(modules[1].uuid);
        if (!shops || !wines)
            return notread::fails(4, "no catalog modules");
        shops->setTableName("Herbs");
        shops->restartDataManager();
        // File ▸ Save offers the read, which replaces the catalog made.
        script.record = {};
        script.buttonAnswers = {0, 0};
        window->save();
        if (database.notRead() || database.tableWithName("Herbs"))
            return notread::fails(5, script.record.twoButtonQuestions.join("\n"));
        if (shops->tableName() != "Shops" || wines->tableName() != "Wines")
            return notread::fails(6, shops->tableName() + ", " + wines->tableName());
        if (!saveAndWait())
            return notread::fails(7, "File ▸ Save failed");
        return 0;
    });
    EXPECT_EQ(ended, "exit 0");
    const QStringList catalogs = notread::catalogsOnDisk(folder);
    const QMap<QString, QVariantMap> onDisk = notread::modulesOnDisk(folder);
    for (const auto& m : modules) {
        SCOPED_TRACE(m.uuid);
        EXPECT_EQ(onDisk.value(m.uuid).value("TableName").toString(), m.catalog);
        EXPECT_TRUE(catalogs.contains(onDisk.value(m.uuid).value("TableName").toString())) << catalogs.join(", ").toStdString();
    }
}

// Each open says what it did: a project opened twice while its files cannot
// be read says both times that it opens without them, not that they "stay as
// they were before this read" (the state of the first open once outlived it).
TEST_F(MainWindowTest, AProjectOpenedTwiceWithItsFilesNotReadSaysTheFirstOpensSentence)
{
    const QString other = savedProject("Other");
    const QString place = savedProject("Kept");
    ASSERT_FALSE(LocalDBManager::sharedManager().createTable("Shops", "Store"));
    LocalStore::sharedManager().addCategory("Teas");
    ASSERT_TRUE(LocalStoreSaving::quickSave());
    ASSERT_TRUE(openAndStart(other));

    const std::string ended = notread::inChild([&] {
        std::optional<ThreadsTaken> taken;
        for (int open = 1; open <= 2; ++open) {
            script.record = {};
            if (const int failed = notread::openNotRead(*window, place, taken))
                return failed;
            // Said with the reads offered.
            const QStringList& said = script.record.twoButtonInfos;
            if (said.size() != 2 || !said[0].endsWith(notread::afterTheReason("DATABASE_FILE_UNREADABLE"))
                || !said[1].endsWith(notread::afterTheReason("STORE_FILE_UNREADABLE")))
                return notread::fails(2 + open, QString("open %1: %2 / %3").arg(open).arg(said.value(0), said.value(1)));
            // Made in memory before the open again: the open empties it all the same.
            LocalStore::sharedManager().addCategory("Coffees");
        }
        return 0;
    });
    EXPECT_EQ(ended, "exit 0");
}

// A new project saved over the place of one whose files were not read (New,
// Save, Replace) saves its catalogs and its shop, then and afterwards, and
// nothing offers to read again a file it has just written.
TEST_F(MainWindowTest, ANewProjectSavedOverThePlaceOfOneNotReadSavesItsFiles)
{
    const QString other = savedProject("Other");
    const QString place = savedProject("Kept");
    const QString folder = place + ".bundle/Contents/Resources";
    LocalDBManager& database = LocalDBManager::sharedManager();
    LocalStore& shop = LocalStore::sharedManager();
    ASSERT_FALSE(database.createTable("Shops", "Store"));
    shop.addCategory("Teas");
    ASSERT_TRUE(LocalStoreSaving::quickSave());
    ASSERT_TRUE(openAndStart(other));

    const std::string ended = notread::withFilesNotRead(*window, place, [&] {
        if (!database.notRead() || !shop.notRead())
            return notread::fails(3, "the files were read");
        newProject();
        if (!window->oneProject() || !window->oneProject()->tmpProject())
            return notread::fails(4, "no new project");
        script.record = {};
        script.savePlaces = {place};
        script.replaceAnswers = {true};
        if (!saveAndWait() || window->oneProject()->savePath() != place)
            return notread::fails(5, "not saved over the place");
        // The next edits land at once, and with File ▸ Save.
        if (const std::optional<Error> error = database.createTable("Herbs", "Store"))
            return notread::fails(6, error->description);
        shop.addCategory("Mint");
        if (!LocalStoreSaving::quickSave() || !saveAndWait())
            return notread::fails(7, script.record.twoButtonQuestions.join("\n"));
        if (!script.record.twoButtonQuestions.isEmpty() || !script.record.alerts.isEmpty())
            return notread::fails(8, script.record.twoButtonQuestions.join("\n"));
        return 0;
    });
    EXPECT_EQ(ended, "exit 0");
    EXPECT_EQ(notread::catalogsOnDisk(folder), QStringList{"Herbs"});
    QFile store(folder + "/Store.xml");
    ASSERT_TRUE(store.open(QIODevice::ReadOnly));
    const QByteArray text = store.readAll();
    EXPECT_TRUE(text.contains("Mint") && !text.contains("Teas"));
}

// With a file not read, every refusal that says to choose "Read … again"
// offers it (the catalogs' too), and Cancel on the read's question about the
// edits it would replace ends the road that asked: no second Preview
// question, no second Quit question.
TEST_F(MainWindowTest, RefusalsOfAFileNotReadOfferTheReadAndItsCancelEndsTheRoad)
{
    const QString other = savedProject("Other");
    const QString place = savedProject("Kept");
    LocalStore::sharedManager().addCategory("Teas");
    ASSERT_TRUE(LocalStoreSaving::quickSave());
    ASSERT_FALSE(LocalDBManager::sharedManager().createTable("Shops", "Store"));
    ASSERT_TRUE(openAndStart(other));

    const std::string ended = notread::withFilesNotRead(*window, place, [&] {
        const auto said = [&] { return script.record.twoButtonQuestions.join("\n") + " / " + QString::number(script.record.alerts.size()); };
        // A catalog made with + in the catalog editor.
        CatalogEditorController* editor = CatalogEditorController::sharedController();
        editor->nameField()->setText("Herbs");
        script.record = {};
        script.buttonAnswers = {1};
        editor->buttonCreateCatalog();
        if (script.record.twoButtonQuestions
                != QStringList{Localized("CATALOG_SAVE_FAILED") + " | " + Localized("DATABASE_READ_AGAIN") + " | " + Localized("OK")}
            || !script.record.alerts.isEmpty())
            return notread::fails(3, said());
        // A shop edit, said with its read (answered OK).
        LocalStore::sharedManager().addCategory("Coffees");
        script.buttonAnswers = {1};
        LocalStoreSaving::quickSave();

        DisplayToolbarController* toolbar = window->appDesignController()->displayToolbarController();
        const struct {
            const char* road;
            std::function<bool()> take; // false once the road ended without going on
        } roads[] = {
            {"preview",
             [&] {
                 toolbar->preview();
                 return window->setupFlow() != nullptr;
             }},
            {"quit",
             [&] {
                 bool quits = true;
                 window->applicationShouldTerminate([&](bool terminate) { quits = terminate; });
                 return quits;
             }},
        };
        int code = 4;
        for (const auto& road : roads) {
            // Read the file again; Cancel on the question about the edits it replaces.
            script.record = {};
            script.buttonAnswers = {0, 1};
            const bool wentOn = road.take();
            const QString replaces = script.record.twoButtonQuestions.value(1);
            if (wentOn || script.record.twoButtonQuestions.size() != 2
                || (replaces != notread::replacesQuestion("DATABASE") && replaces != notread::replacesQuestion("STORE"))
                || !LocalStore::sharedManager().notRead() || !LocalDBManager::sharedManager().notRead())
                return notread::fails(code, QString(road.road) + ": " + said());
            ++code;
        }
        return 0;
    });
    EXPECT_EQ(ended, "exit 0");
}

// A template whose catalogs or shop cannot be read starts a project without
// them, and New says so with the reason, as Open does.
TEST_F(MainWindowTest, NewSaysTheTemplatesUnreadableCatalogsAndShop)
{
    const QString project = templateBundle() + "/Contents/Resources/Project/";
    const auto write = [](const QString& file, const QByteArray& bytes) {
        QFile out(file);
        return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
    };
    ASSERT_TRUE(write(project + "Database.xml", "<plist><dict><key>Tables"));
    ASSERT_TRUE(write(project + "Store.xml", "<plist><dict><key>Categories"));
    const struct {
        const char* file;
        QString message;
    } cases[] = {{"Database.xml", Localized("PROJECT_CATALOGS_UNREADABLE")}, {"Store.xml", Localized("PROJECT_SHOP_UNREADABLE")}};

    script.record.alerts.clear();
    newProject();
    ASSERT_TRUE(window->oneProject());
    ASSERT_EQ(script.record.alerts.size(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(cases[i].file);
        EXPECT_EQ(script.record.alerts[i].first, cases[i].message);
        EXPECT_TRUE(script.record.alerts[i].second.contains(cases[i].file)) << script.record.alerts[i].second.toStdString();
    }
    EXPECT_EQ(LocalDBManager::sharedManager().numberOfTables(), 0);
    EXPECT_FALSE(LocalStore::sharedManager().storeHasCategory());

    // Files that read say nothing.
    ASSERT_TRUE(PropertyList::write(QVariantMap{{"Tables", QVariantList()}}, project + "Database.xml"));
    ASSERT_TRUE(PropertyList::write(QVariantMap{{"Categories", QVariantList()}}, project + "Store.xml"));
    script.record.alerts.clear();
    newProject();
    EXPECT_TRUE(script.record.alerts.isEmpty());
}

// A project whose settings file cannot be opened, or is read in part, is not
// opened, and its alert names the file and what to do, with the system's
// reason (it once said only "Permission denied" under the project's path).
TEST_F(MainWindowTest, ASettingsFileNotReadIsNamedWithWhatToDo)
{
    const QString place = savedProject("Trip");
    const QString settings = place + ".bundle/Contents/Resources/Settings";
    savedProject("Other");
    OneProject* before = window->oneProject();
    const QString said = Localized("PROJECT_SETTINGS_NOT_OPENED");
    ASSERT_TRUE(said.contains("Contents/Resources/Settings") && said.contains("%1"));
    for (const bool cut : {false, true}) {
        SCOPED_TRACE(cut ? "an I/O error part-way" : "not opened");
        std::optional<UnopenableFile> unopenable;
        std::optional<CutRead> failing;
        if (cut)
            failing.emplace(settings, QFileInfo(settings).size() / 2, CutRead::IOError);
        else
            unopenable.emplace(settings);
        script.record = {};
        EXPECT_FALSE(window->openProjectAt(place));
        EXPECT_EQ(window->oneProject(), before);
        ASSERT_EQ(script.record.alerts.size(), 1);
        const QString info = script.record.alerts[0].second;
        EXPECT_TRUE(info.startsWith(place + ".bundle\n\n" + said.section("%1", 0, 0) + "The file \"Settings\" could not be read: "))
            << info.toStdString();
        EXPECT_TRUE(info.endsWith(said.section("%1", 1))) << info.toStdString();
    }
}

TEST_F(MainWindowTest, FailedOpenKeepsTheOpenProjectAndSaysWhy)
{
    const QString place = savedProject("Trip");
    OneProject* before = window->oneProject();
    TemplateController* controllerBefore = window->templateController();
    QDir().mkpath(dir.filePath("Broken.bundle/Contents/Resources"));
    QFile broken(dir.filePath("Broken.bundle/Contents/Resources/Settings"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("<plist><dict><key>");
    broken.close();

    for (const QString& path : {dir.filePath("Missing"), dir.filePath("Broken")}) {
        script.record.alerts.clear();
        EXPECT_FALSE(window->openProjectAt(path));
        EXPECT_EQ(window->oneProject(), before);
        EXPECT_EQ(window->templateController(), controllerBefore);
        EXPECT_EQ(window->oneProject()->savePath(), place);
        ASSERT_EQ(script.record.alerts.size(), 1);
        EXPECT_EQ(script.record.alerts[0].first, Localized("PROJECT_NOT_OPENED").arg(QFileInfo(path).fileName()));
        EXPECT_FALSE(script.record.alerts[0].second.isEmpty());
        EXPECT_FALSE(window->progressOverlay());
    }

    // The open panel remembers only a project that opened.
    script.openChoices = {dir.filePath("Missing.bundle"), place + ".bundle"};
    UserDefaults::standardUserDefaults().removeObjectForKey("DefaultLastProjectOpenedPath");
    window->load();
    EXPECT_TRUE(UserDefaults::standardUserDefaults().stringForKey("DefaultLastProjectOpenedPath").isEmpty());
    window->load();
    EXPECT_EQ(UserDefaults::standardUserDefaults().stringForKey("DefaultLastProjectOpenedPath"), place);
}

// An opened project's pages that nothing shows or sets up at open wait to be
// made: the tweet page of a Twitter module is made when the preview first
// shows it, and the project saves the same page UUIDs either way.
TEST_F(MainWindowTest, APageOffViewAtOpenIsMadeWhenFirstShown)
{
    newProject();
    manager()->addModule({{"identifier", "ModuleTwitter"}, {"UUID", "T1"}, {"Title", "Tweets"}, {"Active", true}});
    const QString place = dir.filePath("Birds");
    script.savePlaces.push_back(place);
    saveAndWait();
    ASSERT_TRUE(openAndStart(place));

    const OneModulePtr twitter = manager()->moduleWithUUID("T1");
    ASSERT_TRUE(twitter);
    BasicView* tweet = window->oneProject()->basicViewForUUID(twitter->pageAtIndex(1));
    ASSERT_NE(tweet, nullptr);
    EXPECT_FALSE(tweet->isMade());
    EXPECT_TRUE(window->oneProject()->basicViewForUUID(twitter->pageAtIndex(0))->isMade());

    AppDesignController* workspace = window->appDesignController();
    workspace->moduleListController()->selectModule(twitter.get());
    EXPECT_FALSE(tweet->isMade()) << "the module's first page is the one shown";
    NotificationCenter::defaultCenter().post("ShowModulePage", nullptr, {{"UUID", "T1"}, {"Page", 1}});
    EXPECT_EQ(DisplayController::sharedController()->basicView(), tweet);
    ASSERT_TRUE(tweet->isMade());
    const iOSView* root = tweet->canvas()->rootItem();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->identifier(), "PageTwitterDetail");
    EXPECT_EQ(root->UUID(), twitter->pageAtIndex(1));

    refresh();
    EXPECT_FALSE(marked()) << "a page made is no change of the project";
    const QString tweetPage = twitter->pageAtIndex(1);
    saveAndWait();
    ASSERT_TRUE(openAndStart(place));
    EXPECT_EQ(manager()->moduleWithUUID("T1")->pageAtIndex(1), tweetPage);
}

TEST_F(MainWindowTest, AppRecordGivesCloudOrOfflineStarts)
{
    struct Case {
        const char* what;
        int serverAppID;
        QByteArray answer;
        bool catalogFails;
        bool parseInitialized;
        bool parseConnected;
        QString alert; // its message, empty for none
    };
    const QVariantMap cloud{{"appId", "app-42"}, {"serverURL", "https://127.0.0.1:1/parse"}};
    const QList<Case> cases = {
        {"cloud record, catalog loaded", 42, appInfoAnswer({{"options", optionsText(cloud)}}), false, true, true, {}},
        {"cloud record, catalog failed", 42, appInfoAnswer({{"options", optionsText(cloud)}}), true, true, false,
         Localized("Parse_Server_Not_Responding_Title")},
        {"appId without serverURL", 42, appInfoAnswer({{"options", optionsText({{"appId", "app-42"}})}}), false, false,
         false, {}},
        {"no options", 42, appInfoAnswer({{"id_app", 42}}), false, false, false, {}},
        {"plain http server refused", 42,
         appInfoAnswer({{"options", optionsText({{"appId", "app-42"}, {"serverURL", "http://127.0.0.1:1/parse"}})}}),
         false, false, false, Localized("PROJECT_STARTED_OFFLINE")},
        {"record not fetched for a published app", 42, appInfoAnswer({}, 500), false, false, false,
         Localized("PROJECT_STARTED_OFFLINE")},
        {"record not fetched for an unpublished app", 0, appInfoAnswer({}, 500), false, false, false, {}},
        {"server down", 42, "not json", false, false, false, Localized("PROJECT_STARTED_OFFLINE")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        newProject();
        window->oneProject()->setServerAppID(c.serverAppID);
        const QString place = dir.filePath(QString("Cloud%1").arg(&c - cases.data()));
        script.savePlaces.push_back(place);
        saveAndWait();
        web.route("GET", "/rest/appinfo", LocalHttpServer::Answer::text(c.answer, 200, "application/json"));
        GlobalCatalogManager::sharedManager().setCatalogReads(catalogReads(c.catalogFails));
        script.holdAlerts = true;
        script.heldAlerts.clear();
        script.record.alerts.clear();
        web.clearRequests();

        ASSERT_TRUE(window->openProjectAt(place));
        ASSERT_TRUE(window->progressOverlay());
        EXPECT_EQ(window->progressOverlay()->status(), Localized("Updating"));
        refresh(); // the module list may post while the project starts: no mark
        ASSERT_TRUE(waitUntil([&] { return !window->progressOverlay(); }));
        ASSERT_EQ(web.requests().size(), 1);
        EXPECT_EQ(web.requests()[0].rawQuery, QString("id_app=%1").arg(c.serverAppID).toUtf8());
        if (c.alert.isEmpty()) {
            EXPECT_TRUE(script.record.alerts.isEmpty());
        } else {
            ASSERT_EQ(script.record.alerts.size(), 1);
            EXPECT_EQ(script.record.alerts[0].first, c.alert);
            EXPECT_FALSE(started()) << "the project starts once the alert is closed";
            refresh(); // nor while its alert is open
            spinFor(50);
            script.heldAlerts.takeFirst()();
        }
        EXPECT_TRUE(started());
        EXPECT_FALSE(marked());
        OneProject* project = window->oneProject();
        EXPECT_EQ(project->parseInitialized(), c.parseInitialized);
        EXPECT_EQ(project->parseConnected(), c.parseConnected);
        EXPECT_EQ(ParseClient::shared().isInitialized(), c.parseInitialized);
        EXPECT_EQ(GlobalCatalogManager::sharedManager().appId().value_or(""), c.parseInitialized ? "app-42" : "");
        EXPECT_EQ(GlobalCatalogManager::sharedManager().versionAPI().value_or(""), c.parseInitialized ? "100" : "");
    }
}

TEST_F(MainWindowTest, ALateRecordOfAnEarlierProjectIsDropped)
{
    const QString first = savedProject("First");
    const QString second = savedProject("Second");
    LocalHttpServer::Answer slow = LocalHttpServer::Answer::text(
        appInfoAnswer({{"options", optionsText({{"appId", "old"}, {"serverURL", "https://127.0.0.1:1/p"}})}}), 200,
        "application/json");
    slow.delayMs = 300;
    web.route("GET", "/rest/appinfo", slow);
    ASSERT_TRUE(window->openProjectAt(first));
    answerAppInfo({}, 404);
    ASSERT_TRUE(openAndStart(second));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(window->oneProject()->parseInitialized());
    EXPECT_FALSE(GlobalCatalogManager::sharedManager().appId());
    EXPECT_TRUE(window->oneProject()->appInfos().isEmpty());
}

TEST_F(MainWindowTest, ToolbarDeviceTagsAndPhoneTabletSwitch)
{
    // A fresh toolbar starts on the 320 x 568 phone whatever was stored.
    UserDefaults::standardUserDefaults().setObject(qint64(10), "DeviceConfiguration");
    window.reset();
    window = std::make_unique<MainWindowController>();
    window->setPanels(std::make_unique<ScriptedPanels>(script));
    EXPECT_EQ(UserDefaults::standardUserDefaults().integerForKey("DeviceConfiguration"), 2);
    EXPECT_EQ(window->deviceModel(), 2);
    EXPECT_EQ(window->deviceSize(), QSizeF(320, 568));
    savedProject("Trip");

    DisplayToolbarController* toolbar = window->appDesignController()->displayToolbarController();
    ASSERT_EQ(DisplayToolbarController::sharedController(), toolbar);
    struct Row {
        int tag, model;
        QSizeF size;
    };
    for (const Row& row : {Row{1, 1, {320, 480}}, Row{2, 2, {320, 568}}, Row{3, 3, {375, 667}}, Row{4, 4, {414, 736}},
                           Row{10, 10, {1024, 768}}, Row{7, 1, {320, 480}}}) {
        toolbar->deviceViewDidSelectTag(toolbar->deviceSelector(), row.tag);
        EXPECT_EQ(window->deviceModel(), row.model) << row.tag;
        EXPECT_EQ(window->deviceSize(), row.size) << row.tag;
        EXPECT_EQ(UserDefaults::standardUserDefaults().integerForKey("DeviceConfiguration"), row.tag);
    }

    // The window's commands bypass the toolbar and its default.
    window->switchToTablet();
    EXPECT_EQ(window->deviceModel(), 10);
    EXPECT_TRUE(window->appDesignController()->tablet());
    window->switchToPhone();
    EXPECT_EQ(window->deviceModel(), 1);
    EXPECT_EQ(window->deviceSize(), QSizeF(320, 480));
    EXPECT_FALSE(window->appDesignController()->tablet());
    EXPECT_EQ(UserDefaults::standardUserDefaults().integerForKey("DeviceConfiguration"), 7);

    // The Publish button shows only for an app the maker's service knows.
    EXPECT_TRUE(toolbar->publishButton()->isHidden());
    window->oneProject()->setServerAppID(5);
    window->refreshPublishButtons();
    EXPECT_FALSE(toolbar->publishButton()->isHidden());
}

// Whatever road opens a project, the toolbar offers Publish only for an app
// the maker's service knows: a never-sent one named at launch shows none.
TEST_F(MainWindowTest, PublishShowsForAnAppTheServiceKnowsWhateverRoadOpenedIt)
{
    const QString sent = savedProject("Sent");
    window->oneProject()->setServerAppID(42);
    saveAndWait();
    const QString never = savedProject("Never");
    OrvAppDelegate delegate;
    delegate.setMainWindow(window.get());
    UserDefaults::standardUserDefaults().setObject(1, "DisplayTutorial240");
    const QPushButton* publish = window->appDesignController()->displayToolbarController()->publishButton();

    enum Road { CommandLine, OpenRequest, OpenPanel, LastProject };
    const auto open = [&](Road road, const QString& path) {
        switch (road) {
        case CommandLine:
            delegate.applicationDidFinishLaunching(
                OrvAppDelegate::openRequestsFromArguments({QFileInfo(path).fileName() + ".bundle/"}, dir.path()));
            break;
        case OpenRequest:
            delegate.handleOpenRequests({path + ".bundle"});
            break;
        case OpenPanel:
            script.openChoices = {path + ".bundle"};
            window->load();
            break;
        case LastProject:
            UserDefaults::standardUserDefaults().setObject(path, "DefaultLastProjectOpenedPath");
            window->loadLastProject();
            break;
        }
        return waitUntil([&] { return window->oneProject()->savePath() == path && !window->progressOverlay() && started(); });
    };
    for (const auto& [road, what] : {std::pair{CommandLine, "command line"}, std::pair{OpenRequest, "open request"},
                                     std::pair{OpenPanel, "open panel"}, std::pair{LastProject, "last project"}}) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(open(road, sent));
        EXPECT_FALSE(publish->isHidden()) << "an app the service knows";
        ASSERT_TRUE(open(road, never));
        EXPECT_TRUE(publish->isHidden()) << "a never-sent app";
    }
    ASSERT_TRUE(open(OpenPanel, sent));
    newProject();
    EXPECT_TRUE(publish->isHidden()) << "a new project";
    EXPECT_TRUE(script.record.questions.isEmpty());
}

// The screens below the window reach it only through its link: the window
// made as at start-up fills it, and takes it away when it goes.
TEST_F(MainWindowTest, TheWindowIsTheScreensLinkFromTheStart)
{
    WorkspaceLink* link = WorkspaceLink::shared();
    ASSERT_EQ(link, static_cast<WorkspaceLink*>(window.get()));
    newProject();
    EXPECT_EQ(link->oneProject(), window->oneProject());
    EXPECT_EQ(link->templateManager(), manager());
    EXPECT_EQ(link->appDesignController(), window->appDesignController());
    EXPECT_EQ(link->window(), window->window());

    script.record.alerts.clear();
    showInspectorAlert("Not copied", "Disk full");
    ASSERT_EQ(script.record.alerts.size(), 1);
    EXPECT_EQ(script.record.alerts[0], qMakePair(QString("Not copied"), QString("Disk full")));
    script.buttonAnswers.push_back(1);
    int answered = -1;
    link->askQuestion("Delete?", QString(), "Yes", "No", 0, [&](int button) { answered = button; });
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(script.record.twoButtonQuestions.value(0), "Delete? | Yes | No");
    link->setOrvalisToken("tok");
    EXPECT_EQ(window->orvalisToken(), "tok");

    window.reset();
    EXPECT_EQ(WorkspaceLink::shared(), nullptr);
}

TEST_F(MainWindowTest, AFailedSaveStopsTheAppStoreFlowWithItsMessage)
{
    DisplayToolbarController* toolbar = window->appDesignController()->displayToolbarController();
    const QString place = savedProject("Trip");
    // A folder where the settings file goes: the save cannot put the file there.
    const QString settings = place + ".bundle/Contents/Resources/Settings";
    ASSERT_TRUE(QFile::remove(settings));
    ASSERT_TRUE(QDir().mkpath(settings + "/in-the-way"));
    script.record.alerts.clear();
    toolbar->publishAppStore();
    ASSERT_TRUE(settle());
    EXPECT_FALSE(window->setupFlow()) << "no listing of a project that was not saved";
    // Nothing was edited, so there is nothing to try again: the reason alone.
    EXPECT_TRUE(script.record.twoButtonQuestions.isEmpty());
    ASSERT_EQ(script.record.alerts.size(), 1);
    EXPECT_EQ(script.record.alerts[0].first, Localized("PROJECT_NOT_SAVED"));
}

// A save the disk refuses says why and offers to save again: OK leaves the
// edit unsaved; Try Again, once the user moved the folder away, lands it.
TEST_F(MainWindowTest, AFileSaveThatFailsOffersToTryAgain)
{
    const QString place = savedProject("Trip");
    const QString settings = place + ".bundle/Contents/Resources/Settings";
    manager()->moduleWithUUID("UUID-News")->setTitle("Headlines");
    refresh();
    ASSERT_TRUE(QFile::remove(settings));
    ASSERT_TRUE(QDir().mkpath(settings + "/in-the-way"));
    const QString question = Localized("PROJECT_NOT_SAVED") + " | " + Localized("NOT_SAVED_TRY_AGAIN") + " | " + Localized("OK");
    script.record = {};

    EXPECT_FALSE(saveAndWait());
    ASSERT_EQ(script.record.twoButtonQuestions, QStringList{question});
    EXPECT_TRUE(script.record.twoButtonInfos[0].contains(Localized("FileFailureFolderInTheWay")))
        << script.record.twoButtonInfos[0].toStdString();
    EXPECT_TRUE(script.record.alerts.isEmpty()) << "one box";
    EXPECT_TRUE(marked());

    script.record = {};
    script.buttonAnswers = {0};
    script.beforeButtonAnswer = [&] { QDir(settings).removeRecursively(); };
    saveAndWait();
    script.beforeButtonAnswer = nullptr;
    EXPECT_EQ(script.record.twoButtonQuestions, QStringList{question}) << "asked once";
    EXPECT_TRUE(script.record.alerts.isEmpty());
    EXPECT_TRUE(QFileInfo(settings).isFile());
    EXPECT_FALSE(marked());
}

TEST_F(MainWindowTest, PreviewAndPublishSaveAndRunTheirWizards)
{
    DisplayToolbarController* toolbar = window->appDesignController()->displayToolbarController();
    newProject();

    // Preview of a never-saved project: a cancelled panel does nothing further.
    script.savePlaces.push_back(std::nullopt);
    toolbar->preview();
    ASSERT_TRUE(settle());
    EXPECT_FALSE(window->setupFlow());

    // After a first save the test starts about a second later.
    const QString place = dir.filePath("Trip");
    script.savePlaces.push_back(place);
    toolbar->preview();
    ASSERT_TRUE(settle());
    EXPECT_FALSE(window->setupFlow()) << "not at once after a first save";
    ASSERT_TRUE(waitUntil([&] { return window->setupFlow() != nullptr; }, 3000));
    EXPECT_EQ(window->setupFlow()->stageCount(), 4);
    EXPECT_EQ(PublishManager::sharedManager().appName(), "Trip");
    EXPECT_FALSE(PublishManager::sharedManager().publish());

    // Cancelling ends the sheet and saves nothing; finishing saves.
    const QString settings = place + ".bundle/Contents/Resources/Settings";
    QFile::remove(settings);
    window->setupFlow()->cancel();
    EXPECT_FALSE(window->setupFlow());
    EXPECT_FALSE(QFileInfo::exists(settings));

    // A cancelled wizard leaves the Publish button as it was, unless it made
    // the app on the maker's service.
    for (const bool shown : {true, false}) {
        toolbar->hidePublishButton(!shown);
        window->preview();
        window->setupFlow()->cancel();
        EXPECT_EQ(toolbar->publishButton()->isHidden(), !shown) << shown;
    }
    window->preview();
    window->oneProject()->setServerAppID(7);
    window->setupFlow()->cancel();
    EXPECT_FALSE(toolbar->publishButton()->isHidden()) << "the wizard made the app";
    window->oneProject()->setServerAppID(0);

    window->preview();
    for (int i = 0; i < 4; ++i)
        window->setupFlow()->next();
    EXPECT_FALSE(window->setupFlow());
    EXPECT_TRUE(QFileInfo::exists(settings));

    // Publishing an app that fails its checks (no icon) shows the check list
    // alone: the three fixed rows, Continue disabled; Cancel saves nothing.
    toolbar->publishAppStore();
    ASSERT_TRUE(window->setupFlow());
    EXPECT_EQ(window->setupFlow()->stageCount(), 1);
    auto* checks = qobject_cast<PublishAppNotCompleteController*>(window->setupFlow()->stageAt(0));
    ASSERT_TRUE(checks);
    QList<bool> passed;
    for (const auto& row : checks->messages())
        passed << row->valid();
    EXPECT_EQ(passed.mid(0, 3), (QList<bool>{true, false, false}));
    EXPECT_FALSE(passed.mid(3).contains(true)) << "only failing modules get a row";
    EXPECT_FALSE(window->setupFlow()->nextButton()->isEnabled());
    EXPECT_FALSE(window->setupFlow()->backButton()->isEnabled());
    if (const QByteArray snapshots = qgetenv("ORVALIS_SNAPSHOT_DIR"); !snapshots.isEmpty())
        window->setupFlow()->grab().save(QString::fromLocal8Bit(snapshots) + "/publish-check-list.png");
    QFile::remove(settings);
    window->setupFlow()->cancel();
    EXPECT_FALSE(window->setupFlow());
    EXPECT_FALSE(QFileInfo::exists(settings));

    // A complete app gets the four stages; finishing them does not save.
    QVariantMap splash = manager()->moduleWithUUID("UUID-SplashScreen")->settings();
    splash.insert({{"Icon512", "Icon_1.png"}, {"IPhone4Splashscreen", "S5.png"}, {"IPhone6PlusSplashscreen", "S6.png"}});
    manager()->moduleWithUUID("UUID-SplashScreen")->setSettings(splash);
    QFile::remove(settings);
    window->publishAppStore();
    ASSERT_TRUE(window->setupFlow());
    EXPECT_EQ(window->setupFlow()->stageCount(), 4);
    EXPECT_TRUE(PublishManager::sharedManager().publish());
    for (int i = 0; i < 4; ++i)
        window->setupFlow()->next();
    EXPECT_FALSE(window->setupFlow());
    EXPECT_FALSE(QFileInfo::exists(settings));
}

} // namespace
