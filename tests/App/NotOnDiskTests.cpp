#include "App/MainWindowController.h"
#include "App/NewWindowController.h"
#include "App/OneProject.h"
#include "App/OrvAppDelegate.h"
#include "App/UnsavedFiles.h"
#include "BackOffice/CatalogBrowserController.h"
#include "BackOffice/CatalogEntryGenericController.h"
#include "BackOffice/LocalDBManager.h"
#include "BackOffice/LocalStoreSaving.h"
#include "Canvas/DisplayToolbarController.h"
#include "Design/AppDesignController.h"
#include "Feeds/DataManagerKeys.h"
#include "MainWindowTestSupport.h"
#include "Platform/Localized.h"
#include "Platform/PropertyList.h"
#include "Publish/OVSetupWindow.h"
#include "Store/LocalStore.h"
#include "support/SmallDisk.h"

#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <optional>

namespace {
namespace notondisk {

QByteArray contentsOf(const QString& file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

qsizetype recordsOnDisk(const QString& file)
{
    const std::optional<QVariant> root = PropertyList::read(file);
    const QVariantList tables = root ? PropertyList::plain(*root).toMap().value("Tables").toList() : QVariantList();
    return tables.isEmpty() ? -1 : tables.first().toMap().value("Records").toMap().size();
}

QLineEdit* recordField(const QString& key)
{
    for (const auto& entry : CatalogEntryGenericController::sharedController()->tableControls())
        if (entry.key == key)
            return qobject_cast<QLineEdit*>(entry.control);
    return nullptr;
}

} // namespace notondisk

// The main window's fixture, under a name of its own: this file may be
// compiled apart from the others that use it.
class NotOnDiskTest : public MainWindowTest {};

} // namespace

// Every channel that writes the project, under every failure of the disk it
// can meet, on every way out: the edit ends on disk, or the user is told why
// and, once the disk is mended, Try Again (or a second Preview) puts it
// there. Never marked saved while it is not; nothing written where the
// bundle was once it has gone.
TEST_F(NotOnDiskTest, EveryWriterOnEveryRoadEndsOnDiskOrAsks)
{
    // Its small disks are mounted in a namespace of its own where the kernel
    // gives one: any user may mount there, and no mount outlives the run.
    if (const std::optional<int> status = SmallDisk::runTestInOwnNamespace(230 * 1000)) {
        EXPECT_EQ(*status, 0) << "the run in a namespace of its own failed";
        return;
    }
    std::printf("%s\n", SmallDisk::way());
    std::fflush(stdout);
    RecordProperty("disks", SmallDisk::way());
    QDir().mkpath(resources + "/CatalogFields");
    QFile::copy(ORVALIS_SOURCE_RESOURCES "/CatalogFields/Store.xml", resources + "/CatalogFields/Store.xml");
    OrvAppDelegate delegate;
    delegate.setMainWindow(window.get());
    DisplayToolbarController* toolbar = window->appDesignController()->displayToolbarController();
    const QString other = savedProject("Other");
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    const QString pictureSource = dir.filePath("drop.png");
    ASSERT_TRUE(picture.save(pictureSource));

    enum Writer { Settings, Shop, CatalogSave, CatalogMade, CatalogDeleted, Picture, PictureRemoved, RecordForm };
    enum Failure { Blocked, MovedAway, ReadOnly, FullDisk };
    const std::map<Failure, const char*> failureNames{
        {Blocked, ", file blocked, "}, {MovedAway, ", bundle moved away, "}, {ReadOnly, ", disk read-only, "}, {FullDisk, ", disk full, "}};
    enum Road { New, Open, OpenRequest, Close, Quit, Preview, Publish };
    struct Cell {
        Writer writer;
        const char* what;
        QString file;                    // what it writes, inside Contents/Resources
        std::function<bool()> edit;      // made while the disk refuses; false when refused at once
        std::function<bool(const QString& resources)> onDisk;
    };
    const Cell writers[] = {
        {Settings, "a module renamed", "Settings",
         [&] {
             manager()->moduleWithUUID("UUID-News")->setTitle("Harbour news");
             return true;
         },
         [](const QString& r) { return notondisk::contentsOf(r + "/Settings").contains("Harbour news"); }},
        {Shop, "a shop category added", "Store.xml",
         [] {
             LocalStore::sharedManager().addCategory("Harbour teas");
             LocalStoreSaving::quickSave();
             return true;
         },
         [](const QString& r) { return notondisk::contentsOf(r + "/Store.xml").contains("Harbour teas"); }},
        {CatalogSave, "a catalog record added", "Database.xml",
         [] {
             CatalogBrowserController::sharedController()->newRecord();
             LocalDBManager::sharedManager().waitForBackgroundSave();
             return true;
         },
         [](const QString& r) { return notondisk::recordsOnDisk(r + "/Database.xml") == 2; }},
        {CatalogMade, "a catalog made with +", "Database.xml",
         [] {
             LocalDBManager::sharedManager().createTable("Harbour recipes", "Store");
             return true;
         },
         [](const QString& r) { return notondisk::contentsOf(r + "/Database.xml").contains("Harbour recipes"); }},
        {CatalogDeleted, "a catalog deleted with -", "Database.xml",
         [] {
             LocalDBManager& database = LocalDBManager::sharedManager();
             database.deleteTable(database.tableAtIndex(0)->UUID());
             database.quickSave();
             return true;
         },
         [](const QString& r) { return notondisk::recordsOnDisk(r + "/Database.xml") == -1; }},
        // Its removal lands with the settings that no longer name it.
        {PictureRemoved, "a picture removed", "Settings",
         [&] {
             window->oneProject()->deleteImage("Kept.png");
             return true;
         },
         [](const QString& r) { return !QFileInfo::exists(r + "/Images/Kept.png"); }},
        {Picture, "a picture taken", "Images/Harbour.png",
         [&] { return window->oneProject()->copyAndAddImageWithSrc(pictureSource, "Harbour.png"); },
         [](const QString& r) { return !QImage(r + "/Images/Harbour.png").isNull(); }},
        {RecordForm, "a record's field typed, not left", "Database.xml",
         [] {
             QTest::keyClicks(notondisk::recordField(DataManagerItemCity), "Harbourtown");
             return true;
         },
         [](const QString& r) { return notondisk::contentsOf(r + "/Database.xml").contains("Harbourtown"); }},
    };
    const std::pair<Road, const char*> roads[] = {{New, "new"},         {Open, "open"},   {OpenRequest, "open request"},
                                                  {Close, "close"},     {Quit, "quit"},   {Preview, "preview"},
                                                  {Publish, "publish"}};
    int cells = 0;
    for (const Cell& writer : writers) {
        for (const Failure failure : {Blocked, MovedAway, ReadOnly, FullDisk}) {
            for (const auto& [road, roadName] : roads) {
                SCOPED_TRACE(std::string(writer.what) + failureNames.at(failure) + roadName);
                ++cells;
                window->showWindow();
                // A read-only or full disk is a small disk of the project's own.
                const bool ownDisk = failure == ReadOnly || failure == FullDisk;
                std::optional<SmallDisk> disk;
                if (ownDisk) {
                    disk.emplace(dir.filePath(QString("disk%1").arg(cells)));
                    ASSERT_TRUE(disk->isValid()) << "a small disk could not be made: " << disk->error().toStdString();
                }
                const QString place = savedProject(ownDisk ? QString("disk%1/P%1").arg(cells) : QString("P%1").arg(cells));
                const QString bundle = place + ".bundle";
                const QString folder = bundle + "/Contents/Resources";
                const QString away = place + "-away";
                // Every project holds a catalog with one record shown in the form.
                LocalDBManager& database = LocalDBManager::sharedManager();
                ASSERT_FALSE(database.createTable("Shops", "Store"));
                CatalogBrowserController::sharedController()->selectTableAtIndex(0);
                CatalogBrowserController::sharedController()->newRecord();
                database.waitForBackgroundSave();
                ASSERT_TRUE(notondisk::recordField(DataManagerItemCity));
                // And a picture, saved with it.
                ASSERT_TRUE(window->oneProject()->copyAndAddImageWithSrc(pictureSource, "Kept.png"));
                saveAndWait();
                ASSERT_TRUE(QFileInfo::exists(folder + "/Images/Kept.png"));
                window->checkInProjectNeedToBeSaved();
                ASSERT_FALSE(window->hasUnsavedChanges());

                const QString blocked = folder + "/" + writer.file;
                const auto breakDisk = [&] {
                    switch (failure) {
                    case Blocked:
                        QFile::remove(blocked);
                        return QDir().mkpath(blocked);
                    case MovedAway:
                        return QDir().rename(bundle, away);
                    case ReadOnly:
                        return disk->setReadOnly(true);
                    case FullDisk:
                        return disk->setFull(true);
                    }
                    return false;
                };
                const auto mend = [&] {
                    switch (failure) {
                    case Blocked:
                        return QDir(blocked).removeRecursively();
                    case MovedAway:
                        return QDir().rename(away, bundle);
                    case ReadOnly:
                        return disk->setReadOnly(false);
                    case FullDisk:
                        return disk->setFull(false);
                    }
                    return false;
                };
                ASSERT_TRUE(breakDisk());
                script.record = {};
                const bool made = writer.edit();
                window->checkInProjectNeedToBeSaved();
                if (failure == MovedAway)
                    EXPECT_FALSE(QFileInfo::exists(bundle)) << "written where the bundle was";
                if (!made) {
                    // A picture has nowhere to go once the bundle has gone: refused
                    // as it is taken, nothing is kept that would need a save. So
                    // too where the full disk is every disk this process
                    // writes, the one its copy waits on included.
                    EXPECT_TRUE(failure == MovedAway || (failure == FullDisk && !SmallDisk::mounts()));
                    EXPECT_FALSE(window->hasUnsavedChanges());
                    EXPECT_TRUE(mend());
                    continue;
                }

                // The road: Save when asked, then Try Again once the disk is mended.
                script.answers = {MainWindowPanels::SaveChanges::Save};
                script.buttonAnswers = {0};
                bool mended = false;
                script.beforeButtonAnswer = [&] {
                    if (!std::exchange(mended, true))
                        EXPECT_TRUE(mend());
                };
                bool wentOn = false;
                switch (road) {
                case New:
                    // File > New asks first, then the chooser makes the project.
                    delegate.newProject();
                    if (delegate.newAppWindow() && delegate.newAppWindow()->isVisible()) {
                        delegate.newAppWindow()->newProjectCancel();
                        newProject();
                    }
                    wentOn = window->oneProject() && window->oneProject()->tmpProject();
                    break;
                case Open:
                    script.openChoices = {other + ".bundle"};
                    window->load();
                    wentOn = window->oneProject() && window->oneProject()->savePath() == other;
                    break;
                case OpenRequest:
                    delegate.openFile(other + ".bundle");
                    wentOn = window->oneProject() && window->oneProject()->savePath() == other;
                    break;
                case Close:
                    window->window()->close();
                    wentOn = waitUntil([&] { return !window->oneProject(); }, 3000);
                    break;
                case Quit:
                    window->applicationShouldTerminate([&](bool terminate) { wentOn = terminate; });
                    break;
                case Preview:
                case Publish:
                    // The project is saved first: a save that fails says why and sends
                    // nothing, unless tried again once the disk is mended.
                    script.buttonAnswers = {0};
                    for (int attempt = 0; attempt < 2 && !wentOn; ++attempt) {
                        if (attempt == 1) {
                            EXPECT_TRUE(window->hasUnsavedChanges()) << "marked saved while not on disk";
                            ASSERT_FALSE(script.record.alerts.isEmpty() && script.record.twoButtonQuestions.isEmpty())
                                << "the failed save was not said";
                            EXPECT_TRUE(mend());
                            mended = true;
                        }
                        if (road == Preview)
                            toolbar->preview();
                        else
                            toolbar->publishAppStore();
                        wentOn = waitUntil([&] { return window->setupFlow() != nullptr; }, attempt == 0 ? 300 : 3000);
                    }
                    if (window->setupFlow())
                        window->setupFlow()->cancel();
                    break;
                }
                script.beforeButtonAnswer = {};
                EXPECT_TRUE(wentOn);
                EXPECT_TRUE(mended) << "nothing was said about the edit not on disk";
                if (!mended)
                    mend();
                EXPECT_TRUE(writer.onDisk(folder)) << "the edit is not on disk";
                if (window->oneProject() && window->oneProject()->savePath() == place)
                    EXPECT_FALSE(window->hasUnsavedChanges());
                script.answers = {};
                script.buttonAnswers = {};
            }
        }
    }
    RecordProperty("cells", cells);
}

// A run of failed saves of the shop is said once; the reason of the latest
// replaces the earlier one in the alert still open.
TEST_F(NotOnDiskTest, ARunOfFailedShopSavesIsOneAlert)
{
    const QString place = savedProject("Shop");
    const QString store = place + ".bundle/Contents/Resources/Store.xml";
    QFile::remove(store);
    ASSERT_TRUE(QDir().mkpath(store));
    script.record = {};
    for (int i = 0; i < 5; ++i) {
        LocalStore::sharedManager().addCategory(QString("Tea %1").arg(i));
        EXPECT_FALSE(LocalStoreSaving::quickSave());
    }
    ASSERT_EQ(script.record.alerts.size(), 1);
    EXPECT_EQ(script.record.alerts.first().first, Localized("STORE_LOCAL_NOT_SAVED"));
    // The title and the text together say the failure once, and why in a user's words.
    const QString said = script.record.alerts.first().first + "\n" + script.record.alerts.first().second;
    EXPECT_EQ(said.count("could not be saved"), 1) << said.toStdString();
    EXPECT_TRUE(said.contains("a folder is in the way of the file")) << said.toStdString();
    EXPECT_EQ(script.record.replacedAlertTexts.size(), 4);
    EXPECT_TRUE(window->hasUnsavedChanges());
    // A save that lands ends the run: the next failure is said again.
    ASSERT_TRUE(QDir(store).removeRecursively());
    EXPECT_TRUE(LocalStoreSaving::quickSave());
    EXPECT_FALSE(window->hasUnsavedChanges());
    ASSERT_TRUE(QFile::remove(store));
    ASSERT_TRUE(QDir().mkpath(store));
    LocalStore::sharedManager().addCategory("Tea again");
    EXPECT_FALSE(LocalStoreSaving::quickSave());
    EXPECT_EQ(script.record.alerts.size(), 2);
    ASSERT_TRUE(QDir(store).removeRecursively());
}

// An open request that comes while a question about the open project is
// asked waits for the answer: the question is answered for its own project,
// and the request is handled after it, with its own question.
TEST_F(NotOnDiskTest, AnOpenRequestWaitsForTheQuestionBeforeIt)
{
    OrvAppDelegate delegate;
    delegate.setMainWindow(window.get());
    const QString other = savedProject("Other");
    const QString place = savedProject("Asked");
    const QString store = place + ".bundle/Contents/Resources/Store.xml";
    QFile::remove(store);
    ASSERT_TRUE(QDir().mkpath(store));
    LocalStore::sharedManager().addCategory("Not on disk");
    ASSERT_FALSE(LocalStoreSaving::quickSave());
    script.record = {};
    // Quit asks; while it asks, a later launch names the other project.
    bool openedMeanwhile = false;
    int questions = 0;
    script.beforeButtonAnswer = [&] {
        if (++questions == 1) {
            delegate.openFile(other + ".bundle");
            openedMeanwhile = window->oneProject()->savePath() != place;
        }
    };
    script.buttonAnswers = {2, 1}; // Cancel the quit; leave without the edit for the request
    bool terminate = true;
    window->applicationShouldTerminate([&](bool answer) { terminate = answer; });
    EXPECT_FALSE(terminate) << "Cancel keeps the program";
    EXPECT_FALSE(openedMeanwhile) << "the request did not wait";
    EXPECT_EQ(questions, 1) << "a second question over the first";
    ASSERT_TRUE(window->oneProject());
    EXPECT_EQ(window->oneProject()->savePath(), place);
    // Its turn: it asks about the project it would replace, then opens.
    EXPECT_TRUE(waitUntil([&] { return window->oneProject() && window->oneProject()->savePath() == other; }, 3000));
    EXPECT_EQ(questions, 2);
    script.beforeButtonAnswer = {};
    ASSERT_TRUE(QDir(store).removeRecursively());
}

// An answer given for a project that is no longer the open one does
// nothing: Try Again saves nothing of the next project, and the way out
// it answered for ends there.
TEST_F(NotOnDiskTest, AnAnswerForAProjectThatHasGoneDoesNothing)
{
    const QString other = savedProject("Next");
    const QString place = savedProject("Gone");
    const QString store = place + ".bundle/Contents/Resources/Store.xml";
    QFile::remove(store);
    ASSERT_TRUE(QDir().mkpath(store));
    LocalStore::sharedManager().addCategory("Not on disk");
    ASSERT_FALSE(LocalStoreSaving::quickSave());
    const QByteArray otherSettings = notondisk::contentsOf(other + ".bundle/Contents/Resources/Settings");
    script.record = {};
    // While the question is shown, the project is replaced without a way out.
    script.beforeButtonAnswer = [&] { EXPECT_TRUE(window->openProjectAt(other)); };
    script.buttonAnswers = {0}; // Try Again
    bool answered = false;
    bool terminate = true;
    window->applicationShouldTerminate([&](bool answer) {
        answered = true;
        terminate = answer;
    });
    script.beforeButtonAnswer = {};
    EXPECT_TRUE(answered);
    EXPECT_FALSE(terminate);
    EXPECT_EQ(script.record.twoButtonQuestions.size(), 1);
    ASSERT_TRUE(window->oneProject());
    EXPECT_EQ(window->oneProject()->savePath(), other);
    EXPECT_EQ(notondisk::contentsOf(other + ".bundle/Contents/Resources/Settings"), otherSettings) << "saved by an answer not its own";
    ASSERT_TRUE(QDir(store).removeRecursively());
}

// An alert about a project the user has left goes with it: once a later
// launch's project is opened and the user left without the shop's change,
// the left project's "kept in the open project only" is not over the new one.
TEST_F(NotOnDiskTest, AnAlertAboutTheProjectLeftGoesWithIt)
{
    OrvAppDelegate delegate;
    delegate.setMainWindow(window.get());
    const QString other = savedProject("Next");
    const QString place = savedProject("Left");
    const QString store = place + ".bundle/Contents/Resources/Store.xml";
    QFile::remove(store);
    ASSERT_TRUE(QDir().mkpath(store));
    script.record = {};
    script.holdAlerts = true;
    LocalStore::sharedManager().addCategory("Not on disk");
    ASSERT_FALSE(LocalStoreSaving::quickSave());
    ASSERT_EQ(script.heldAlerts.size(), 1);
    ASSERT_EQ(script.record.alerts.value(0).first, Localized("STORE_LOCAL_NOT_SAVED"));
    script.buttonAnswers = {1}; // Leave Without Them
    delegate.openFile(other + ".bundle");
    EXPECT_TRUE(waitUntil([&] { return window->oneProject() && window->oneProject()->savePath() == other; }, 3000));
    EXPECT_TRUE(script.heldAlerts.isEmpty());
    EXPECT_EQ(script.record.alertsClosed, 1);
    script.holdAlerts = false;
    script.heldAlerts.clear();
    ASSERT_TRUE(QDir(store).removeRecursively());
}
