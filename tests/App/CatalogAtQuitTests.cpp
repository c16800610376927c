#include "App/MainWindowController.h"
#include "App/NewWindowController.h"
#include "App/OneProject.h"
#include "App/OrvAppDelegate.h"
#include "BackOffice/CatalogBrowserController.h"
#include "BackOffice/CatalogCategoriesController.h"
#include "BackOffice/CatalogEditorController.h"
#include "BackOffice/CatalogEntryGenericController.h"
#include "BackOffice/CatalogItem.h"
#include "BackOffice/LocalDBManager.h"
#include "BackOffice/LocalDBTable.h"
#include "BackOffice/StoreEditorController.h"
#include "BackOffice/StoreProductController.h"
#include "Canvas/DisplayToolbarController.h"
#include "Design/AppDesignController.h"
#include "Design/CustomTabIconView.h"
#include "Feeds/DataManagerKeys.h"
#include "MainWindowTestSupport.h"
#include "Platform/Localized.h"
#include "Platform/PropertyList.h"
#include "Publish/OVSetupWindow.h"
#include "Store/LocalStore.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMenuBar>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {
namespace catalogquit {

QAction* menuItem(QMenuBar* bar, const QString& text)
{
    for (QAction* menu : bar->actions())
        if (menu->menu())
            for (QAction* item : menu->menu()->actions())
                if (item->text() == text)
                    return item;
    return nullptr;
}

qsizetype recordsOnDisk(const QString& file)
{
    const QVariantMap database = PropertyList::read(file).value_or(QVariant()).toMap();
    const QVariantList tables = database.value("Tables").toList();
    return tables.isEmpty() ? -1 : tables.first().toMap().value("Records").toMap().size();
}

// The records of the first table as the database file holds them, by UUID.
QVariantMap recordsInFile(const QString& file)
{
    const std::optional<QVariant> root = PropertyList::read(file);
    const QVariantList tables = root ? PropertyList::plain(*root).toMap().value("Tables").toList() : QVariantList();
    return tables.isEmpty() ? QVariantMap() : tables.first().toMap().value("Records").toMap();
}

QString valueInFile(const QString& file, const QString& uuid, const QString& key)
{
    return recordsInFile(file).value(uuid).toMap().value(key).toString();
}

QLineEdit* recordField(const QString& key)
{
    for (const auto& entry : CatalogEntryGenericController::sharedController()->tableControls())
        if (entry.key == key)
            return qobject_cast<QLineEdit*>(entry.control);
    return nullptr;
}

// The record form's fields of a table of that kind, as the application has them.
void copyFields(const QString& resources, const QString& kind)
{
    QDir().mkpath(resources + "/CatalogFields");
    QFile::copy(ORVALIS_SOURCE_RESOURCES "/CatalogFields/" + kind + ".xml", resources + "/CatalogFields/" + kind + ".xml");
    ResourceLocator::shared().setResourcesPath(resources);
}

void copyStoreFields(const QString& resources)
{
    copyFields(resources, "Store");
}

// An empty catalog database kept in the folder, with one table "Shops" of
// the "Store" kind; false when the table could not be made.
bool shopsTableIn(const QString& folder)
{
    LocalDBManager& database = LocalDBManager::sharedManager();
    database.resetDatabase();
    database.setPath(folder);
    return !database.createTable("Shops", "Store");
}

// A table of that kind in the open project, with one record shown in the
// browser's record form.
CatalogItemPtr showNewRecord(const QString& kind = "Store")
{
    LocalDBManager& database = LocalDBManager::sharedManager();
    database.resetDatabase();
    if (database.createTable("Shops", kind))
        return nullptr;
    CatalogBrowserController* browser = CatalogBrowserController::sharedController();
    browser->selectTableAtIndex(0);
    browser->newRecord();
    database.waitForBackgroundSave();
    return browser->currentRecord();
}

// The application's menus over the window, as the program builds them; their Quit item.
QAction* quitItem(OrvAppDelegate& delegate, MainWindowController* window)
{
    delegate.setMainWindow(window);
    delegate.buildMainMenu(window->menuBar());
    return menuItem(window->menuBar(), Localized("MENU_QUIT"));
}

} // namespace catalogquit

// Catalog edits are saved in the background as they are made: File > Quit
// chosen right after the last of them still finds them all on disk once it
// has let the program go, however far the saves had come.
TEST_F(MainWindowTest, CatalogEditsMadeJustBeforeQuitAreOnDiskAfterIt)
{
    const QString place = savedProject("Shops");
    const QString folder = place + ".bundle/Contents/Resources";
    const QString file = folder + "/Database.xml";
    {
        // A catalog large enough that its save takes a while.
        ASSERT_TRUE(catalogquit::shopsTableIn(folder));
        LocalDBManager& database = LocalDBManager::sharedManager();
        QList<QStringList> rows;
        for (int i = 0; i < 2000; ++i)
            rows.append({QString("Shop %1").arg(i), "store", QString(300, 'x')});
        database.tableAtIndex(0)->addRecords(LocalDBTable::recordsFromRows(rows, {{"DataManagerItemTitle", 0}}));
        ASSERT_FALSE(database.quickSave());
    }
    ASSERT_TRUE(openAndStart(place));
    ASSERT_EQ(catalogquit::recordsOnDisk(file), 2000);

    OrvAppDelegate delegate;
    QAction* quit = catalogquit::quitItem(delegate, window.get());
    ASSERT_TRUE(quit);

    CatalogBrowserController* browser = CatalogBrowserController::sharedController();
    browser->selectTableAtIndex(0);
    for (int i = 0; i < 3; ++i)
        browser->newRecord();
    quit->trigger();

    EXPECT_EQ(catalogquit::recordsOnDisk(file), 2003) << "every catalog edit is on disk once Quit has run";
    EXPECT_FALSE(LocalDBManager::sharedManager().backgroundSaveUnderWay());
    EXPECT_TRUE(script.record.questions.isEmpty()) << "catalog edits saved on their own ask nothing";
}

// Text typed in the shop's product form and in the catalog's record form,
// neither field left with Return (Tab moves on, nothing chosen after): Quit
// finds both on disk. A category's title is on disk as soon as it is changed.
TEST_F(MainWindowTest, QuitKeepsWhatEveryFormHolds)
{
    catalogquit::copyStoreFields(resources);
    const QString place = savedProject("Forms");
    const QString database = place + ".bundle/Contents/Resources/Database.xml";
    OrvAppDelegate delegate;
    QAction* quit = catalogquit::quitItem(delegate, window.get());
    ASSERT_TRUE(quit);

    // The Store tab, on the project's own shop: a new product, its price typed.
    manager()->addModule(module("ModuleStore", "UUID-ModuleStore_1", "Shop"));
    window->oneProject()->setParseInitialized(false);
    window->appDesignController()->customTabView()->setSelectedTab(3);
    StoreEditorController* shop = StoreEditorController::sharedController();
    QTest::mouseClick(shop->editLocalStoreButton(), Qt::LeftButton);
    ASSERT_EQ(window->appDesignController()->currentFirstView(), shop->storeView());
    shop->oTypeSegmentedControl()->setCurrentIndex(1);
    shop->iconNewRecord();
    StoreProductController* productForm = StoreProductController::sharedController();
    ASSERT_TRUE(productForm->product());
    const QString productId = productForm->product()->objectId().value_or(QString());
    productForm->oPrice()->selectAll();
    QTest::keyClicks(productForm->oPrice(), "7.25");

    // The catalogs, from the menu: a category renamed, then a record's city typed.
    delegate.editCatalogs();
    const CatalogItemPtr record = catalogquit::showNewRecord();
    ASSERT_TRUE(record);
    CatalogBrowserController* browser = CatalogBrowserController::sharedController();
    browser->newCategory();
    CatalogItemPtr category;
    for (const CatalogItemPtr& item : LocalDBManager::sharedManager().tableAtIndex(0)->root()->items())
        if (item->isCategory())
            category = item;
    ASSERT_TRUE(category);
    browser->selectItem(category);
    QLineEdit* title = CatalogCategoriesController::sharedController()->titleField();
    title->selectAll();
    QTest::keyClicks(title, "Harbour");
    QTest::keyClick(title, Qt::Key_Return);
    LocalDBManager::sharedManager().waitForBackgroundSave();
    QFile file(database);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("<string>Harbour</string>")) << "the category's title, saved at once";
    file.close();

    browser->selectItem(record);
    QLineEdit* city = catalogquit::recordField(DataManagerItemCity);
    ASSERT_TRUE(city);
    QTest::keyClicks(city, "Lyon");

    script.answers = {MainWindowPanels::SaveChanges::Discard};
    quit->trigger();

    EXPECT_EQ(catalogquit::valueInFile(database, record->uuid(), DataManagerItemCity), "Lyon");
    const auto shopFile = PropertyList::read(window->oneProject()->projectPath() + "/Store.xml");
    const auto products =
        LocalStore::importProducts(shopFile ? PropertyList::plain(*shopFile).toMap().value("Records").toMap() : QVariantMap());
    ASSERT_TRUE(products.contains(productId));
    EXPECT_EQ(products.value(productId)->unitPrice(), 725);
}

// Close, New, Open, Preview and Publish each take the record form's edit
// first: it is on disk whatever comes after.
TEST_F(MainWindowTest, EveryRoadAwayTakesTheRecordFormsEditFirst)
{
    catalogquit::copyStoreFields(resources);
    OrvAppDelegate delegate;
    delegate.setMainWindow(window.get());
    DisplayToolbarController* toolbar = window->appDesignController()->displayToolbarController();
    enum Road { Close, New, Open, Preview, Publish };
    const std::pair<const char*, Road> roads[] = {
        {"close", Close}, {"new project", New}, {"open", Open}, {"preview", Preview}, {"publish", Publish}};
    for (const auto& [what, road] : roads) {
        SCOPED_TRACE(what);
        window->showWindow();
        const QString place = savedProject(QString("Road%1").arg(int(road)));
        const QString database = place + ".bundle/Contents/Resources/Database.xml";
        const CatalogItemPtr record = catalogquit::showNewRecord();
        ASSERT_TRUE(record);
        QLineEdit* city = catalogquit::recordField(DataManagerItemCity);
        ASSERT_TRUE(city);
        QTest::keyClicks(city, "Lyon");

        script.answers = {MainWindowPanels::SaveChanges::Discard};
        switch (road) {
        case Close:
            window->window()->close();
            break;
        case New:
            delegate.newProject();
            ASSERT_TRUE(delegate.newAppWindow());
            delegate.newAppWindow()->newProjectCancel();
            break;
        case Open:
            script.openChoices = {std::nullopt};
            window->load();
            break;
        case Preview:
            toolbar->preview();
            ASSERT_TRUE(waitUntil([&] { return window->setupFlow() != nullptr; }, 3000)) << "the preview's wizard";
            window->setupFlow()->cancel();
            break;
        case Publish:
            toolbar->publishAppStore();
            ASSERT_TRUE(window->setupFlow()) << "the publishing wizard";
            window->setupFlow()->cancel();
            break;
        }
        EXPECT_TRUE(waitUntil([&] { return catalogquit::valueInFile(database, record->uuid(), DataManagerItemCity) == "Lyon"; }, 3000))
            << "the typed city on disk";
    }
}

// A catalog edit whose background save fails is said at once; Quit then
// stops on it: Try Again writes it once the folder is back, or the user
// leaves without it.
TEST_F(MainWindowTest, QuitStopsOnACatalogEditThatCouldNotBeSaved)
{
    const QString place = savedProject("Shops");
    const QString folder = place + ".bundle/Contents/Resources";
    const QString away = place + "-away";
    ASSERT_TRUE(catalogquit::shopsTableIn(folder));
    LocalDBManager& database = LocalDBManager::sharedManager();
    ASSERT_TRUE(openAndStart(place));
    OrvAppDelegate delegate;
    QAction* quit = catalogquit::quitItem(delegate, window.get());
    ASSERT_TRUE(quit);
    CatalogBrowserController* browser = CatalogBrowserController::sharedController();
    browser->selectTableAtIndex(0);

    struct Case {
        const char* what;
        int answer; // 0 Try Again (the folder back first), 1 leave without the edit
        qsizetype onDisk;
    };
    for (const Case& c : {Case{"tried again", 0, 1}, Case{"left without it", 1, 0}}) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(database.quickSave());
        const qsizetype before = catalogquit::recordsOnDisk(folder + "/Database.xml");
        // The project's folder goes away (an unplugged disk, a sync tool).
        ASSERT_TRUE(QDir().rename(folder, away));
        script.record = {};
        browser->newRecord();
        ASSERT_TRUE(database.waitForBackgroundSave());
        ASSERT_EQ(script.record.alerts.size(), 1) << "the failed save was not said";
        EXPECT_EQ(script.record.alerts.first().first, Localized("CATALOG_SAVE_FAILED"));
        ASSERT_TRUE(QDir().rename(away, folder));

        script.buttonAnswers = {c.answer};
        bool quitAnswered = false;
        bool terminate = false;
        window->applicationShouldTerminate([&](bool answer) {
            quitAnswered = true;
            terminate = answer;
        });
        ASSERT_TRUE(quitAnswered);
        EXPECT_TRUE(terminate);
        ASSERT_EQ(script.record.twoButtonQuestions.size(), 1);
        EXPECT_TRUE(script.record.twoButtonQuestions.first().startsWith(Localized("CATALOG_SAVE_FAILED_AT_QUIT")));
        EXPECT_EQ(catalogquit::recordsOnDisk(folder + "/Database.xml"), before + c.onDisk);
        EXPECT_EQ(bool(database.backgroundFailure()), c.answer != 0);
        database.loadDatabaseWithPath(folder);
    }
}

// A price too large for the record form, typed right before Quit: Quit says
// so before it asks about the project or leaves, and the record keeps its price.
TEST_F(MainWindowTest, QuitRightAfterATooLargePriceSaysSoFirst)
{
    catalogquit::copyFields(resources, "Recipe");
    savedProject("Recipes");
    for (const bool projectChanged : {false, true}) {
        SCOPED_TRACE(projectChanged);
        const CatalogItemPtr record = catalogquit::showNewRecord("Recipe");
        ASSERT_TRUE(record);
        const QVariant stored = record->value(DataManagerItemPrice);
        QLineEdit* price = catalogquit::recordField(DataManagerItemPrice);
        ASSERT_TRUE(price);
        price->selectAll();
        QTest::keyClicks(price, "30000000");
        if (projectChanged)
            manager()->addModule(module("ModuleNewsRSS", "UUID-More", "More"));

        script.record = {};
        script.holdAlerts = true;
        script.answers = {MainWindowPanels::SaveChanges::Discard};
        bool quitAnswered = false;
        window->applicationShouldTerminate([&](bool) { quitAnswered = true; });
        ASSERT_EQ(script.record.alerts.size(), 1);
        EXPECT_EQ(script.record.alerts.first().first, Localized("STORE_PRICE_TOO_LARGE").arg("21474836.47"));
        EXPECT_FALSE(quitAnswered) << "Quit waits until the refusal is read";
        EXPECT_TRUE(script.record.questions.isEmpty()) << "nothing is asked over the refusal";
        EXPECT_EQ(price->text(), "0.00");

        script.holdAlerts = false;
        script.heldAlerts.takeFirst()();
        EXPECT_TRUE(quitAnswered);
        EXPECT_EQ(script.record.questions.size(), projectChanged ? 1 : 0);
        EXPECT_EQ(record->value(DataManagerItemPrice), stored);
    }
}

} // namespace

// The catalog editor lives for the whole run, and its sheets with it: once
// the window they opened on is gone, the next window opens them again, and
// an import through the sheet still adds its rows.
TEST_F(MainWindowTest, TheCatalogEditorsSheetsServeTheNextMainWindow)
{
    const QString place = savedProject("Shops");
    ASSERT_TRUE(catalogquit::shopsTableIn(place + ".bundle/Contents/Resources"));
    const QString csv = dir.filePath("shops.csv");
    writeFile(csv, "Name;Kind;About\r\nShop 1;store;x\r\nShop 2;store;y\r\n");
    CatalogEditorController* editor = CatalogEditorController::sharedController();
    editor->restart();
    editor->openImporterWithFile(csv);
    ASSERT_TRUE(editor->importSheet()->isVisible());
    EXPECT_EQ(editor->importSheet()->parentWidget(), window->window()) << "a sheet of the main window";

    window.reset(); // with the import sheet open
    for (QDialog* sheet : {editor->importSheet(), editor->createSheet(), editor->syncSheet()})
        ASSERT_TRUE(sheet) << "a sheet went down with the window";
    window = std::make_unique<MainWindowController>();
    window->setPanels(std::make_unique<ScriptedPanels>(script));
    window->showWindow();
    ASSERT_TRUE(openAndStart(place));
    editor->restart();

    editor->openImporterWithFile(csv);
    ASSERT_TRUE(waitUntil([&] { return editor->importer() != nullptr; }));
    EXPECT_TRUE(editor->importSheet()->isVisible());
    EXPECT_EQ(editor->importSheet()->parentWidget(), window->window());
    editor->buttonImport();
    EXPECT_EQ(LocalDBManager::sharedManager().tableAtIndex(0)->numberOfRecords(), 2);

    editor->newCatalog();
    EXPECT_EQ(editor->createSheet()->parentWidget(), window->window());
    EXPECT_TRUE(editor->createSheet()->isVisible());
    editor->buttonCancelCreateCatalog();
    editor->sync();
    EXPECT_EQ(editor->syncSheet()->parentWidget(), window->window());
    EXPECT_TRUE(editor->syncSheet()->isVisible());
    editor->closeSync();
    EXPECT_FALSE(LocalDBManager::sharedManager().waitForBackgroundSave());
}
