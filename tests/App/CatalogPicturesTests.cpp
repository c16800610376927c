/*
 * Checks what happens to catalog pictures after a save that succeeds. Pictures replaced or deleted
 * through the catalog editor must leave Database.xml, the Images/Catalogs folder and the list of
 * files Publish would send. Pictures that no record names must stay. Each test builds a table from
 * the Store field template and adds records with pictures. It then opens the catalog browser,
 * drops a new file on the record's image well, saves, and compares file names. The helpers write
 * solid-colour PNGs, work out the name the tests expect a taken picture to get, list catalog files
 * on disk and in the upload, read Database.xml back, and find the form's image well.
 */
#include "App/MainWindowController.h"
#include "App/OneProject.h"
#include "App/OrvAppDelegate.h"
#include "BackOffice/CatalogBrowserController.h"
#include "BackOffice/CatalogEntryGenericController.h"
#include "BackOffice/CatalogItem.h"
#include "BackOffice/CatalogPictures.h"
#include "BackOffice/LocalDBManager.h"
#include "BackOffice/LocalDBTable.h"
#include "Canvas/WidgetDropZoneImage.h"
#include "Extensions/DataExtensions.h"
#include "Feeds/DataManagerKeys.h"
#include "MainWindowTestSupport.h"
#include "Platform/PropertyList.h"
#include "Platform/ResourceLocator.h"
#include "Publish/PublishTransferController.h"

#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <gtest/gtest.h>

namespace {
namespace catalogpictures {

// A picture file of that colour, and the name a catalog gives it.
QString pictureFile(const QString& folder, const QString& name, const QColor& color)
{
    // Each colour gives different pixel bytes, so each test picture gets a different
    // content-derived name.
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(color);
    const QString path = QDir(folder).filePath(name);
    image.save(path, "PNG");
    return path;
}

QString catalogName(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    // The expected catalog name is the MD5 of the file's bytes plus ".png", so two identical
    // pictures would share one name.
    return DataExtensions::md5String(file.readAll()) + ".png";
}

// The file names below the project's catalog pictures.
QStringList catalogFiles(const OneProject& project)
{
    QStringList names;
    // Subdirectories are walked so pictures in per-table folders are counted; the list is sorted
    // so comparisons ignore disk order.
    QDirIterator it(project.projectPath() + "/Images/Catalogs", QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        names << QFileInfo(it.next()).fileName();
    names.sort();
    return names;
}

// The catalog pictures Preview and Publish would send.
QStringList uploadedCatalogFiles(const OneProject& project)
{
    const QString root = project.projectPath();
    QStringList names;
    // The "filename" entries are root-relative paths such as "/Images/Catalogs/...". Only those
    // that are still regular files are kept, reduced to bare names to match catalogFiles.
    for (const QVariantMap& entry : PublishTransferController::filesAtPath(root + "/Images", root))
        if (const QString name = entry.value("filename").toString(); name.startsWith("/Images/Catalogs/") && QFileInfo(root + name).isFile())
            names << QFileInfo(name).fileName();
    names.sort();
    return names;
}

// What the catalog file gives for a record's picture: in its category and in Records.
QStringList picturesInFile(const OneProject& project, const QString& uuid)
{
    const std::optional<QVariant> root = PropertyList::read(project.projectPath() + "/Database.xml");
    // A missing or unreadable Database.xml gives an empty map and so an empty result; only the
    // first table is read.
    const QVariantMap table = root ? PropertyList::plain(*root).toMap().value("Tables").toList().value(0).toMap() : QVariantMap();
    QStringList found;
    // Categories hold their own item copies, matched here by UUID. The "category" and "record"
    // prefixes show which copy named which picture.
    for (const QVariant& category : table.value("Categories").toList())
        for (const QVariant& entry : category.toMap().value("Items").toList())
            if (entry.toMap().value(DataManagerItemUUID) == uuid)
                found << "category " + entry.toMap().value(DataManagerItemImage).toString();
    const QVariant record = table.value("Records").toMap().value(uuid);
    if (record.isValid())
        found << "record " + record.toMap().value(DataManagerItemImage).toString();
    return found;
}

WidgetDropZoneImage* recordWell(const QString& key)
{
    // Returns null when no form control has this key or the control is not a WidgetDropZoneImage.
    for (const auto& entry : CatalogEntryGenericController::sharedController()->tableControls())
        if (entry.key == key)
            return qobject_cast<WidgetDropZoneImage*>(entry.control);
    return nullptr;
}

} // namespace catalogpictures
} // namespace

// A record listed in its category by a copy of its own, as the catalog file
// gives it: a picture replaced in the record's form leaves the category's copy
// and the record, then the bundle and the upload with the next save that
// lands, not before; a deleted record's picture leaves too. A picture no
// catalog took stays, named or not.
TEST_F(MainWindowTest, ReplacedAndRemovedRecordPicturesLeaveTheCatalogFileTheBundleAndTheUpload)
{
    using namespace catalogpictures;
    const QString place = savedProject("Shop");
    QDir().mkpath(resources + "/CatalogFields");
    QFile::copy(ORVALIS_SOURCE_RESOURCES "/CatalogFields/Store.xml", resources + "/CatalogFields/Store.xml");
    ResourceLocator::shared().setResourcesPath(resources);
    LocalDBManager& database = LocalDBManager::sharedManager();
    // createTable only works after Store.xml is copied and the resources path is set; the test
    // needs a false return to continue.
    ASSERT_FALSE(database.createTable("Shops", "Store"));
    LocalDBTablePtr table = database.tableAtIndex(0);
    const QString first = pictureFile(dir.path(), "first.png", Qt::red);
    const QString second = pictureFile(dir.path(), "second.png", Qt::green);
    const QString third = pictureFile(dir.path(), "third.png", Qt::blue);
    const CatalogItemPtr category = table->addCategory("Chairs");
    const CatalogItemPtr oak = CatalogItem::fromDictionary(
        {{DataManagerItemTitle, "Oak"}, {DataManagerItemImage, CatalogPictures::takePicture(table.get(), first)}});
    table->addRecord(oak, category);
    const CatalogItemPtr beech = CatalogItem::fromDictionary(
        {{DataManagerItemTitle, "Beech"}, {DataManagerItemImage, CatalogPictures::takePicture(table.get(), third)}});
    table->addRecord(beech, category);
    const QString oakID = oak->uuid();
    const QString beechID = beech->uuid();
    // A template's picture, which nothing names.
    pictureFile(CatalogPictures::folder(table.get()), "Chairs.png", Qt::gray);
    window->save();
    ASSERT_TRUE(openAndStart(place));
    OneProject& project = *window->oneProject();
    // Before any edit, the bundle holds both record pictures plus the unnamed one.
    QStringList all{catalogName(first), catalogName(third), "Chairs.png"};
    all.sort();
    ASSERT_EQ(catalogFiles(project), all);

    OrvAppDelegate delegate;
    delegate.setMainWindow(window.get());
    delegate.editCatalogs();
    CatalogBrowserController* browser = CatalogBrowserController::sharedController();
    browser->selectTableAtIndex(0);
    // The table is looked up again after the project is reopened and the browser selects it, so
    // later lookups use the manager's current table.
    table = database.tableAtIndex(0);
    // The category's first item and oak's record must be different objects, so the edit goes
    // through the category's copy.
    ASSERT_NE(table->itemAtIndex(0, table->itemAtIndex(0)), table->recordWithUUID(oakID)) << "the category holds a copy";
    browser->selectItem(table->itemAtIndex(0, table->itemAtIndex(0)));
    WidgetDropZoneImage* well = recordWell(DataManagerItemImage);
    ASSERT_TRUE(well);
    // Dropping the second file on the well replaces the selected item's picture.
    CatalogEntryGenericController::sharedController()->widgetDropZoneImage(well, second);

    // A save that does not land removes nothing.
    const QString file = project.projectPath() + "/Database.xml";
    // With Database.xml replaced by a directory, the save cannot write the catalog file, and the
    // first picture must still be on disk afterwards.
    ASSERT_TRUE(QFile::remove(file) && QDir().mkdir(file));
    window->save();
    EXPECT_TRUE(catalogFiles(project).contains(catalogName(first)));
    // The directory is removed and the failed save's alerts are cleared, so the final empty-alerts
    // check covers only the later saves.
    ASSERT_TRUE(QDir().rmdir(file));
    script.record.alerts.clear();

    window->save();
    // Both the category copy and the record now name the second picture.
    EXPECT_EQ(picturesInFile(project, oakID), (QStringList{"category " + catalogName(second), "record " + catalogName(second)}));
    QStringList kept{catalogName(second), catalogName(third), "Chairs.png"};
    kept.sort();
    // The first picture has left both the bundle and the upload; the third picture and the unnamed
    // Chairs.png remain.
    EXPECT_EQ(catalogFiles(project), kept);
    EXPECT_EQ(uploadedCatalogFiles(project), kept);

    // A record deleted: its picture goes with the next save.
    browser->selectItem(table->itemAtIndex(1, table->itemAtIndex(0)));
    ASSERT_EQ(browser->currentRecord()->uuid(), beechID);
    browser->deleteRecord();
    window->save();
    // A deleted record is listed neither in its category nor in Records.
    EXPECT_TRUE(picturesInFile(project, beechID).isEmpty());
    kept = QStringList{catalogName(second), "Chairs.png"};
    kept.sort();
    EXPECT_EQ(catalogFiles(project), kept);
    EXPECT_EQ(uploadedCatalogFiles(project), kept);
    // No save after the failed one raised an alert.
    EXPECT_TRUE(script.record.alerts.isEmpty());
}

// A never-saved project takes its pictures into its temporary bundle at once:
// a record picture replaced there does not go with the first save.
TEST_F(MainWindowTest, ANeverSavedProjectsReplacedRecordPictureStaysBehindAtItsFirstSave)
{
    using namespace catalogpictures;
    // A new project lives in a temporary bundle until its first save, as the next assertion
    // checks.
    newProject();
    ASSERT_TRUE(window->oneProject()->tmpProject());
    QDir().mkpath(resources + "/CatalogFields");
    QFile::copy(ORVALIS_SOURCE_RESOURCES "/CatalogFields/Store.xml", resources + "/CatalogFields/Store.xml");
    ResourceLocator::shared().setResourcesPath(resources);
    LocalDBManager& database = LocalDBManager::sharedManager();
    ASSERT_FALSE(database.createTable("Shops", "Store"));
    const LocalDBTablePtr table = database.tableAtIndex(0);
    const QString first = pictureFile(dir.path(), "first.png", Qt::red);
    const QString second = pictureFile(dir.path(), "second.png", Qt::green);
    const CatalogItemPtr oak = CatalogItem::fromDictionary(
        {{DataManagerItemTitle, "Oak"}, {DataManagerItemImage, CatalogPictures::takePicture(table.get(), first)}});
    table->addRecord(oak, table->addCategory("Chairs"));

    OrvAppDelegate delegate;
    delegate.setMainWindow(window.get());
    delegate.editCatalogs();
    CatalogBrowserController* browser = CatalogBrowserController::sharedController();
    browser->selectTableAtIndex(0);
    // The record object itself is selected here, not a category copy.
    browser->selectItem(oak);
    WidgetDropZoneImage* well = recordWell(DataManagerItemImage);
    ASSERT_TRUE(well);
    CatalogEntryGenericController::sharedController()->widgetDropZoneImage(well, second);
    QStringList both{catalogName(first), catalogName(second)};
    both.sort();
    // While the project is temporary, the replaced picture is not removed from the bundle at once.
    EXPECT_EQ(catalogFiles(*window->oneProject()), both) << "the temporary bundle holds both";

    // The scripted save location answers the save prompt that a temporary project raises.
    script.savePlaces.push_back(dir.filePath("Shop"));
    window->save();
    ASSERT_FALSE(window->oneProject()->tmpProject());
    EXPECT_EQ(picturesInFile(*window->oneProject(), oak->uuid()),
              (QStringList{"category " + catalogName(second), "record " + catalogName(second)}));
    // Only the picture still in use reaches the saved bundle; the replaced one stays behind.
    EXPECT_EQ(catalogFiles(*window->oneProject()), QStringList{catalogName(second)});
    EXPECT_TRUE(script.record.alerts.isEmpty());
}
