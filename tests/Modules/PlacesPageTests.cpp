/*
 * Tests the POI list and map modules against an in-memory "Places" table of three records
 * installed in the shared LocalDBManager. The database is reset in both SetUp and TearDown, so no
 * test sees another's tables. The tests check that rows come only from the table named in the
 * settings, that pages and settings survive a reopened module, and that a table chosen later shows
 * only after a restart.
 */
#include "ModuleFixture.h"

#include "BackOffice/LocalDBManager.h"
#include "Lists/iOSListGeneric.h"
#include "Modules/ModulePOIList.h"
#include "Modules/ModulePOIMap.h"
#include "Modules/MyGenericPOIList.h"

namespace {

class PlacesPage : public ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        // Each record has only a title and a latitude.
        auto table = std::make_shared<LocalDBTable>();
        table->setName("Places");
        for (const char* title : {"Harbour", "Castle", "Market"})
            table->addRecord(CatalogItem::fromDictionary({{"DataManagerItemTitle", title}, {"DataManagerItemLatitude", "43.3"}}));
        // Resetting before appending leaves "Places" as the only table.
        LocalDBManager::sharedManager().resetDatabase();
        LocalDBManager::sharedManager().tables().append(table);
    }
    void TearDown() override
    {
        LocalDBManager::sharedManager().resetDatabase();
        ModuleFixture::TearDown();
    }
};

TEST_F(PlacesPage, TheNamedTablesRecordsAreTheRowsAsTheyAre)
{
    struct Row {
        const char* name;
        QVariantMap settings;
        qint64 rows;
    };
    // "places" in lower case finds no rows, so the name lookup is case sensitive; a module with no
    // name has no rows either.
    const Row rows[] = {
        {"the table", {{"TableName", "Places"}}, 3},
        {"another name", {{"TableName", "places"}}, 0},
        {"no name", {}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto module = this->module<ModulePOIList>(row.settings, "ModulePOIList");
        ASSERT_TRUE(module);
        MyGenericPOIList* screen = module->genericPOIList();
        EXPECT_EQ(screen->numberOfSourceItems(), row.rows);
        if (row.rows == 3) {
            const auto table = LocalDBManager::sharedManager().tableWithName("Places");
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(screen->itemSourceAtIndex(i), table->recordAtIndex(i)->dictionary()) << i;
            auto* list = control<iOSListGeneric>(module->pageAtIndex(0), "ListNews");
            ASSERT_TRUE(list);
            EXPECT_EQ(list->numberOfLines(), 3);
            EXPECT_EQ(list->cellStyleClass(), "TableCellPOIList_1");
        }
        // An index past the rows gives an empty map.
        EXPECT_TRUE(screen->itemSourceAtIndex(3).isEmpty());
        EXPECT_TRUE(module->pageAtIndex(0).startsWith("UUID-PagePOIList_"));
        EXPECT_TRUE(module->pageAtIndex(1).startsWith("UUID-PagePOIListDetail_"));
        // There are exactly two pages, the list and its detail; index 2 is empty.
        EXPECT_TRUE(module->pageAtIndex(2).isEmpty());
        const QVariantMap written = module->settings();
        EXPECT_EQ(written.value("CellClass"), "TableCellPOIList_1");
        EXPECT_EQ(written.value("MainPageIdentifier"), "PagePOIList");
        // Reopening from the written settings must write back the same map.
        auto reopened = this->module<ModulePOIList>(written, "ModulePOIList");
        EXPECT_EQ(reopened->settings(), written);
    }
}

TEST_F(PlacesPage, ATableChosenLaterShowsAtTheRestart)
{
    auto module = this->module<ModulePOIList>({}, "ModulePOIList");
    // Naming the table alone does not reload; the rows appear only after restartDataManager.
    module->setTableName("Places");
    EXPECT_EQ(module->genericPOIList()->numberOfSourceItems(), 0);
    module->restartDataManager();
    EXPECT_EQ(module->genericPOIList()->numberOfSourceItems(), 3);
    // A table that goes shows no stale rows.
    LocalDBManager::sharedManager().resetDatabase();
    EXPECT_EQ(module->genericPOIList()->numberOfSourceItems(), 0);
}

TEST_F(PlacesPage, TheMapPageKeepsItsTableNameAndPage)
{
    // The unknown key "Later" must survive the round trip; an index past the pages gives the main
    // page.
    auto module = this->module<ModulePOIMap>({{"TableName", "Places"}, {"Later", 1}}, "ModulePOIMap");
    ASSERT_TRUE(module);
    EXPECT_TRUE(module->pageAtIndex(0).startsWith("UUID-PagePOIMap_"));
    EXPECT_EQ(module->pageAtIndex(5), module->pageAtIndex(0));
    const QVariantMap written = module->settings();
    EXPECT_EQ(written.value("TableName"), "Places");
    EXPECT_EQ(written.value("Later"), 1);
    EXPECT_TRUE(written.contains("MainPageSettings"));
    auto reopened = this->module<ModulePOIMap>(written, "ModulePOIMap");
    EXPECT_EQ(reopened->settings(), written);
}

}
