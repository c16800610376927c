/*
 * Runs the catalog module end to end on a real template project. The template's database is
 * loaded, saved into a temporary bundle, and the catalog module is built from the template's own
 * settings entry. Each of the module's three pages is drawn in a phone-sized display and kept as a
 * snapshot. The drawings are then measured by counting ink pixels, and the record list control is
 * checked for its rows and picture folder. Last, an inspector switches the module to a new table
 * while the categories page is on screen, and a second capture must show the page redrawn.
 */
#include "Modules/ScreenFixture.h"

#include "App/LocalDataFile.h"
#include "App/ModuleClasses.h"
#include "BackOffice/LocalDBManager.h"
#include "Canvas/DisplayController.h"
#include "Canvas/DisplayDeviceView.h"
#include "Feeds/DataManagerKeys.h"
#include "Inspectors/InspectorCatalogController.h"
#include "Lists/iOSListGeneric.h"
#include "Lists/iOSTableCell.h"
#include "Platform/Image.h"
#include "Platform/PropertyList.h"
#include "StoreModules/ModuleCatalog.h"
#include "StoreModules/MyGenericCatalogRecordGrid.h"
#include "support/Snapshot.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>

namespace {

// Pixels that are neither white nor light grey: pictures and text drawn.
int inkIn(const QImage& image, const QRect& area)
{
    // Counts every pixel of the rectangle, both edges included, so the result is at most width
    // times height.
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ink += qGray(image.pixel(x, y)) < 200 || image.pixelColor(x, y).saturation() > 60 ? 1 : 0;
    return ink;
}

using CatalogMainRoad = OpenProject;

// A new project from the recipe template, made as the main window makes it,
// shows its catalog's categories, records and record page in the phone.
TEST_F(CatalogMainRoad, ANewRecipeProjectShowsItsCatalogInThePhone)
{
    // The template folder is read twice: once as the database and settings source, once as the
    // project template.
    const QString folder = QStringLiteral(ORVALIS_SOURCE_RESOURCES "/Templates/VoZevoZudod.bundle/Contents/Resources/Project");
    // ASSERT_FALSE on these calls expects no error back; the database is reset before loading so
    // nothing from an earlier test is mixed in.
    ASSERT_FALSE(project.createTmpBundle());
    LocalDataFile& database = LocalDataFile::localDatabase();
    database.reset();
    ASSERT_FALSE(database.loadWithPath(folder));
    // Pointing the loaded database at the temporary project and saving it puts the database file
    // in the bundle before the template is loaded over it.
    database.setPath(project.projectPath());
    ASSERT_FALSE(database.quickSave());
    ASSERT_TRUE(project.loadTemplate(folder));
    project.copyCatalogImages(folder);

    QVariantMap settings;
    // A missing Settings file gives an empty map through value_or, so no entry matches and the
    // next assert fails. When several entries match, the last one wins.
    for (const QVariant& entry : PropertyList::read(folder + "/Settings").value_or(QVariant()).toMap().value("modules").toList())
        if (entry.toMap().value("identifier") == "ModuleCatalog")
            settings = entry.toMap();
    ASSERT_FALSE(settings.isEmpty());
    auto module = std::dynamic_pointer_cast<ModuleCatalog>(createModule(settings));
    ASSERT_TRUE(module);
    // Three pages: categories, records, then the record page.
    ASSERT_EQ(module->numberOfPages(), 3);

    const LocalDBTablePtr table = LocalDBManager::sharedManager().tableWithName(module->tableName());
    ASSERT_TRUE(table);
    // Catalog pictures live under the project's images folder in Catalogs/<table UUID>, which
    // copyCatalogImages must have filled for every record.
    const QString pictures = QDir(project.imagesPath()).filePath("Catalogs/" + table->UUID());
    for (const CatalogItemPtr& record : table->allRecords())
        EXPECT_TRUE(QFileInfo::exists(pictures + "/" + record->value(DataManagerItemImage).toString()));

    DisplayController display;
    // The display is sized before switching to phone mode, and every page below is drawn at this
    // size.
    display.view()->setFrame(QRectF(0, 0, 1000, 900));
    display.setiPhoneMode();
    const char* names[] = {"catalog-categories.png", "catalog-records.png", "catalog-record.png"};
    QList<QImage> shown;
    // The pixels of each page are kept so that the ink checks below can run on the categories page
    // (shown[0]) after other pages have been set.
    for (qint32 page = 0; page < 3; ++page) {
        display.setBasicView(project.basicViewForUUID(module->pageAtIndex(page)));
        const Image picture = Image::fromWidget(display.displayDeviceView());
        saveSnapshot(picture, names[page]);
        shown << picture.pixels();
    }

    // Page 1 is the record list; its ListGeneric control gives the rows and the picture folder
    // actually used.
    auto* list = dynamic_cast<iOSListGeneric*>(project.viewWithUUID(module->pageAtIndex(1))->viewWithIdentifier("ListGeneric"));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->numberOfLines(), 5);
    EXPECT_EQ(list->cachePath(), pictures);
    QStringList rows;
    for (qint32 row = 0; row < list->numberOfLines(); ++row)
        rows << list->cellAtIndex(row)->contentItem().value(DataManagerItemTitle).toString();
    EXPECT_EQ(rows, (QStringList{"Tomato soup", "Bruschetta", "Risotto", "Roast chicken", "Apple crumble"}));
    // The category tiles show their pictures: far more ink than titles alone.
    const QImage& grid = shown[0];
    // The middle half of the width and a third of the height from a quarter down. A 400 by 800
    // image gives the rectangle x 100, y 200, 200 by 266.
    const QRect tiles(grid.width() / 4, grid.height() / 4, grid.width() / 2, grid.height() / 3);
    EXPECT_GT(inkIn(grid, tiles), 2000);

    // Another catalog chosen in the module's inspector: the categories page
    // shown lists its one category, without being chosen again.
    ASSERT_FALSE(LocalDBManager::sharedManager().createTable("Wines", table->type()));
    const LocalDBTablePtr wines = LocalDBManager::sharedManager().tableWithName("Wines");
    ASSERT_TRUE(wines);
    wines->addCategory("Reds");
    // The categories page is put on the display before the inspector acts, so the capture below
    // can only differ if the change reaches the page already shown.
    display.setBasicView(project.basicViewForUUID(module->pageAtIndex(0)));
    InspectorCatalogController inspector;
    inspector.setCatalog(module.get());
    // Choosing the entry in the popup alone does nothing; changeSource applies it to the module.
    inspector.popupSource()->setCurrentIndex(inspector.popupSource()->findText("Wines"));
    inspector.changeSource();
    EXPECT_EQ(module->tableName(), "Wines");
    const QImage switched = Image::fromWidget(display.displayDeviceView()).pixels();
    saveSnapshot(Image(switched), "catalog-categories-switched.png");
    // The second tile of the recipes ("Mains") is gone: the new catalog has one category.
    const QRect secondTile(190, 160, 140, 140);
    EXPECT_GT(inkIn(grid, secondTile), 5000);
    EXPECT_LT(inkIn(switched, secondTile), 50);
}

} // namespace
