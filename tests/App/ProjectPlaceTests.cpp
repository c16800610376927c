#include "App/MainWindowController.h"
#include "App/OneModule.h"
#include "App/OneProject.h"
#include "App/OrvAppDelegate.h"
#include "BackOffice/CatalogBrowserController.h"
#include "BackOffice/LocalDBManager.h"
#include "BackOffice/StoreEditorController.h"
#include "Design/AppDesignController.h"
#include "Design/CustomTabIconView.h"
#include "Inspectors/ProjectImageCopy.h"
#include "MainWindowTestSupport.h"
#include "Platform/Localized.h"
#include "Platform/PropertyList.h"

#include <QDirIterator>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace {
namespace projectplace {

// A picture file as a user drops it into a well.
QString pictureFile(const QString& folder, const QString& name, Qt::GlobalColor color)
{
    QDir().mkpath(folder);
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(color);
    const QString path = QDir(folder).filePath(name);
    return picture.save(path) ? path : QString();
}

qsizetype recordsIn(const QString& file)
{
    const QVariantMap database = PropertyList::read(file).value_or(QVariant()).toMap();
    const QVariantList tables = database.value("Tables").toList();
    return tables.isEmpty() ? -1 : tables.first().toMap().value("Records").toMap().size();
}

// Every file below a folder with its bytes, and every folder.
QMap<QString, QByteArray> everythingIn(const QString& folder)
{
    QMap<QString, QByteArray> found;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        found.insert(QDir(folder).relativeFilePath(path), file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<folder>"));
    }
    return found;
}

bool alertSays(const ScriptedPanels::Record& record, const QString& message, const QString& reason)
{
    for (const auto& [title, info] : record.alerts)
        if (title == message && info.contains(reason))
            return true;
    return false;
}

// A question of that message whose text names the reason.
bool questionSays(const ScriptedPanels::Record& record, const QString& message, const QString& reason)
{
    for (qsizetype i = 0; i < record.twoButtonQuestions.size(); ++i)
        if (record.twoButtonQuestions[i].startsWith(message + " | ") && record.twoButtonInfos.value(i).contains(reason))
            return true;
    return false;
}

// A copy of a folder and all below it, as a backup puts it back.
bool copyFolder(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + "/" + QDir(from).relativeFilePath(path);
        if (!QDir().mkpath(it.fileInfo().isDir() ? target : QFileInfo(target).absolutePath()))
            return false;
        if (!it.fileInfo().isDir() && !QFile::copy(path, target))
            return false;
    }
    return true;
}

} // namespace projectplace

// The main window's fixture, under a name of its own: this file may be
// compiled apart from the others that use it.
class ProjectPlaceTest : public MainWindowTest {};

// A project opened through a link, a linked parent folder or a bundle that
// is a link itself, saves like any other once a picture is taken: the
// picture is in the bundle when it is opened again.
TEST_F(ProjectPlaceTest, AProjectOpenedThroughALinkSavesThePicturesTakenInIt)
{
    enum Layout { LinkedParent, LinkedBundle };
    for (const Layout layout : {LinkedParent, LinkedBundle}) {
        SCOPED_TRACE(layout == LinkedParent ? "a linked parent folder" : "a bundle that is a link");
        const QString name = QString("Trip%1").arg(int(layout));
        const QString disk = dir.filePath(QString("disk%1").arg(int(layout)));
        ASSERT_TRUE(QDir().mkpath(disk));
        const QString real = savedProject(QString("disk%1/%2").arg(int(layout)).arg(name)) + ".bundle";
        QString opened;
        if (layout == LinkedParent) {
            ASSERT_TRUE(QFile::link(disk, dir.filePath(QString("linked%1").arg(int(layout)))));
            opened = dir.filePath(QString("linked%1/%2").arg(int(layout)).arg(name));
        } else {
            opened = dir.filePath(name + "-link");
            ASSERT_TRUE(QFile::link(real, opened + ".bundle"));
        }
        ASSERT_TRUE(openAndStart(opened));

        const QString source = projectplace::pictureFile(dir.filePath("in"), "logo.png", Qt::red);
        const QString picture = ProjectImageCopy::copyIntoProject(window->oneProject(), source);
        ASSERT_FALSE(picture.isEmpty());
        // The settings name the picture (a save drops pictures nothing names).
        manager()->moduleWithUUID("UUID-News")->setTitle(picture);
        refresh();
        script.record = {};
        saveAndWait();
        EXPECT_TRUE(script.record.alerts.isEmpty()) << (script.record.alerts.isEmpty() ? "" : script.record.alerts.first().second.toStdString());
        EXPECT_FALSE(marked()) << "the save passed";
        EXPECT_TRUE(QFileInfo::exists(real + "/Contents/Resources/Images/" + picture));

        ASSERT_TRUE(openAndStart(opened));
        EXPECT_FALSE(window->oneProject()->imageWithName(picture).isNull());
        EXPECT_EQ(manager()->moduleWithUUID("UUID-News")->title(), picture);
    }
}

// The project's bundle moved away while open (as when its disk is taken
// out): the catalog editor and the Store tab shown, a catalog edit, a shop
// edit and File > Save are each refused with that reason; no file or folder
// is made where the bundle was, and the bundle moved is not written. Back in
// its place, it saves again.
TEST_F(ProjectPlaceTest, ABundleMovedAwayIsNeitherMadeAgainNorWrittenElsewhere)
{
    QDir().mkpath(resources + "/CatalogFields");
    QFile::copy(ORVALIS_SOURCE_RESOURCES "/CatalogFields/Store.xml", resources + "/CatalogFields/Store.xml");
    const QString place = savedProject("Shop");
    const QString bundle = place + ".bundle";
    LocalDBManager& database = LocalDBManager::sharedManager();
    ASSERT_FALSE(database.createTable("Shops", "Store"));
    CatalogBrowserController* browser = CatalogBrowserController::sharedController();
    browser->selectTableAtIndex(0);
    browser->newRecord();
    ASSERT_FALSE(database.waitForBackgroundSave());
    manager()->addModule(module("ModuleStore", "UUID-ModuleStore_1", "Shop"));
    window->oneProject()->setParseInitialized(false);
    saveAndWait();
    ASSERT_FALSE(marked());
    // A picture waits for the next save.
    const QString source = projectplace::pictureFile(dir.filePath("in"), "logo.png", Qt::blue);
    ASSERT_FALSE(ProjectImageCopy::copyIntoProject(window->oneProject(), source).isEmpty());
    manager()->moduleWithUUID("UUID-News")->setTitle("Moved");
    refresh();

    const QString away = dir.filePath("Away.bundle");
    ASSERT_TRUE(QDir().rename(bundle, away));
    const QMap<QString, QByteArray> before = projectplace::everythingIn(away);
    const QString gone = Localized("PROJECT_FOLDER_GONE");
    script.record = {};

    OrvAppDelegate delegate;
    delegate.setMainWindow(window.get());
    delegate.editCatalogs();
    browser->selectTableAtIndex(0);
    browser->newRecord();
    const std::optional<Error> catalogFailure = database.waitForBackgroundSave();
    ASSERT_TRUE(catalogFailure) << "the background catalog save";
    EXPECT_TRUE(catalogFailure->description.contains(gone)) << catalogFailure->description.toStdString();
    EXPECT_TRUE(projectplace::alertSays(script.record, Localized("CATALOG_SAVE_FAILED"), gone));

    ASSERT_NO_FATAL_FAILURE(newLocalProduct());
    EXPECT_TRUE(projectplace::alertSays(script.record, Localized("STORE_LOCAL_NOT_SAVED"), gone)) << "the shop's save";

    saveAndWait();
    EXPECT_TRUE(projectplace::questionSays(script.record, Localized("PROJECT_NOT_SAVED"), gone)) << "File > Save";
    EXPECT_TRUE(marked()) << "not saved";

    EXPECT_FALSE(QFileInfo::exists(bundle) || QFileInfo(bundle).isSymLink()) << "made again where it was";
    EXPECT_EQ(projectplace::everythingIn(away), before) << "the bundle moved was written";

    ASSERT_TRUE(QDir().rename(away, bundle));
    script.record = {};
    saveAndWait();
    EXPECT_TRUE(script.record.alerts.isEmpty()) << (script.record.alerts.isEmpty() ? "" : script.record.alerts.first().second.toStdString());
    EXPECT_FALSE(marked());
    EXPECT_EQ(projectplace::recordsIn(bundle + "/Contents/Resources/Database.xml"), 2);
}

// The bundle moved away and a copy of it put in its place (brought back
// from a backup), then opened again by the same path with File > Open: the
// project is the copy's, and saves into it.
TEST_F(ProjectPlaceTest, ABundleOpenedAgainOverACopyOfItselfSavesIntoTheCopy)
{
    const QString place = savedProject("Trip");
    const QString bundle = place + ".bundle";
    const QString away = dir.filePath("Away.bundle");
    ASSERT_TRUE(QDir().rename(bundle, away));
    ASSERT_TRUE(projectplace::copyFolder(away, bundle));
    const QMap<QString, QByteArray> before = projectplace::everythingIn(away);

    const OneProject* earlier = window->oneProject();
    script.record = {};
    script.openChoices = {bundle};
    window->load();
    ASSERT_TRUE(waitUntil([&] { return window->oneProject() != earlier && !window->progressOverlay() && started(); }));
    EXPECT_TRUE(script.record.alerts.isEmpty()) << (script.record.alerts.isEmpty() ? "" : script.record.alerts.first().second.toStdString());

    manager()->moduleWithUUID("UUID-News")->setTitle("Brought back");
    refresh();
    saveAndWait();
    EXPECT_TRUE(script.record.alerts.isEmpty()) << (script.record.alerts.isEmpty() ? "" : script.record.alerts.first().second.toStdString());
    EXPECT_FALSE(marked()) << "the save passed";
    EXPECT_TRUE(projectplace::everythingIn(bundle).value("Contents/Resources/Settings").contains("Brought back"));
    EXPECT_EQ(projectplace::everythingIn(away), before) << "the bundle moved away was written";
}

} // namespace
