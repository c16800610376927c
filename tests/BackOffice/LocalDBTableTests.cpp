/*
 * Tests LocalDBTable, which holds a tree of categories and records under a "Category-Root" item
 * together with a flat Records map, loads both from initWithDictionary and writes them back
 * through savedTable. Lookups search the tree in pre-order, either from the root or only below a
 * given category, while index-based calls count just the direct items of one category. The later
 * tests check that adding, deleting and importing keep the tree and Records in step.
 */
#include "BackOffice/LocalDBTable.h"

#include "CatalogTestSupport.h"
#include "Feeds/DataManagerKeys.h"
#include "Platform/PropertyList.h"

#include <QRegularExpression>
#include <functional>

#include <gtest/gtest.h>

namespace {

// Builds a record whose title is its UUID without the 7-character "Record-" prefix, so "Record-A1"
// gets the title "A1".
QVariantMap record(const QString& uuid)
{
    return {{DataManagerItemUUID, uuid}, {DataManagerItemTitle, uuid.mid(7)}};
}

QVariantMap category(const QString& uuid, const QVariantList& items)
{
    // The title drops the 9-character "Category-" prefix, so "Category-S" gets "S"; the "Items"
    // list is what makes the entry a category.
    return {{DataManagerItemUUID, uuid}, {DataManagerItemTitle, uuid.mid(9)}, {"Items", items}};
}

// Records in key order: A1, B, R, T1.
// Root: category A (record A1, category S (record B, category T (record T1))), record R, category E (empty).
LocalDBTablePtr sampleTable()
{
    // The top level has three items (A, R, E), so index 1 there is Record-R. A holds two items
    // (A1, S), so index 1 inside A is Category-S.
    const QVariantList tree{
        category("Category-A", {record("Record-A1"), category("Category-S", {record("Record-B"), category("Category-T", {record("Record-T1")})})}),
        record("Record-R"), category("Category-E", {})};
    // Records is keyed by UUID, and a QVariantMap iterates in key order, which gives the A1, B, R,
    // T1 order that allRecords reports.
    QVariantMap records;
    for (const char* uuid : {"Record-A1", "Record-B", "Record-T1", "Record-R"})
        records.insert(uuid, record(uuid));
    auto table = std::make_shared<LocalDBTable>();
    table->initWithDictionary({{"Name", "T"}, {"Type", "Store"}, {"UUID", "Table-T"}, {"Categories", tree}, {"Records", records}});
    return table;
}

QString uuidOf(const CatalogItemPtr& item)
{
    // Missing items print as "nil", so a failed lookup still compares as a plain string in
    // EXPECT_EQ.
    return item ? item->uuid() : QStringLiteral("nil");
}

TEST(LocalDBTable, FindsItemsAndParentsInPreOrder)
{
    const LocalDBTablePtr table = sampleTable();
    const CatalogItemPtr a = table->categoryWithUUID("Category-A");
    // Each row gives the UUID searched for, the item categoryWithUUID should return, and the
    // category that parentCategory and categoryWithRecord should both return.
    const struct {
        const char* uuid;
        const char* found;
        const char* parent;
    } cases[] = {
        {"Category-Root", "Category-Root", "nil"},
        {"Category-A", "Category-A", "Category-Root"},
        {"Record-B", "Record-B", "Category-S"}, // two levels down: its own category, not the top one
        {"Category-T", "Category-T", "Category-S"},
        {"Record-T1", "Record-T1", "Category-T"},
        {"Record-R", "Record-R", "Category-Root"},
        {"Record-none", "nil", "nil"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uuid);
        EXPECT_EQ(uuidOf(table->categoryWithUUID(c.uuid)), c.found);
        EXPECT_EQ(uuidOf(table->parentCategory(c.uuid)), c.parent);
        EXPECT_EQ(uuidOf(table->categoryWithRecord(c.uuid)), c.parent);
    }
    // Below a given category: the category itself is no match, but it is a parent.
    EXPECT_EQ(uuidOf(table->categoryWithUUID("Category-A", a)), "nil");
    // The search below A reaches T1 three levels down through S and T. Record-R, which sits beside
    // A, is not found below it, as the next check shows.
    EXPECT_EQ(uuidOf(table->categoryWithUUID("Record-T1", a)), "Record-T1");
    EXPECT_EQ(uuidOf(table->parentCategory("Record-A1", a)), "Category-A");
    EXPECT_EQ(uuidOf(table->parentCategory("Record-R", a)), "nil");
}

TEST(LocalDBTable, FlattensCategoriesAndRecords)
{
    const LocalDBTablePtr table = sampleTable();
    const QVariantList categories = table->allCategories();
    QStringList flat;
    for (const QVariant& entry : categories) {
        // Each flattened entry carries only a title and a UUID, with no "Items". Category-E
        // appears even though it is empty.
        EXPECT_EQ(entry.toMap().keys(), (QStringList{DataManagerItemTitle, DataManagerItemUUID}));
        flat << entry.toMap().value(DataManagerItemTitle).toString() + "=" + entry.toMap().value(DataManagerItemUUID).toString();
    }
    EXPECT_EQ(flat, (QStringList{"A=Category-A", "S=Category-S", "T=Category-T", "E=Category-E"}));
    // Only direct and nested categories below S are counted, which here is T alone. S itself is
    // not counted.
    EXPECT_EQ(table->allCategoriesInCategory(table->categoryWithUUID("Category-S")).size(), 1);

    // A record inside a sub-category comes where that sub-category stands.
    EXPECT_EQ(uuids(table->recordsInCategory()), (QStringList{"Record-A1", "Record-B", "Record-T1", "Record-R"}));
    EXPECT_EQ(uuids(table->recordsInCategory(table->categoryWithUUID("Category-S"))), (QStringList{"Record-B", "Record-T1"}));

    EXPECT_TRUE(table->catalogHasCategory());
    // These counts use the root's direct items: three items in all (A, R, E), two of which are
    // categories (A, E).
    EXPECT_EQ(table->numberOfItemsInCategory(), 3);
    EXPECT_EQ(table->numberOfCategoriesInCategory(), 2);
    EXPECT_EQ(uuidOf(table->itemAtIndex(1)), "Record-R");
    // Index 3 is one past the root's three items and yields no item.
    EXPECT_EQ(uuidOf(table->itemAtIndex(3)), "nil");
    EXPECT_EQ(table->numberOfItemsInCategory(table->categoryWithUUID("Category-E")), 0);
}

TEST(LocalDBTable, AnEmptyTableStillHasItsRoot)
{
    LocalDBTable table;
    const CatalogItemPtr root = table.categoryWithUUID("Category-Root");
    ASSERT_TRUE(root);
    EXPECT_EQ(root, table.root());
    EXPECT_FALSE(table.catalogHasCategory());
    EXPECT_TRUE(table.recordsInCategory().isEmpty());
    EXPECT_TRUE(table.allCategories().isEmpty());
    EXPECT_EQ(table.numberOfRecords(), 0);
}

TEST(LocalDBTable, AddedItemsGetFreshIdsAndAreWrittenWhereTheyStand)
{
    LocalDBTable table;
    const CatalogItemPtr soups = table.addCategory("Soups");
    // Fresh UUIDs are the prefix followed by a 36-character uppercase hyphenated id.
    EXPECT_TRUE(soups->uuid().contains(QRegularExpression("^Category-[0-9A-F-]{36}$")));
    // A new category counts as having items even while its item list is empty.
    EXPECT_TRUE(soups->hasItems());
    auto inSoups = CatalogItem::fromDictionary({{DataManagerItemUUID, "Record-old"}, {DataManagerItemTitle, "Leek"}});
    table.addRecord(inSoups, soups);
    auto atRoot = CatalogItem::fromDictionary({{DataManagerItemTitle, "Bread"}});
    table.addRecord(atRoot);
    // The record added to Soups had "Record-old", and the check shows it now carries a fresh id.
    EXPECT_TRUE(inSoups->uuid().contains(QRegularExpression("^Record-[0-9A-F-]{36}$"))) << "any UUID it had is replaced";
    EXPECT_EQ(table.recordWithUUID(atRoot->uuid()), atRoot);

    // Both in "Categories" beside each other and in "Records"; the root is never written.
    const QVariantMap saved = table.savedTable();
    const QVariantList top = saved.value("Categories").toList();
    // Two entries: Soups and Bread at the top level, with no root entry wrapping them.
    ASSERT_EQ(top.size(), 2);
    EXPECT_EQ(top[0].toMap().value("Items").toList().value(0).toMap().value(DataManagerItemTitle), "Leek");
    EXPECT_EQ(top[1].toMap(), atRoot->dictionary());
    const auto* records = PropertyList::orderedDictionary(saved.value("Records"));
    ASSERT_TRUE(records);
    // Records is written as an ordered dictionary in insertion order, not sorted by key.
    EXPECT_EQ(records->keys, (QStringList{inSoups->uuid(), atRoot->uuid()}));
    EXPECT_FALSE(records->values.value(atRoot->uuid()).toMap().contains("Items")) << "a record gets no children";
}

// Whichever way a record leaves the table, it leaves both the tree and Records.
TEST(LocalDBTable, DeletionsKeepTheTreeAndRecordsTogether)
{
    // Each case runs on a fresh sample table and gives the expected records in tree pre-order and
    // then in Records order. The "category with its subtree" case deletes S at index 1 of A, which
    // also takes B and T1 with it.
    const struct {
        const char* name;
        std::function<void(LocalDBTable&)> remove;
        QStringList tree;
        QStringList records;
    } cases[] = {
        {"record at an index", [](LocalDBTable& t) { t.deleteRecordAtIndex(1); },
         {"Record-A1", "Record-B", "Record-T1"}, {"Record-A1", "Record-B", "Record-T1"}},
        {"record by UUID", [](LocalDBTable& t) { t.deleteRecordWithUUID("Record-B"); },
         {"Record-A1", "Record-T1", "Record-R"}, {"Record-A1", "Record-R", "Record-T1"}},
        {"category with its subtree", [](LocalDBTable& t) { t.deleteCategoryAtIndex(1, t.categoryWithUUID("Category-A")); },
         {"Record-A1", "Record-R"}, {"Record-A1", "Record-R"}},
        {"index outside", [](LocalDBTable& t) { t.deleteCategoryAtIndex(3); },
         {"Record-A1", "Record-B", "Record-T1", "Record-R"}, {"Record-A1", "Record-B", "Record-R", "Record-T1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LocalDBTablePtr table = sampleTable();
        c.remove(*table);
        EXPECT_EQ(uuids(table->recordsInCategory()), c.tree);
        EXPECT_EQ(uuids(table->allRecords()), c.records);
        EXPECT_EQ(table->numberOfRecords(), c.records.size());
    }

    // A record that also stands elsewhere in the tree stays in Records.
    const LocalDBTablePtr table = sampleTable();
    // Record-R is placed a second time, inside Category-E, before its top-level entry is deleted.
    table->categoryWithUUID("Category-E")->liveItems().append(table->recordWithUUID("Record-R"));
    table->deleteRecordAtIndex(1);
    EXPECT_TRUE(table->recordWithUUID("Record-R"));
}

TEST(LocalDBTable, ImportedRowsBecomeNewRecordsAtTheEndInFileOrder)
{
    const LocalDBTablePtr table = sampleTable();
    // The mapping goes from field name to column index. Column 1 ("x", "y") is mapped to nothing
    // and is dropped.
    const QVariantMap mapping{{DataManagerItemTitle, 0}, {"DataManagerItemDescription", 2}, {"DataManagerItemPhoneNumber", 7}};
    // The second row has only two columns, so columns 2 and 7 are missing there, and the check on
    // records[5] shows those fields are left out rather than set empty.
    table->import({{"Pho", "x", "Beef soup", "", "", "", "", "555"}, {"Udon", "y"}}, mapping);
    const CatalogItemList records = table->allRecords();
    ASSERT_EQ(records.size(), 6);
    // Imported records are appended to the root after A, R and E, so the first one sits at root
    // index 3. In allRecords they follow the four loaded records.
    EXPECT_EQ(table->itemAtIndex(3), records[4]);
    EXPECT_EQ(records[4]->values(), (QVariantMap{{DataManagerItemUUID, records[4]->uuid()}, {DataManagerItemTitle, "Pho"},
                                                 {"DataManagerItemDescription", "Beef soup"}, {"DataManagerItemPhoneNumber", "555"}}));
    EXPECT_EQ(records[5]->values(), (QVariantMap{{DataManagerItemUUID, records[5]->uuid()}, {DataManagerItemTitle, "Udon"}}));
    EXPECT_TRUE(records[5]->uuid().startsWith("Record-"));
}

} // namespace
