/*
 * Checks the catalog and favourites modules against a database built in memory. SetUp fills the
 * shared LocalDBManager with four tables, the helpers build a module over one of them, and
 * TearDown empties the manager so the next test starts clean. The record, category and table
 * helpers shape dictionaries the way a loaded file gives them, with the Records index keeping its
 * given order. Tests cover settings round trips, which pages a module offers and when its record
 * page is rebuilt, and the rows each screen draws from the table. They also cover the picture
 * folders and titles the controls get and the tool bar settings of record pages.
 */
#include "Modules/ModuleFixture.h"

#include "BackOffice/LocalDBManager.h"
#include "Canvas/iOSToolBar.h"
#include "Feeds/DataManagerKeys.h"
#include "Lists/iOSGridGenericView.h"
#include "Lists/iOSListGeneric.h"
#include "Platform/PropertyList.h"
#include "StoreModules/ModuleCatalog.h"
#include "StoreModules/ModuleCatalogFavorites.h"
#include "StoreModules/MyGenericCatalogCategoriesGrid.h"
#include "StoreModules/MyGenericCatalogCategoriesList.h"
#include "StoreModules/MyGenericCatalogFavorites.h"
#include "StoreModules/MyGenericCatalogRecordGrid.h"
#include "StoreModules/MyGenericCatalogRecordList.h"
#include "StoreModules/MyGenericCatalogRecordRecipe.h"
#include "StoreModules/MyGenericCatalogRecordStore.h"

#include <QDir>

namespace {

QVariantMap record(const QString& uuid)
{
    // The title is the UUID after its first seven characters, so "Record-A1" is titled "A1".
    return {{DataManagerItemUUID, uuid}, {DataManagerItemTitle, uuid.mid(7)}};
}

QVariantMap category(const QString& uuid, const QVariantList& items)
{
    // The title drops the first nine characters: "Category-A" is titled "A". Items holds the
    // category's children, records or categories.
    return {{DataManagerItemUUID, uuid}, {DataManagerItemTitle, uuid.mid(9)}, {"Items", items}};
}

// Builds one table dictionary: its UUID is "Table-" plus the name, which later shows up in the
// cache path "Catalogs/Table-Dishes".
QVariantMap table(const QString& name, const QString& type, const QVariantList& tree, const QStringList& records)
{
    // In this order, as a file gives it.
    PropertyList::OrderedDictionary index{records, {}};
    // Records is keyed by UUID; the keys list keeps the order given, which is the order the
    // favourites list shows.
    for (const QString& uuid : records)
        index.values.insert(uuid, record(uuid));
    return {{"Name", name}, {"Type", type}, {"UUID", "Table-" + name}, {"Categories", tree},
            {"Records", QVariant::fromValue(index)}};
}

class CatalogModules : public ModuleFixture {
protected:
    void SetUp() override
    {
        // The base SetUp runs first so the project and shared managers exist before the tables are
        // set.
        ModuleFixture::SetUp();
        // Category A (record A1, category S (record B)), category C (record C1), record R; Records also hold X,
        // which the tree does not, and not D, which the tree does.
        const QVariantList tree{category("Category-A", {record("Record-A1"), category("Category-S", {record("Record-B")})}),
                                category("Category-C", {record("Record-C1")}), record("Record-R"), record("Record-D")};
        // Flat has a record but no category at the top. Shops and Odd are empty. Odd has a type of
        // its own that the tests use for the plain record page.
        db.setTables({table("Dishes", "Recipe", tree, {"Record-X", "Record-A1", "Record-B", "Record-C1", "Record-R"}),
                      table("Flat", "Store", {record("Record-R")}, {"Record-R"}),
                      table("Shops", "Store", {}, {}),
                      table("Odd", "RedoVodaravi", {}, {})});
    }
    void TearDown() override
    {
        // The manager is shared by every test, so its tables are reset before the base teardown.
        db.resetDatabase();
        ModuleFixture::TearDown();
    }

    // TableName defaults to Dishes unless the caller gives one; Title is always "Menu", which the
    // header titles are compared against later.
    std::shared_ptr<ModuleCatalog> catalog(QVariantMap settings = {})
    {
        if (!settings.contains("TableName"))
            settings.insert("TableName", "Dishes");
        settings.insert("Title", "Menu");
        return module<ModuleCatalog>(settings, "ModuleCatalog");
    }
    std::shared_ptr<ModuleCatalogFavorites> favorites(QVariantMap settings = {})
    {
        // Unlike catalog(), the table is always Dishes, even when the caller passes another.
        settings.insert("TableName", "Dishes");
        return module<ModuleCatalogFavorites>(settings, "ModuleCatalogFavorites");
    }
    QString pageIdentifier(const QString& uuid) const
    {
        // Empty when the UUID names no view or a view that is not an iOSSimpleView.
        const auto* page = dynamic_cast<iOSSimpleView*>(project.viewWithUUID(uuid));
        return page ? page->identifier() : QString();
    }

    LocalDBManager& db = LocalDBManager::sharedManager();
};

TEST_F(CatalogModules, SettingsComeBackAndAbsentKeysGiveTheDefaults)
{
    // A module made with no page or cell settings shows the defaults both through its getters and
    // in the settings it writes.
    auto bare = catalog();
    EXPECT_EQ(bare->mainPageIdentifier(), "PageGenericGrid");
    EXPECT_EQ(bare->secondPageIdentifier(), "PageGenericList");
    const QVariantMap defaults = bare->settings();
    EXPECT_EQ(defaults.value("GridCategoryCellClass"), "GridCellCatalogCategory_1");
    EXPECT_EQ(defaults.value("ListCategoryCellClass"), "TableCellCatalogCategory_1");
    EXPECT_EQ(defaults.value("GridRecordCellClass"), "GridCellCatalogRecord_1");
    EXPECT_EQ(defaults.value("ListRecordCellClass"), "TableCellCatalogRecord_1");
    EXPECT_EQ(defaults.value("SlideRecordClass"), "SlideRecordClass");
    EXPECT_EQ(defaults.value("DetailPageIdentifier"), "PageCatalogRecordRecipe");

    const QVariantMap settings{{"MainPageIdentifier", "PageGenericList"}, {"SecondPageIdentifier", "PageGenericGrid"},
                               {"GridRecordCellClass", "GridCellCatalogRecord_2"}, {"SlideRecordClass", "Slide_2"},
                               {"CategoriesSettings", QVariantMap{{"BackgroundColor", "FF0000"}}},
                               {"ListSettings", QVariantMap{{"BackgroundColor", "00FF00"}}},
                               {"DetailSettings", QVariantMap{{"HeaderTitle", "Dish"}, {"ToolBar", QVariantMap{{"TintColor", "00FF00"}}}}},
                               {"Unknown", 5}};
    auto first = catalog(settings);
    const QVariantMap written = first->settings();
    // Keys the module does not know, such as Unknown, must be written back unchanged.
    for (const char* key : {"MainPageIdentifier", "SecondPageIdentifier", "GridRecordCellClass", "SlideRecordClass", "Unknown"})
        EXPECT_EQ(written.value(key), settings.value(key)) << key;
    EXPECT_EQ(written.value("TableName"), "Dishes");
    EXPECT_EQ(written.value("CategoriesSettings").toMap().value("BackgroundColor"), "FF0000");
    EXPECT_EQ(written.value("ListSettings").toMap().value("BackgroundColor"), "00FF00");
    EXPECT_EQ(written.value("DetailSettings").toMap().value("HeaderTitle"), "Dish");
    EXPECT_EQ(written.value("DetailSettings").toMap().value("ToolBar").toMap().value("TintColor"), "00FF00");
    // Building from what was written and writing again must give the same map, so a save and load
    // cycle is stable.
    auto again = catalog(written);
    EXPECT_EQ(again->settings(), written);
}

TEST_F(CatalogModules, PagesFollowTheTopLevelOfTheTable)
{
    auto module = catalog();
    // Dishes has categories at the top, so the pages are: categories (a grid by default), records
    // (a list by default), and the record page. Index 3 is past the end and gives an empty UUID.
    ASSERT_EQ(module->numberOfPages(), 3);
    EXPECT_EQ(module->pageAtIndex(0), module->genericCategoriesGrid()->pageMain());
    EXPECT_EQ(module->pageAtIndex(1), module->genericRecordList()->pageMain());
    EXPECT_EQ(module->pageAtIndex(2), module->genericRecord()->pageMain());
    EXPECT_EQ(module->pageAtIndex(3), QString());
    // A main template other than PageGenericGrid, here an unknown one, gives the categories list;
    // the second template picks the record grid.
    module->setPageTemplate("PageAnything");
    module->setPageTemplateSecond("PageGenericGrid");
    EXPECT_EQ(module->pageAtIndex(0), module->genericCategoriesList()->pageMain());
    EXPECT_EQ(module->pageAtIndex(1), module->genericRecordGrid()->pageMain());

    // No category at the top: the records first, then the record page.
    auto flat = catalog({{"TableName", "Flat"}});
    EXPECT_EQ(flat->numberOfPages(), 2);
    EXPECT_EQ(flat->pageAtIndex(0), flat->genericRecordList()->pageMain());
    EXPECT_EQ(flat->pageAtIndex(1), flat->genericRecord()->pageMain());
    // With two pages, an index past the end still gives the record page, unlike the empty UUID of
    // the three-page case.
    EXPECT_EQ(flat->pageAtIndex(2), flat->genericRecord()->pageMain());
    // The module counts nothing itself: a category added to the table is a page more.
    db.tableWithName("Flat")->addCategory("New");
    EXPECT_EQ(flat->numberOfPages(), 3);
    // A table that does not exist counts as having no category: two pages.
    EXPECT_EQ(catalog({{"TableName", "None"}})->numberOfPages(), 2);
}

TEST_F(CatalogModules, TheRecordPageFollowsTheTypeAndIsBuiltAgainOnlyWhenItChanges)
{
    // The table's Store type wins over the DetailPageIdentifier given in settings.
    auto module = catalog({{"TableName", "Shops"}, {"DetailPageIdentifier", "PageCatalogRecordRecipe"}});
    EXPECT_EQ(module->detailPageIdentifier(), "PageCatalogRecordStore");
    MyGenericCatalogRecord* store = module->genericRecord();
    ASSERT_TRUE(dynamic_cast<MyGenericCatalogRecordStore*>(store));
    EXPECT_EQ(pageIdentifier(store->pageMain()), "PageCatalogRecordStore");

    // Another table of the same type keeps the same record page object through the restart.
    module->setTableName("Flat"); // another table of shops
    module->restartDataManager();
    EXPECT_EQ(module->genericRecord(), store);

    module->setTableName("Dishes");
    module->restartDataManager();
    auto* recipe = dynamic_cast<MyGenericCatalogRecordRecipe*>(module->genericRecord());
    ASSERT_TRUE(recipe);
    EXPECT_EQ(pageIdentifier(recipe->pageMain()), "PageCatalogRecordRecipe");
    EXPECT_EQ(module->pageAtIndex(2), recipe->pageMain());

    // A page keeps what it was built with.
    module->setDetailPageIdentifier("PageCatalogRecordStore");
    // Changing the identifier afterwards does not rebuild the page; the new name only takes effect
    // when the record page is next built.
    EXPECT_EQ(pageIdentifier(recipe->pageMain()), "PageCatalogRecordRecipe");

    // No table: the plain record page, built again at every restart.
    module->setTableName("None");
    module->restartDataManager();
    MyGenericCatalogRecord* plain = module->genericRecord();
    EXPECT_FALSE(dynamic_cast<MyGenericCatalogRecordRecipe*>(plain) || dynamic_cast<MyGenericCatalogRecordStore*>(plain));
    EXPECT_EQ(module->detailPageIdentifier(), "PageCatalogRecord");
    // Unlike the typed pages, the plain page is a new object after each restart.
    module->restartDataManager();
    EXPECT_NE(module->genericRecord(), plain);
}

TEST_F(CatalogModules, ATableOfThePublishedAppsOwnTypeWritesItsPageOneSaveLate)
{
    auto module = catalog({{"TableName", "Odd"}});
    // Odd's type has no record page of its own, so the plain record page is used.
    EXPECT_EQ(module->detailPageIdentifier(), "PageCatalogRecord");
    const QVariantMap first = module->settings();
    // The first settings() call writes the plain name; from the second call on, the type's name is
    // written. Loading that name back still gives the plain page.
    EXPECT_EQ(first.value("DetailPageIdentifier"), "PageCatalogRecord");
    const QVariantMap second = module->settings();
    EXPECT_EQ(second.value("DetailPageIdentifier"), "PageCatalogRecordRedoVodaravi");
    EXPECT_EQ(module->settings().value("DetailPageIdentifier"), "PageCatalogRecordRedoVodaravi");
    EXPECT_EQ(catalog(second)->detailPageIdentifier(), "PageCatalogRecord");
}

TEST_F(CatalogModules, FavouritesKeepTheirFixedPagesAndRowStyle)
{
    // All three settings are ignored: favourites keep a list main page, the recipe detail page and
    // the first row style.
    auto module = favorites({{"MainPageIdentifier", "PageGenericGrid"}, {"DetailPageIdentifier", "PageX"},
                             {"ListRecordCellClass", "TableCellCatalogRecord_9"}});
    EXPECT_EQ(module->mainPageIdentifier(), "PageGenericList");
    EXPECT_EQ(module->detailPageIdentifier(), "PageRecipesDetail");
    EXPECT_EQ(module->listRecordCellClass(), "TableCellCatalogRecord_1");
    // Two pages: the list and the record page; index 2 is empty.
    EXPECT_EQ(module->numberOfPages(), 2);
    EXPECT_EQ(pageIdentifier(module->pageAtIndex(0)), "PageGenericList");
    EXPECT_EQ(module->pageAtIndex(1), module->genericDetail()->pageMain());
    EXPECT_EQ(module->pageAtIndex(2), QString());
    // The record page is a recipe's, under its own name, so that a second
    // favourites list gets a page of its own.
    EXPECT_EQ(pageIdentifier(module->pageAtIndex(1)), "PageRecipesDetail");
    EXPECT_TRUE(control<iOSView>(module->pageAtIndex(1), "ScrollView"));
    auto second = favorites();
    EXPECT_EQ(pageIdentifier(second->pageAtIndex(1)), "PageRecipesDetail");
    // Same page identifier but a different page UUID, so each favourites module owns its record
    // page.
    EXPECT_NE(second->pageAtIndex(1), module->pageAtIndex(1));
    auto* list = control<iOSListGeneric>(module->pageAtIndex(0), "ListGeneric");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->settings().value("CellStyleClass"), "TableCellCatalogRecord_1");
    const QVariantMap written = module->settings();
    EXPECT_EQ(written.value("ListRecordCellClass"), "TableCellCatalogRecord_1");
    EXPECT_EQ(written.value("TableName"), "Dishes");
}

// Category A (A1, S (B)), category C (C1), R, and D, which Records lacks; Records: X, A1, B, C1, R.
TEST_F(CatalogModules, EachScreenShowsItsRowsOfTheTable)
{
    auto module = catalog();
    auto fav = favorites();
    struct Row {
        const char* screen;
        qint64 count;
        QStringList titles;
    };
    // Reads every source row, writing "nil" for an empty item, and checks that the index just past
    // the end gives an empty item.
    auto rowsOf = [](auto* screen) {
        QStringList list;
        for (qint32 i = 0; i < screen->numberOfSourceItems(); ++i) {
            const QVariantMap item = screen->itemSourceAtIndex(i);
            list << (item.isEmpty() ? QStringLiteral("nil") : item.value(DataManagerItemTitle).toString());
        }
        EXPECT_TRUE(screen->itemSourceAtIndex(qint32(screen->numberOfSourceItems())).isEmpty());
        return list;
    };
    // The category screens show the whole top level of the tree, records R and D included.
    const QStringList top{"A", "C", "R", "D"};
    // The record screens flatten the tree: A1, B from the nested category S, C1, R, and D as nil
    // because Records has no D.
    const QStringList tree{"A1", "B", "C1", "R", "nil"};
    EXPECT_EQ(rowsOf(module->genericCategoriesGrid()), top);
    EXPECT_EQ(rowsOf(module->genericCategoriesList()), top);
    EXPECT_EQ(rowsOf(module->genericRecordGrid()), tree);
    EXPECT_EQ(rowsOf(module->genericRecordList()), tree);
    // Favourites follow the Records order, so X appears though the tree lacks it, and D does not.
    EXPECT_EQ(rowsOf(fav->genericList()), (QStringList{"X", "A1", "B", "C1", "R"}));

    // A category row is the category whole; a record row is the record of Records, not its tree entry.
    EXPECT_EQ(module->genericCategoriesList()->itemSourceAtIndex(0).value("Items").toList().size(), 2);
    db.tableWithName("Dishes")->recordWithUUID("Record-B")->setValue(DataManagerItemTitle, "Edited");
    // Row 1 is B; its new title shows the row is read from Records at call time, not copied from
    // the tree.
    EXPECT_EQ(module->genericRecordList()->itemSourceAtIndex(1).value(DataManagerItemTitle), "Edited");

    // The controls get the same rows: the grid all of them, the list its first seven.
    module->refresh();
    auto* grid = control<iOSGridGenericView>(module->genericRecordGrid()->pageMain(), "GridView");
    auto* list = control<iOSListGeneric>(module->genericRecordList()->pageMain(), "ListGeneric");
    ASSERT_TRUE(grid && list);
    // The grid's data source is the record grid screen itself.
    EXPECT_EQ(grid->dataSource().get(), static_cast<iOSGridGenericViewDataSource*>(module->genericRecordGrid()));
    EXPECT_EQ(list->numberOfLines(), 5);
    // Ten records are added straight to the table, then a second refresh passes the new rows to
    // the list.
    for (int i = 0; i < 10; ++i)
        db.tableWithName("Dishes")->addRecord(CatalogItem::fromDictionary({{DataManagerItemTitle, "More"}}));
    module->refresh();
    EXPECT_EQ(list->numberOfLines(), 7);
}

TEST_F(CatalogModules, ScreensShowTheTablesPicturesAndTheModulesTitle)
{
    auto module = catalog();
    auto fav = favorites();
    const QString catalogs = QDir(project.imagesPath()).filePath("Catalogs");
    auto* list = control<iOSListGeneric>(module->genericRecordList()->pageMain(), "ListGeneric");
    auto* grid = control<iOSGridGenericView>(module->genericCategoriesGrid()->pageMain(), "GridView");
    ASSERT_TRUE(list && grid);
    // Both controls get the same folder: Catalogs under the project images path, then the table's
    // UUID.
    EXPECT_EQ(list->cachePath(), catalogs + "/Table-Dishes");
    EXPECT_EQ(grid->cachePath(), catalogs + "/Table-Dishes");

    const struct {
        const char* name;
        QString folder;
    } cases[] = {{"None", catalogs}, {"Bad", QString()}};
    // tables() gives the manager's own list, so the appended table is found by name like the
    // others.
    db.tables().append(std::make_shared<LocalDBTable>());
    db.tables().last()->initWithDictionary({{"Name", "Bad"}, {"UUID", "../../elsewhere"}});
    for (const auto& c : cases) {
        module->setTableName(c.name);
        module->refresh();
        EXPECT_EQ(list->cachePath(), c.folder) << c.name;
        EXPECT_EQ(grid->cachePath(), c.folder) << c.name;
    }

    for (const MyGenericView* screen : std::initializer_list<const MyGenericView*>{
             module->genericCategoriesGrid(), module->genericCategoriesList(), module->genericRecordGrid(), module->genericRecordList()})
        EXPECT_EQ(dynamic_cast<iOSSimpleView*>(project.viewWithUUID(screen->pageMain()))->headerTitle(), "Menu");
    EXPECT_NE(dynamic_cast<iOSSimpleView*>(project.viewWithUUID(fav->pageAtIndex(0)))->headerTitle(), fav->title());
}

TEST_F(CatalogModules, RecordPagesKeepTheirToolBarSettings)
{
    auto module = catalog();
    auto* page = module->genericRecord();
    auto* bar = control<iOSToolBar>(page->pageMain(), "Toolbar");
    ASSERT_TRUE(bar);
    // The record page writes its tool bar settings under a ToolBar map; changing two values and
    // the header title and setting them back must read back unchanged.
    QVariantMap settings = page->settings();
    ASSERT_TRUE(settings.contains("ToolBar"));
    QVariantMap barSettings = settings.value("ToolBar").toMap();
    barSettings.insert("TintColor", "FF0000");
    barSettings.insert("BarStyle", qint64(1));
    settings.insert("ToolBar", barSettings);
    settings.insert("HeaderTitle", "Recipe card");
    page->setSettings(settings);
    EXPECT_EQ(page->settings().value("ToolBar"), QVariant(barSettings));
    EXPECT_EQ(page->settings().value("HeaderTitle"), "Recipe card");

    // The plain record page has no tool bar, and writes none.
    auto plain = catalog({{"TableName", "None"}});
    // The module over a missing table uses the plain record page.
    EXPECT_FALSE(plain->genericRecord()->settings().contains("ToolBar"));
}

} // namespace
