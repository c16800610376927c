#include "CatalogEditorFixture.h"
#include "CatalogTestSupport.h"

#include "BackOffice/CatalogBrowserController.h"
#include "BackOffice/CatalogBrowserModel.h"
#include "BackOffice/CatalogCategoriesController.h"
#include "BackOffice/CatalogEntryController.h"
#include "BackOffice/CatalogEntryGenericController.h"
#include "Feeds/DataManagerKeys.h"
#include "support/StandInWindow.h"

#include <QAbstractItemModelTester>
#include <QColumnView>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyledItemDelegate>

namespace {

QStringList titles(const CatalogItemList& items)
{
    QStringList list;
    for (const CatalogItemPtr& item : items)
        list << item->title();
    return list;
}

TEST_F(CatalogEditorTest, MainRoad)
{
    CatalogBrowserController* browser = CatalogBrowserController::sharedController();
    CatalogBrowserModel* model = browser->model();
    EXPECT_EQ(editor->catalogPopUp()->count(), 0);
    EXPECT_FALSE(editor->currentTable());

    // A cancelled sheet makes nothing.
    editor->newCatalog();
    editor->nameField()->setText("Ignored");
    editor->buttonCancelCreateCatalog();
    EXPECT_EQ(LocalDBManager::sharedManager().numberOfTables(), 0);

    // No name, no catalog: Create waits for one, and a blank name is none.
    for (const char* name : {"", "   "}) {
        editor->newCatalog();
        editor->nameField()->setText(name);
        EXPECT_FALSE(editor->createButton()->isEnabled()) << '"' << name << '"';
        editor->buttonCreateCatalog();
        EXPECT_EQ(LocalDBManager::sharedManager().numberOfTables(), 0);
    }

    editor->newCatalog();
    EXPECT_EQ(editor->typePopUp()->count(), 2);
    editor->nameField()->setText("Meals");
    editor->typePopUp()->setCurrentText("Recipe");
    editor->buttonCreateCatalog();
    ASSERT_EQ(LocalDBManager::sharedManager().numberOfTables(), 1);
    const LocalDBTablePtr table = LocalDBManager::sharedManager().tableAtIndex(0);
    EXPECT_EQ(table->type(), "Recipe");
    EXPECT_EQ(editor->currentTable(), table);
    EXPECT_EQ(browser->currentTable(), table);
    EXPECT_EQ(editor->catalogPopUp()->currentText(), "Meals");
    EXPECT_EQ(catalogUpdates, 1);

    // Nothing selected: both land at the end of the first column.
    browser->newCategory();
    browser->newRecord();
    ASSERT_EQ(table->root()->items().size(), 2);
    const CatalogItemPtr a = table->root()->items().at(0);
    const CatalogItemPtr r1 = table->root()->items().at(1);
    EXPECT_EQ(titles(table->root()->items()), (QStringList{"New", "New record"}));
    EXPECT_EQ(model->rowCount(), 2);
    // The new record is selected and open in the form.
    EXPECT_EQ(browser->selectedItem(), r1);
    EXPECT_EQ(browser->shownContent(), CatalogEntryController::sharedController()->view());

    // A selected category takes the new items, shown in the next column.
    browser->selectItem(a);
    EXPECT_EQ(browser->currentCategory(), a);
    EXPECT_EQ(browser->shownContent(), CatalogCategoriesController::sharedController()->view());
    browser->newCategory();
    browser->newRecord();
    ASSERT_EQ(a->items().size(), 2);
    const CatalogItemPtr b = a->items().at(0);
    const CatalogItemPtr r2 = a->items().at(1);
    EXPECT_EQ(model->rowCount(model->indexForItem(a.get())), 2);
    EXPECT_EQ(model->columnOfIndex(model->indexForItem(r2.get())), 1);
    EXPECT_EQ(browser->selectedItem(), r2);
    EXPECT_EQ(browser->currentCategory(), a);

    // Each drop is saved as an addition is.
    auto drag = [&](const CatalogItemPtr& parent, int row, int column, const CatalogItemPtr& to, int atRow) {
        return model->moveItem(model->dragData(parent, row, column), to, atRow);
    };
    EXPECT_TRUE(drag(nullptr, 1, 0, a, -1)); // r1 onto category a
    EXPECT_EQ(uuids(a->items()), (QStringList{b->uuid(), r2->uuid(), r1->uuid()}));
    EXPECT_EQ(uuids(table->root()->items()), QStringList{a->uuid()});
    EXPECT_TRUE(drag(a, 2, 1, a, 0)); // above the first item of its column
    EXPECT_EQ(uuids(a->items()), (QStringList{r1->uuid(), b->uuid(), r2->uuid()}));
    EXPECT_TRUE(drag(a, 0, 1, a, 3)); // above the row after the last
    EXPECT_EQ(uuids(a->items()), (QStringList{b->uuid(), r2->uuid(), r1->uuid()}));
    EXPECT_TRUE(drag(a, 1, 1, nullptr, 0)); // across columns, above a
    EXPECT_EQ(uuids(table->root()->items()), (QStringList{r2->uuid(), a->uuid()}));
    QStringList onDisk;
    for (const QVariant& item : savedDatabase().value("Tables").toList().value(0).toMap().value("Categories").toList())
        onDisk << item.toMap().value(DataManagerItemUUID).toString();
    EXPECT_EQ(onDisk, (QStringList{r2->uuid(), a->uuid()}));

    // Refused: a category into itself or below itself, rows outside the
    // columns, and data that no longer names the item at its row.
    EXPECT_FALSE(drag(nullptr, 1, 0, a, -1));
    EXPECT_FALSE(drag(nullptr, 1, 0, b, 0));
    EXPECT_FALSE(drag(nullptr, 1, 0, nullptr, 3));
    EXPECT_FALSE(drag(nullptr, 5, 0, nullptr, 0));
    const QByteArray stale = model->dragData(nullptr, 0, 0);
    EXPECT_TRUE(drag(nullptr, 0, 0, nullptr, 2));
    EXPECT_FALSE(model->moveItem(stale, a, -1));
    EXPECT_FALSE(model->moveItem("<plist>not a drag</plist>", a, -1));
    EXPECT_EQ(uuids(table->root()->items()), (QStringList{a->uuid(), r2->uuid()}));
    EXPECT_EQ(uuids(a->items()), (QStringList{b->uuid(), r1->uuid()}));

    // Edit a record, pick another item: saved and written.
    browser->selectItem(r2);
    CatalogEntryGenericController* form = CatalogEntryGenericController::sharedController();
    EXPECT_EQ(browser->shownContent(), form->view());
    EXPECT_EQ(form->item(), table->recordWithUUID(r2->uuid()));
    auto* title = qobject_cast<QLineEdit*>(form->tableControls().at(0).control);
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "New record");
    title->setText("Soup");
    browser->selectItem(a);
    EXPECT_EQ(table->recordWithUUID(r2->uuid())->title(), "Soup");
    const QVariantMap saved = savedDatabase().value("Tables").toList().value(0).toMap();
    EXPECT_EQ(saved.value("Records").toMap().value(r2->uuid()).toMap().value(DataManagerItemTitle), QVariant("Soup"));
    EXPECT_EQ(model->data(model->indexForItem(r2.get())), QVariant("Soup"));

    // Deletions ask first; "No" keeps everything.
    browser->selectItem(r1);
    answers = {false};
    editor->buttonDeleteRecord();
    EXPECT_EQ(a->items().size(), 2);
    editor->buttonDeleteRecord();
    EXPECT_EQ(questions, (QStringList{"Are you sure you want to delete this record?", "Are you sure you want to delete this record?"}));
    EXPECT_EQ(uuids(a->items()), QStringList{b->uuid()});
    EXPECT_FALSE(table->recordWithUUID(r1->uuid()));
    // The deleted record is not left in the form.
    EXPECT_FALSE(browser->shownContent());
    EXPECT_FALSE(form->item());

    browser->selectItem(a);
    editor->buttonDeleteCategory();
    EXPECT_EQ(questions.last(), "Are you sure you want to delete this category?");
    EXPECT_EQ(uuids(table->root()->items()), QStringList{r2->uuid()});
    EXPECT_FALSE(browser->shownContent());

    // Deleting the last table leaves nothing to edit.
    browser->selectItem(r2);
    editor->deleteCatalog();
    EXPECT_EQ(questions.last(), "Are you sure you want to delete the catalog \"Meals\"?");
    EXPECT_EQ(LocalDBManager::sharedManager().numberOfTables(), 0);
    EXPECT_EQ(editor->catalogPopUp()->count(), 0);
    EXPECT_FALSE(editor->currentTable());
    EXPECT_FALSE(browser->currentTable());
    EXPECT_EQ(model->rowCount(), 0);
    EXPECT_FALSE(browser->shownContent());
    EXPECT_FALSE(form->item());
    EXPECT_TRUE(form->tableControls().isEmpty());
    EXPECT_EQ(catalogUpdates, 2);
    EXPECT_TRUE(savedDatabase().value("Tables").toList().isEmpty());
}

// The window's question before a catalog goes: Return (its default button)
// keeps the catalog and its records.
TEST_F(CatalogEditorTest, TheDeleteQuestionsDefaultAnswerKeepsTheCatalog)
{
    LocalDBManager& database = LocalDBManager::sharedManager();
    database.createTable("One", "Recipe");
    editor->restart();
    StandInWindow window; // answers every question with its default button
    editor->setConfirmation({});
    editor->deleteCatalog();
    EXPECT_EQ(window.asked, QStringList{"question Are you sure you want to delete the catalog \"One\"?"});
    EXPECT_EQ(database.numberOfTables(), 1);
    EXPECT_EQ(catalogUpdates, 0);
}

TEST_F(CatalogEditorTest, KeepsPopUpAndTableInStep)
{
    LocalDBManager& database = LocalDBManager::sharedManager();
    database.createTable("One", "Recipe");
    database.createTable("Two", "Store");
    editor->restart();
    EXPECT_EQ(editor->catalogPopUp()->count(), 2);
    EXPECT_EQ(editor->currentTable(), database.tableAtIndex(0));

    editor->catalogPopUp()->setCurrentIndex(1);
    editor->changeCatalog();
    EXPECT_EQ(editor->currentTable(), database.tableAtIndex(1));
    EXPECT_EQ(CatalogBrowserController::sharedController()->currentTable(), database.tableAtIndex(1));
    EXPECT_TRUE(CatalogEntryGenericController::sharedController()->mapView()); // the Store form

    editor->openCatalog("One");
    EXPECT_EQ(editor->catalogPopUp()->currentText(), "One");
    EXPECT_EQ(editor->currentTable(), database.tableAtIndex(0));

    // "No" deletes nothing and posts nothing; "Yes" shows the first table left.
    editor->openCatalog("Two");
    answers = {false, true};
    editor->deleteCatalog();
    EXPECT_EQ(database.numberOfTables(), 2);
    EXPECT_EQ(catalogUpdates, 0);
    editor->deleteCatalog();
    EXPECT_EQ(questions.last(), "Are you sure you want to delete the catalog \"Two\"?");
    ASSERT_EQ(database.numberOfTables(), 1);
    EXPECT_EQ(database.tableAtIndex(0)->name(), "One");
    EXPECT_EQ(editor->catalogPopUp()->currentText(), "One");
    EXPECT_EQ(editor->currentTable(), database.tableAtIndex(0));
    EXPECT_EQ(catalogUpdates, 1);
}

// A tree as a catalog file gives it: categories inside categories, an empty
// one, and a record that stands in two places. The model indexes no record:
// each index carries the category it is a row of.
TEST(CatalogBrowserModel, AnswersForEveryPlaceOfTheTree)
{
    const auto recordEntry = [](const QString& uuid) {
        return QVariantMap{{DataManagerItemUUID, uuid}, {DataManagerItemTitle, uuid.mid(7)}};
    };
    const auto categoryEntry = [](const QString& uuid, const QVariantList& items) {
        return QVariantMap{{DataManagerItemUUID, uuid}, {DataManagerItemTitle, uuid.mid(9)}, {"Items", items}};
    };
    // Root: A (A1, S (B, T (T1), N)), R, E (empty); N has no list of
    // children at all; R stands in T too.
    const QVariantList tree{categoryEntry("Category-A", {recordEntry("Record-A1"),
                                                         categoryEntry("Category-S", {recordEntry("Record-B"),
                                                                                      categoryEntry("Category-T", {recordEntry("Record-T1")}),
                                                                                      QVariantMap{{DataManagerItemUUID, "Category-N"}}})}),
                            recordEntry("Record-R"), categoryEntry("Category-E", {})};
    QVariantMap records;
    for (const char* uuid : {"Record-A1", "Record-B", "Record-T1", "Record-R"})
        records.insert(uuid, recordEntry(uuid));
    auto table = std::make_shared<LocalDBTable>();
    table->initWithDictionary({{"Name", "T"}, {"Type", "Store"}, {"UUID", "Table-T"}, {"Categories", tree}, {"Records", records}});
    const CatalogItemPtr t = table->categoryWithUUID("Category-T");
    const CatalogItemPtr r = table->root()->items().value(1);
    ASSERT_TRUE(t && r && r->uuid() == "Record-R");
    t->liveItems().append(r);

    CatalogBrowserModel model;
    model.setTable(table);
    {
        // Qt's own checks of index(), parent(), rowCount() and data() over the whole tree.
        static QStringList complaints;
        complaints.clear();
        const QtMessageHandler before = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
            if (type != QtDebugMsg)
                complaints << message;
        });
        const auto restore = qScopeGuard([before] { qInstallMessageHandler(before); });
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
        EXPECT_TRUE(complaints.isEmpty()) << complaints.join('\n').toStdString();
    }

    const struct {
        const char* uuid;
        int column;
        const char* parent;
    } cases[] = {
        {"Category-A", 0, "nil"},   {"Record-A1", 1, "Category-A"}, {"Category-S", 1, "Category-A"},
        {"Record-B", 2, "Category-S"}, {"Record-T1", 3, "Category-T"}, {"Category-E", 0, "nil"},
        {"Category-N", 2, "Category-S"}, {"Record-R", 0, "nil"}, // where it first stands
    };
    for (const auto& c : cases) {
        const CatalogItemPtr item = table->categoryWithUUID(c.uuid); // any item of the tree
        ASSERT_TRUE(item) << c.uuid;
        const QModelIndex index = model.indexForItem(item.get());
        EXPECT_EQ(model.itemForIndex(index), item) << c.uuid;
        EXPECT_EQ(model.columnOfIndex(index), c.column) << c.uuid;
        const CatalogItemPtr parent = model.parentItem(item.get());
        EXPECT_EQ(parent ? parent->uuid() : QString("nil"), c.parent) << c.uuid;
    }
    // Its second place shows the same record, under T.
    const QModelIndex inT = model.index(1, 0, model.indexForItem(t.get()));
    EXPECT_EQ(model.itemForIndex(inT), r);
    EXPECT_EQ(model.parent(inT), model.indexForItem(t.get()));
    EXPECT_EQ(model.data(inT), QVariant("R"));
    EXPECT_FALSE(model.indexForItem(std::make_shared<CatalogItem>().get()).isValid());
    // Nor below a category found by its place only.
    EXPECT_FALSE(model.moveItem(model.dragData(nullptr, 0, 0), table->categoryWithUUID("Category-N"), -1));
    EXPECT_EQ(table->root()->items().value(0)->uuid(), "Category-A");
}

// Shown rows are measured, not every row of the table: a column of a hundred
// thousand imported records is laid out without a look at each title.
TEST_F(CatalogEditorTest, AColumnIsLaidOutWithoutMeasuringEveryRow)
{
    class CountingDelegate : public QStyledItemDelegate {
    public:
        QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
        {
            ++measured;
            return QStyledItemDelegate::sizeHint(option, index);
        }
        void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
        {
            ++drawn;
            QStyledItemDelegate::paint(painter, option, index);
        }
        mutable int measured = 0;
        mutable int drawn = 0;
    };
    LocalDBManager& database = LocalDBManager::sharedManager();
    database.createTable("Shops", "Store");
    QList<QStringList> rows;
    for (int i = 0; i < 3000; ++i)
        rows.append({QString("Shop %1").arg(i)});
    database.tableAtIndex(0)->addRecords(LocalDBTable::recordsFromRows(rows, {{DataManagerItemTitle, qint64(0)}}));

    CatalogBrowserController* browser = CatalogBrowserController::sharedController();
    QColumnView* columns = browser->browser();
    QAbstractItemDelegate* usual = columns->itemDelegate();
    auto* counting = new CountingDelegate;
    columns->setItemDelegate(counting);
    const auto restore = qScopeGuard([&] {
        editor->catalogView()->hide();
        // New columns take the usual delegate again before the counting one goes.
        columns->setItemDelegate(usual);
        browser->closeCatalog();
        delete counting;
    });
    editor->catalogView()->resize(1100, 600);
    editor->catalogView()->show();
    editor->restart();
    QCoreApplication::processEvents();
    editor->catalogView()->grab();
    ASSERT_EQ(browser->model()->rowCount(), 3000);
    EXPECT_GT(counting->drawn, 0);
    EXPECT_LT(counting->measured, 100);
}

}
