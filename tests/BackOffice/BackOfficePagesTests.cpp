/*
 * Checks that a picture changed in a catalog or shop editor shows on the phone preview without
 * reselecting the module. The fixture builds a project bundle, points the shared store and
 * database at it, and clears both on teardown. Each row rebuilds its data and adds one module,
 * then shows one of its pages. It then counts red pixels, applies the editor's change, and counts
 * blue and red again. The shared singletons carry state between rows, so every row resets them
 * first.
 */
#include "Modules/ModuleFixture.h"

#include "App/TemplateManager.h"
#include "BackOffice/CatalogCategoriesController.h"
#include "BackOffice/CatalogEntryGenericController.h"
#include "BackOffice/CatalogPictures.h"
#include "BackOffice/LocalDBManager.h"
#include "BackOffice/LocalStoreSaving.h"
#include "Feeds/DataManagerKeys.h"
#include "Store/LocalStore.h"
#include "support/StandInWindow.h"

#include <QTemporaryDir>
#include <functional>

namespace {

// A project with a folder, its shop and catalogs empty, the modules of its
// template manager shown in one phone preview that stays open.
class BackOfficePagesTest : public ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        // An empty optional means the bundle was made. The shared store and database are reset
        // before taking its path, so nothing from another test remains in them.
        ASSERT_FALSE(project.createProjetBundle(dir.filePath("Pages")).has_value());
        LocalStore::sharedManager().resetStore();
        LocalStore::sharedManager().setPath(project.projectPath());
        LocalDBManager::sharedManager().resetDatabase();
        LocalDBManager::sharedManager().setPath(project.projectPath());
        window.project = &project;
        window.manager = &manager;
        display.view()->setFrame(QRectF(0, 0, 1000, 900));
        display.setiPhoneMode();
    }
    void TearDown() override
    {
        // The view is detached first. The database's background save is waited for before the
        // reset and path clear, so it does not run on a cleared database.
        display.setBasicView(nullptr);
        LocalDBManager::sharedManager().waitForBackgroundSave();
        LocalDBManager::sharedManager().resetDatabase();
        LocalDBManager::sharedManager().setPath({});
        LocalStore::sharedManager().resetStore();
        ModuleFixture::TearDown();
    }

    QString solidPicture(const QString& name, const QColor& colour) const
    {
        // A solid 120 x 120 square, 14,400 pixels. The path is returned even if saving failed,
        // since EXPECT_TRUE lets the test go on.
        QImage picture(120, 120, QImage::Format_RGB32);
        picture.fill(colour);
        const QString path = dir.filePath(name);
        EXPECT_TRUE(picture.save(path, "PNG"));
        return path;
    }
    // How many pixels of the phone's screen are of that colour.
    int shown(const QColor& colour) const
    {
        const QImage screen = Image::fromWidget(display.displayDeviceView()).pixels();
        int count = 0;
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x) {
                const QColor at = screen.pixelColor(x, y);
                // The comparison adds 1 or 0. A pixel matches when its summed channel difference
                // is under 30: (215, 35, 30) against red (220, 30, 30) gives 5 + 5 + 0 = 10, so it
                // counts.
                count += qAbs(at.red() - colour.red()) + qAbs(at.green() - colour.green()) + qAbs(at.blue() - colour.blue()) < 30;
            }
        return count;
    }

    QTemporaryDir dir;
    TemplateManager manager;
    StandInWindow window;
    DisplayController display;
};

} // namespace

// A picture changed in the Store or the Catalog tab is on the phone's page
// at once, without the module chosen again or the device switched.
TEST_F(BackOfficePagesTest, APictureChangedInAnEditorIsOnThePhonesPageAtOnce)
{
    const QColor red(220, 30, 30), blue(30, 60, 220);
    const QString first = solidPicture("first.png", red);
    const QString second = solidPicture("second.png", blue);
    LocalDBTablePtr table;
    CatalogItemPtr category;
    CatalogItemPtr record;
    StoreCategoryPtr shopCategory;
    StoreProductPtr product;
    const auto makeCatalog = [&] {
        // The table is named "Trips", the TableName the catalog modules use. Category and record
        // both start with the red picture.
        ASSERT_FALSE(LocalDBManager::sharedManager().createTable("Trips", "Store"));
        table = LocalDBManager::sharedManager().tableWithName("Trips");
        ASSERT_TRUE(table);
        category = table->addCategory("Coast");
        category->setValue(DataManagerItemImage, CatalogPictures::takePicture(table.get(), first));
        record = std::make_shared<CatalogItem>();
        record->setValue(DataManagerItemTitle, "Harbour");
        record->setValue(DataManagerItemImage, CatalogPictures::takePicture(table.get(), first));
        table->addRecord(record, category);
    };
    const auto makeShop = [&] {
        LocalStore& shop = LocalStore::sharedManager();
        // QFile::copy does not overwrite. For the second shop row the copies fail, but the files
        // from the first row are already there with the same content.
        QFile::copy(first, QDir(project.storeImagesPath()).filePath("first.png"));
        QFile::copy(second, QDir(project.storeImagesPath()).filePath("second.png"));
        shopCategory = shop.addCategory("Hats");
        shopCategory->setImageName(QString("first.png"));
        product = std::make_shared<StoreProduct>();
        product->setObjectId("P1");
        product->setName("Cap");
        product->setImageName(QString("first.png"));
        shop.addRecord(product);
    };
    const struct Row {
        const char* name;
        QVariantMap module;
        // Index given to pageAtIndex: 0 for the category rows, 1 for the record and product rows.
        qint32 page;
        std::function<void()> make;
        std::function<void()> change; // as the editor changes it
    } rows[] = {
        {"a catalog's category", {{"identifier", "ModuleCatalog"}, {"UUID", "catalog-1"}, {"TableName", "Trips"}}, 0, makeCatalog,
         [&] {
             CatalogCategoriesController* form = CatalogCategoriesController::sharedController();
             form->setTable(table);
             form->displayCategory(category);
             // The drop goes to the form's own drop zone with the blue picture. The category and
             // table are then detached.
             form->widgetDropZoneImage(form->dropZone(), second);
             form->displayCategory(nullptr);
             form->setTable(nullptr);
         }},
        {"a catalog's record", {{"identifier", "ModuleCatalog"}, {"UUID", "catalog-2"}, {"TableName", "Trips"}}, 1, makeCatalog,
         [&] {
             CatalogEntryGenericController* form = CatalogEntryGenericController::sharedController();
             form->setTable(table);
             form->displayItem(record);
             // The well lives only inside this lambda. Its object name is the image key, the key
             // the record's picture is set under.
             WidgetDropZoneImage well(QRectF(0, 0, 100, 100));
             well.setObjectName(DataManagerItemImage);
             form->widgetDropZoneImage(&well, second);
             form->displayItem(nullptr);
             form->setTable(nullptr);
         }},
        {"the shop's category", {{"identifier", "ModuleStore"}, {"UUID", "shop-1"}}, 0, makeShop,
         [&] {
             shopCategory->setImageName(QString("second.png"));
             // Shop items refer to pictures by file name, so renaming to the copied "second.png"
             // and saving is the whole change.
             LocalStoreSaving::quickSave();
         }},
        {"the shop's product", {{"identifier", "ModuleStore"}, {"UUID", "shop-2"}}, 1, makeShop,
         [&] {
             product->setImageName(QString("second.png"));
             LocalStoreSaving::quickSave();
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The previous row's save is waited for before the reset, so every row starts with an
        // empty database, store and module list.
        LocalDBManager::sharedManager().waitForBackgroundSave();
        LocalDBManager::sharedManager().resetDatabase();
        LocalStore::sharedManager().resetStore();
        manager.setModules({});
        row.make();
        manager.addModule(row.module);
        ASSERT_EQ(manager.modules()->size(), 1);
        const OneModulePtr module = manager.modules()->first();
        // The chosen page's UUID gives the basic view shown in the phone preview.
        display.setBasicView(project.basicViewForUUID(module->pageAtIndex(row.page)));
        // This is an ASSERT, so the change is never judged when the red picture did not show at
        // first.
        ASSERT_GT(shown(red), 400) << "the first picture";
        row.change();
        EXPECT_GT(shown(blue), 400) << "the new picture";
        EXPECT_LT(shown(red), 40) << "the old one gone";
        display.setBasicView(nullptr);
    }
}
