#include "App/MainWindowController.h"
#include "App/NewWindowController.h"
#include "App/OneProject.h"
#include "App/OrvAppDelegate.h"
#include "App/TemplatesManager.h"
#include "App/UnsavedFiles.h"
#include "BackOffice/CatalogBrowserController.h"
#include "BackOffice/CatalogBrowserModel.h"
#include "BackOffice/CatalogCategoriesController.h"
#include "BackOffice/CatalogEditorController.h"
#include "BackOffice/CatalogEntryGenericController.h"
#include "BackOffice/CatalogItem.h"
#include "BackOffice/CatalogPictures.h"
#include "BackOffice/LocalDBManager.h"
#include "BackOffice/LocalDBTable.h"
#include "BackOffice/StoreEditorController.h"
#include "BackOffice/StoreProductController.h"
#include "Canvas/DisplayToolbarController.h"
#include "Canvas/WidgetDropZoneImage.h"
#include "Design/AppDesignController.h"
#include "Design/CustomTabIconView.h"
#include "Extensions/DataExtensions.h"
#include "Feeds/DataManagerKeys.h"
#include "MainWindowTestSupport.h"
#include "Platform/BackgroundWork.h"
#include "Platform/Localized.h"
#include "Platform/ProjectGeneration.h"
#include "Platform/PropertyList.h"
#include "Platform/ResourceLocator.h"
#include "Publish/OVSetupWindow.h"
#include "Publish/PublishTransferController.h"
#include "Platform/TileMapView.h"
#include "Store/LocalStore.h"

#include <QAction>
#include <QColumnView>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QTabBar>
#include <QTextEdit>
#include <QTest>
#include <QScopeGuard>
#include <QTimer>
#include <QWheelEvent>
#include <future>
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

// The latest failure of an edit of the window's project that is not on disk.
std::optional<Error> notOnDisk(const MainWindowController& window)
{
    return window.oneProject() ? window.oneProject()->unsavedFiles().failure() : std::nullopt;
}

QString databaseIn(const QString& place)
{
    return place + ".bundle/Contents/Resources/Database.xml";
}

// A folder where the catalog file goes: its saves fail until it is taken away.
bool blockCatalogFile(const QString& file)
{
    QFile::remove(file);
    return QDir().mkdir(file);
}

bool unblockCatalogFile(const QString& file)
{
    return QDir().rmdir(file);
}

QByteArray bytesOf(const QString& file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// The questions about catalog edits not saved, out of all the two-button ones.
QStringList catalogQuestions(const ScriptedPanels::Record& record)
{
    QStringList asked;
    for (const QString& question : record.twoButtonQuestions)
        if (question.startsWith(Localized("NOT_SAVED_AT_QUIT")))
            asked << question;
    return asked;
}

// A job on a folder's catalog file that holds every later job of that file
// (its reads and saves) until released, the window's loop turning meanwhile.
class HeldCatalogFile {
public:
    explicit HeldCatalogFile(const QString& folder)
    {
        const std::shared_future<void> opened = m_gate.get_future().share();
        m_job = BackgroundWork::start(QFileInfo(QDir(folder).filePath(LocalDBManager::fileName)).absoluteFilePath(),
                                      [opened] { opened.wait_for(std::chrono::seconds(10)); });
    }
    ~HeldCatalogFile()
    {
        release();
        m_job.wait();
    }
    void release()
    {
        if (!std::exchange(m_released, true))
            m_gate.set_value();
    }

private:
    std::promise<void> m_gate;
    std::shared_future<void> m_job;
    bool m_released = false;
};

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
    ASSERT_NO_FATAL_FAILURE(newLocalProduct());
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

// A record's field left with Tab, no other record chosen: its text is saved,
// and the title never says saved while it is not on disk.
TEST_F(MainWindowTest, ARecordFieldLeftWithTabIsSavedAndMarkedUntilThen)
{
    catalogquit::copyStoreFields(resources);
    const QString place = savedProject("Tabbed");
    const QString database = place + ".bundle/Contents/Resources/Database.xml";
    OrvAppDelegate delegate;
    delegate.setMainWindow(window.get());
    delegate.editCatalogs();
    const CatalogItemPtr record = catalogquit::showNewRecord();
    ASSERT_TRUE(record);
    refresh();
    ASSERT_FALSE(marked());
    QLineEdit* city = catalogquit::recordField(DataManagerItemCity);
    ASSERT_TRUE(city);
    QApplication::setActiveWindow(city->window());
    city->setFocus();
    ASSERT_TRUE(city->hasFocus());
    QTest::keyClicks(city, "Lyon");
    QTest::keyClick(city, Qt::Key_Tab);
    ASSERT_FALSE(city->hasFocus()) << "Tab moved on";
    const auto onDisk = [&] { return catalogquit::valueInFile(database, record->uuid(), DataManagerItemCity) == "Lyon"; };
    EXPECT_TRUE(runPostedCalls(kLongWaitMs));
    refresh();
    EXPECT_TRUE(marked() || onDisk()) << "the title says saved while the city is not on disk";
    EXPECT_TRUE(waitUntil([&] {
        refresh();
        return onDisk() && !marked();
    }, kLongWaitMs)) << "the city left with Tab is saved";
}

// The records of a new project's catalogs, each shown in the record form and
// left untouched: the catalog file keeps its bytes, and leaving the project
// asks nothing. (The form once wrote back every field: some twenty empty ones
// added to a record merely selected, and Quit asked to save.)
TEST_F(MainWindowTest, ARecordSelectedAndNotEditedChangesNothing)
{
    ResourceLocator::shared().setResourcesPath({});
    reloadLocalizedStrings();
    OrvAppDelegate delegate;
    QAction* quit = catalogquit::quitItem(delegate, window.get());
    ASSERT_TRUE(quit);
    QList<QVariantMap> withCatalogs;
    for (const QVariantMap& record : TemplatesManager::sharedManager().templates())
        if (QFileInfo::exists(TemplatesManager::sharedManager().pathForTemplate(record) + "/Database.xml"))
            withCatalogs << record;
    ASSERT_FALSE(withCatalogs.isEmpty());
    CatalogBrowserController* browser = CatalogBrowserController::sharedController();
    LocalDBManager& database = LocalDBManager::sharedManager();

    for (qsizetype t = 0; t < withCatalogs.size(); ++t) {
        SCOPED_TRACE(withCatalogs[t].value("Name").toString().toStdString());
        window->createNewProjectWithTemplate(withCatalogs[t]);
        ASSERT_TRUE(settle(20000));
        const QString file = window->oneProject()->projectPath() + "/Database.xml";
        database.waitForBackgroundSave();
        const QByteArray before = catalogquit::bytesOf(file);
        ASSERT_FALSE(before.isEmpty());
        delegate.editCatalogs();
        int shown = 0;
        for (qint32 i = 0; i < database.numberOfTables(); ++i) {
            browser->selectTableAtIndex(i);
            std::function<void(const CatalogItemPtr&)> showAll = [&](const CatalogItemPtr& item) {
                if (!item->isCategory()) {
                    browser->selectItem(item);
                    ++shown;
                }
                for (const CatalogItemPtr& child : item->items())
                    showAll(child);
            };
            for (const CatalogItemPtr& item : database.tableAtIndex(i)->root()->items())
                showAll(item);
        }
        EXPECT_GT(shown, 0);
        ASSERT_TRUE(settle(20000));
        EXPECT_FALSE(marked());

        // Leaving takes the record form's edit first; the last by Quit.
        script.record.questions.clear();
        script.answers = {MainWindowPanels::SaveChanges::Cancel};
        if (t + 1 < withCatalogs.size()) {
            delegate.newProject();
            if (delegate.newAppWindow() && delegate.newAppWindow()->isVisible())
                delegate.newAppWindow()->newProjectCancel();
        } else {
            quit->trigger();
        }
        database.waitForBackgroundSave();
        EXPECT_TRUE(script.record.questions.isEmpty());
        const QByteArray after = catalogquit::bytesOf(file);
        EXPECT_TRUE(after == before) << "the catalog file went from " << before.size() << " to " << after.size() << " bytes";
    }
}

// A project made from the Recipes template shows each sample recipe's
// ingredients in the record form.
TEST_F(MainWindowTest, TheRecipesTemplatesSampleRecipesShowTheirIngredients)
{
    ResourceLocator::shared().setResourcesPath({});
    reloadLocalizedStrings();
    QVariantMap recipes;
    for (const QVariantMap& record : TemplatesManager::sharedManager().templates())
        if (record.value("Name") == "Recipes")
            recipes = record;
    ASSERT_FALSE(recipes.isEmpty());
    window->createNewProjectWithTemplate(recipes);
    ASSERT_TRUE(settle(20000));
    OrvAppDelegate delegate;
    delegate.setMainWindow(window.get());
    delegate.editCatalogs();
    LocalDBManager& database = LocalDBManager::sharedManager();
    ASSERT_EQ(database.numberOfTables(), 1);
    CatalogBrowserController* browser = CatalogBrowserController::sharedController();
    browser->selectTableAtIndex(0);
    QTextEdit* ingredients = nullptr;
    for (const auto& entry : CatalogEntryGenericController::sharedController()->tableControls())
        if (entry.key == "DataManagerItemIngredientsData")
            ingredients = qobject_cast<QTextEdit*>(entry.control);
    ASSERT_TRUE(ingredients);
    QStringList shown;
    for (const CatalogItemPtr& category : database.tableAtIndex(0)->root()->items()) {
        for (const CatalogItemPtr& recipe : category->items()) {
            browser->selectItem(recipe);
            shown << recipe->title() + ": " + ingredients->toPlainText();
        }
    }
    ASSERT_EQ(shown.size(), 5);
    EXPECT_EQ(shown.first().toStdString(), "Tomato soup: Tomatoes, onion, basil");
    for (const QString& recipe : shown)
        EXPECT_FALSE(recipe.endsWith(": ")) << recipe.toStdString();
}

// A record shows only what it holds: after a record with every field of its
// form filled, one with none shows what it shows in a form that showed nothing
// before (no place in the coordinate fields), and focus passing through every
// field leaves it on disk as it was, without a place.
TEST_F(MainWindowTest, ARecordShowsNothingOfTheRecordShownBefore)
{
    // Store: texts, links, a picture, the place, a long text; Recipe: a price, menus.
    for (const char* kind : {"Store", "Recipe"})
        catalogquit::copyFields(resources, kind);
    const QString file = catalogquit::databaseIn(savedProject("Shown"));
    OrvAppDelegate delegate;
    delegate.setMainWindow(window.get());
    delegate.editCatalogs();
    LocalDBManager& database = LocalDBManager::sharedManager();
    CatalogBrowserController* browser = CatalogBrowserController::sharedController();
    CatalogEntryGenericController* form = CatalogEntryGenericController::sharedController();
    for (const char* kind : {"Store", "Recipe"}) {
        SCOPED_TRACE(kind);
        database.resetDatabase();
        ASSERT_FALSE(database.createTable("Shops", kind));
        const LocalDBTablePtr table = database.tableAtIndex(0);
        browser->selectTableAtIndex(0);
        browser->newRecord();
        browser->newRecord();
        const CatalogItemPtr filled = table->root()->items().value(0), empty = table->root()->items().value(1);
        ASSERT_TRUE(filled && empty);

        // What fills each kind of field.
        const QString pictures = CatalogPictures::folder(table.get());
        ASSERT_TRUE(QDir().mkpath(pictures));
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        ASSERT_TRUE(picture.save(pictures + "/filled.png"));
        const CatalogItemPtr record = table->recordWithUUID(filled->uuid());
        for (const auto& entry : form->tableControls()) {
            if (entry.type == "TextField" || entry.type == "TextView")
                record->setValue(entry.key, "Filled " + entry.key);
            else if (entry.type == "TextFieldPrice")
                record->setValue(entry.key, "1250");
            else if (entry.type == "DropImage")
                record->setValue(entry.key, "filled.png");
            else if (auto* menu = qobject_cast<QComboBox*>(entry.control))
                record->setValue(entry.key, menu->itemData(menu->count() - 1).toLongLong());
        }
        if (form->longitudeField()) {
            record->setValue(DataManagerItemLongitude, 4.8357);
            record->setValue(DataManagerItemLatitude, 45.764);
        }
        ASSERT_FALSE(database.quickSave());

        const auto shown = [form] {
            QStringList texts;
            for (const auto& entry : form->tableControls()) {
                QString text = entry.type;
                if (auto* line = qobject_cast<QLineEdit*>(entry.control))
                    text = line->text();
                else if (auto* view = qobject_cast<QTextEdit*>(entry.control))
                    text = view->toPlainText();
                else if (auto* menu = qobject_cast<QComboBox*>(entry.control))
                    text = menu->currentText();
                else if (auto* well = qobject_cast<WidgetDropZoneImage*>(entry.control))
                    text = well->image().isNull() ? "no picture" : "a picture";
                texts << entry.key + ": " + text;
            }
            for (QLineEdit* coordinate : {form->longitudeField(), form->latitudeField()})
                if (coordinate)
                    texts << "coordinate: " + coordinate->text();
            return texts.join('\n').toStdString();
        };
        // The empty record in a form that showed nothing before, then after the filled one.
        browser->selectTableAtIndex(0);
        browser->selectItem(empty);
        const std::string alone = shown();
        browser->selectItem(filled);
        const std::string full = shown();
        browser->selectItem(empty);
        EXPECT_EQ(shown(), alone);
        EXPECT_NE(full, alone);
        EXPECT_EQ(full.find("coordinate: 4.835700") != std::string::npos, bool(form->longitudeField()));

        // Focus through every field, then out of the form.
        const QVariantMap before = catalogquit::recordsInFile(file).value(empty->uuid()).toMap();
        ASSERT_FALSE(before.isEmpty());
        QList<QWidget*> fields;
        for (const auto& entry : form->tableControls())
            if (qobject_cast<QLineEdit*>(entry.control) || qobject_cast<QTextEdit*>(entry.control)
                || qobject_cast<QComboBox*>(entry.control))
                fields << entry.control;
        if (form->longitudeField())
            fields << form->longitudeField() << form->latitudeField();
        QApplication::setActiveWindow(form->view()->window());
        for (QWidget* field : fields) {
            field->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(field->hasFocus());
        }
        browser->browser()->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(runPostedCalls(kLongWaitMs));
        database.waitForBackgroundSave();
        const QVariantMap after = catalogquit::recordsInFile(file).value(empty->uuid()).toMap();
        EXPECT_EQ(after, before);
        EXPECT_FALSE(after.contains(DataManagerItemLongitude) || after.contains(DataManagerItemLatitude));
    }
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
        EXPECT_TRUE(script.record.twoButtonQuestions.first().startsWith(Localized("NOT_SAVED_AT_QUIT")));
        EXPECT_EQ(catalogquit::recordsOnDisk(folder + "/Database.xml"), before + c.onDisk);
        EXPECT_EQ(bool(catalogquit::notOnDisk(*window)), c.answer != 0);
        database.loadDatabaseWithPath(folder);
    }
}

// What the browser's columns show after a drag is what the project keeps: a
// record dragged onto another category and a category dragged above another
// are there when the project is opened again, and a move the catalog file
// refuses is said at once and asked about on the way out.
TEST_F(MainWindowTest, MovesInTheCatalogBrowserAreKept)
{
    const QString place = savedProject("Moves");
    const QString file = catalogquit::databaseIn(place);
    LocalDBManager& database = LocalDBManager::sharedManager();
    database.resetDatabase();
    ASSERT_FALSE(database.createTable("Shops", "Store"));
    CatalogBrowserController* browser = CatalogBrowserController::sharedController();
    CatalogBrowserModel* model = browser->model();
    browser->selectTableAtIndex(0);
    browser->newCategory();
    browser->newCategory();
    browser->newRecord();
    const CatalogItemList top = database.tableAtIndex(0)->root()->items();
    ASSERT_EQ(top.size(), 3);
    const QString parks = top[0]->uuid(), museums = top[1]->uuid(), record = top[2]->uuid();
    ASSERT_TRUE(top[0]->isCategory() && top[1]->isCategory() && !top[2]->isCategory());

    // The record onto the second category, then that category above the first.
    ASSERT_TRUE(model->moveItem(model->dragData(nullptr, 2, 0), top[1], -1));
    ASSERT_TRUE(model->moveItem(model->dragData(nullptr, 1, 0), nullptr, 0));
    // The tree as uuids, a child after its category and set in.
    const auto places = [&database] {
        QStringList shown;
        for (const CatalogItemPtr& item : database.tableAtIndex(0)->root()->items()) {
            shown << item->uuid();
            for (const CatalogItemPtr& child : item->items())
                shown << "  " + child->uuid();
        }
        return shown.join('\n').toStdString();
    };
    const std::string moved = QStringList{museums, "  " + record, parks}.join('\n').toStdString();
    ASSERT_EQ(places(), moved);

    script.record = {};
    closeAndWait();
    EXPECT_TRUE(script.record.questions.isEmpty()) << "moves saved on their own ask nothing";
    ASSERT_TRUE(openAndStart(place));
    ASSERT_EQ(database.numberOfTables(), 1);
    EXPECT_EQ(places(), moved) << "the places the columns showed";

    // A move the file refuses: said, and Quit asks; Try Again writes it once the file may be written.
    browser->selectTableAtIndex(0);
    ASSERT_TRUE(catalogquit::blockCatalogFile(file));
    script.record = {};
    ASSERT_TRUE(model->moveItem(model->dragData(database.tableAtIndex(0)->root()->items().first(), 0, 1), nullptr, -1));
    ASSERT_TRUE(database.waitForBackgroundSave()) << "no save of the move was tried";
    ASSERT_EQ(script.record.alerts.size(), 1) << "the refused save was not said";
    EXPECT_EQ(script.record.alerts.first().first, Localized("CATALOG_SAVE_FAILED"));
    refresh();
    EXPECT_TRUE(marked());
    ASSERT_TRUE(catalogquit::unblockCatalogFile(file));
    script.buttonAnswers = {0};
    bool terminate = false;
    window->applicationShouldTerminate([&](bool answer) { terminate = answer; });
    EXPECT_TRUE(terminate);
    ASSERT_EQ(catalogquit::catalogQuestions(script.record).size(), 1);
    database.resetDatabase();
    ASSERT_FALSE(database.loadDatabaseWithPath(QFileInfo(file).path()));
    EXPECT_EQ(places(), QStringList({museums, parks, record}).join('\n').toStdString());
}

// A price too large for the record form, typed right before Quit or Close:
// the road says so before it asks about the project or leaves, and the record
// keeps its price.
TEST_F(MainWindowTest, QuitRightAfterATooLargePriceSaysSoFirst)
{
    catalogquit::copyFields(resources, "Recipe");
    for (const bool quit : {true, false}) {
        for (const bool projectChanged : {false, true}) {
            SCOPED_TRACE(std::string(quit ? "quit" : "close") + (projectChanged ? ", project changed" : ""));
            savedProject(QString("Recipes%1%2").arg(int(quit)).arg(int(projectChanged)));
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
            bool wentOn = false;
            if (quit)
                window->applicationShouldTerminate([&](bool) { wentOn = true; });
            else
                window->window()->close();
            ASSERT_EQ(script.record.alerts.size(), 1);
            EXPECT_EQ(script.record.alerts.first().first, Localized("STORE_PRICE_TOO_LARGE").arg("21474836.47"));
            EXPECT_FALSE(wentOn) << "the road waits until the refusal is read";
            EXPECT_TRUE(window->oneProject()) << "the window stays until the refusal is read";
            EXPECT_TRUE(script.record.questions.isEmpty()) << "nothing is asked over the refusal";
            EXPECT_EQ(price->text(), "0.00");

            script.holdAlerts = false;
            script.heldAlerts.takeFirst()();
            if (quit)
                EXPECT_TRUE(wentOn);
            else
                EXPECT_TRUE(waitUntil([&] { return !window->oneProject(); }, 3000)) << "the window closed";
            EXPECT_EQ(script.record.questions.size(), projectChanged ? 1 : 0);
            EXPECT_EQ(record->value(DataManagerItemPrice), stored);
        }
    }
}

// A catalog edit whose save failed is asked about, once and with its
// reason, on every road out of the project: Try Again writes it, or the road
// goes on without it. A project left takes its failure with it.
TEST_F(MainWindowTest, EveryRoadAwayAsksAboutACatalogEditThatCouldNotBeSaved)
{
    OrvAppDelegate delegate;
    delegate.setMainWindow(window.get());
    LocalDBManager& database = LocalDBManager::sharedManager();
    const QString other = savedProject("Other");
    enum Road { New, Open, OpenRequest, Close, Quit };
    struct Row {
        const char* what;
        Road road;
        const char* goOn; // the question's second button
        bool leaves;      // the project is left
    };
    const Row rows[] = {
        {"new project", New, "NOT_SAVED_LEAVE_ANYWAY", true},
        {"open panel", Open, "NOT_SAVED_LEAVE_ANYWAY", true},
        {"open request", OpenRequest, "NOT_SAVED_LEAVE_ANYWAY", true},
        {"close", Close, "NOT_SAVED_CLOSE_ANYWAY", true},
        {"quit", Quit, "NOT_SAVED_QUIT_ANYWAY", false},
    };
    for (const Row& row : rows) {
        for (const int answer : {0, 1}) { // 0 Try Again (the problem mended first), 1 go on without the edit
            SCOPED_TRACE(std::string(row.what) + (answer == 0 ? ", tried again" : ", without the edit"));
            window->showWindow();
            const QString place = savedProject(QString("Road%1-%2").arg(int(row.road)).arg(answer));
            const QString file = catalogquit::databaseIn(place);
            ASSERT_TRUE(catalogquit::showNewRecord());
            ASSERT_TRUE(catalogquit::blockCatalogFile(file));
            script.record = {};
            CatalogBrowserController::sharedController()->newRecord();
            const std::optional<Error> failure = database.waitForBackgroundSave();
            ASSERT_TRUE(failure);
            ASSERT_EQ(script.record.alerts.size(), 1) << "the failed save was not said";
            if (answer == 0)
                ASSERT_TRUE(catalogquit::unblockCatalogFile(file));

            script.buttonAnswers = {answer};
            bool wentOn = false;
            switch (row.road) {
            case New:
                newProject();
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
            }
            EXPECT_TRUE(wentOn);
            ASSERT_EQ(script.record.twoButtonQuestions.size(), 1) << script.record.twoButtonQuestions.join("\n").toStdString();
            EXPECT_EQ(script.record.twoButtonQuestions.first(), Localized("NOT_SAVED_AT_QUIT") + " | "
                                                                    + Localized("NOT_SAVED_TRY_AGAIN") + " | " + Localized(row.goOn));
            EXPECT_TRUE(script.record.twoButtonInfos.first().contains(failure->description));
            EXPECT_EQ(script.record.alerts.size(), 1) << "the question alone says it again";
            EXPECT_EQ(catalogquit::recordsOnDisk(file), answer == 0 ? 2 : -1);
            EXPECT_EQ(bool(catalogquit::notOnDisk(*window)), answer == 1 && !row.leaves);

            if (row.leaves) {
                // The next project's Quit asks about nothing of the one left.
                script.record = {};
                script.answers = {MainWindowPanels::SaveChanges::Discard};
                window->applicationShouldTerminate([](bool) {});
                EXPECT_TRUE(catalogquit::catalogQuestions(script.record).isEmpty());
            } else if (answer == 1) {
                ASSERT_TRUE(catalogquit::unblockCatalogFile(file));
                ASSERT_FALSE(database.quickSave());
            }
            script.answers = {};
        }
    }
}

// Preview and Publish send the project as saved: their save writes the
// catalog edit that could not be saved, or asks with its reason: Try Again,
// which sends once it lands, or OK, which stops them.
TEST_F(MainWindowTest, PreviewAndPublishSendNoCatalogEditThatCouldNotBeSaved)
{
    DisplayToolbarController* toolbar = window->appDesignController()->displayToolbarController();
    LocalDBManager& database = LocalDBManager::sharedManager();
    enum Disk { StillFailing, Mended, MendedThenTriedAgain };
    const std::pair<Disk, const char*> disks[] = {
        {StillFailing, "still failing"}, {Mended, "mended"}, {MendedThenTriedAgain, "mended, then Try Again"}};
    const QString question = Localized("PROJECT_NOT_SAVED") + " | " + Localized("NOT_SAVED_TRY_AGAIN") + " | " + Localized("OK");
    for (const bool publish : {false, true}) {
        for (const auto& [disk, diskName] : disks) {
            SCOPED_TRACE(std::string(publish ? "publish, " : "preview, ") + diskName);
            const QString place = savedProject(QString("Send%1-%2").arg(int(publish)).arg(int(disk)));
            const QString folder = place + ".bundle/Contents/Resources";
            const QString away = place + "-away";
            ASSERT_TRUE(catalogquit::showNewRecord());
            // The project's folder goes away (an unplugged disk, a sync tool).
            ASSERT_TRUE(QDir().rename(folder, away));
            CatalogBrowserController::sharedController()->newRecord();
            ASSERT_TRUE(database.waitForBackgroundSave());
            if (disk == Mended)
                ASSERT_TRUE(QDir().rename(away, folder));
            script.record = {};
            std::optional<Error> askedAbout;
            if (disk == MendedThenTriedAgain) {
                script.buttonAnswers = {0};
                script.beforeButtonAnswer = [&] {
                    askedAbout = catalogquit::notOnDisk(*window);
                    QDir(folder).removeRecursively(); // what the failed save made of it
                    EXPECT_TRUE(QDir().rename(away, folder));
                };
            }
            if (publish)
                toolbar->publishAppStore();
            else
                toolbar->preview();
            script.beforeButtonAnswer = {};
            script.buttonAnswers = {};
            const bool shouldSend = disk != StillFailing;
            const bool sent = shouldSend ? waitUntil([&] { return window->setupFlow() != nullptr; }, 3000)
                                         : window->setupFlow() != nullptr;
            if (window->setupFlow())
                window->setupFlow()->cancel();
            EXPECT_EQ(sent, shouldSend);
            EXPECT_TRUE(catalogquit::catalogQuestions(script.record).isEmpty());
            EXPECT_TRUE(script.record.alerts.isEmpty()) << "an alert beside the question";
            if (disk == Mended) {
                EXPECT_TRUE(script.record.twoButtonQuestions.isEmpty());
            } else {
                const std::optional<Error> latest = disk == StillFailing ? catalogquit::notOnDisk(*window) : askedAbout;
                ASSERT_TRUE(latest) << "the failure is kept";
                ASSERT_EQ(script.record.twoButtonQuestions, QStringList{question});
                EXPECT_TRUE(script.record.twoButtonInfos.first().contains(latest->description));
            }
            if (disk == StillFailing) {
                QDir(folder).removeRecursively(); // what the failed save made of it
                ASSERT_TRUE(QDir().rename(away, folder));
                ASSERT_FALSE(database.quickSave());
            } else {
                EXPECT_EQ(catalogquit::recordsOnDisk(folder + "/Database.xml"), 2);
                EXPECT_FALSE(catalogquit::notOnDisk(*window));
            }
        }
    }
}

// Try Again that fails once more asks again, with the reason of that try.
TEST_F(MainWindowTest, TryingAgainInVainAsksWithTheNewReason)
{
    const QString place = savedProject("Shops");
    const QString folder = place + ".bundle/Contents/Resources";
    const QString away = place + "-away";
    ASSERT_TRUE(catalogquit::showNewRecord());
    LocalDBManager& database = LocalDBManager::sharedManager();
    // The project's folder goes away (an unplugged disk), then comes back
    // with a folder in the place of the catalog file.
    ASSERT_TRUE(QDir().rename(folder, away));
    CatalogBrowserController::sharedController()->newRecord();
    ASSERT_TRUE(database.waitForBackgroundSave());
    script.record = {};
    int asked = 0;
    script.beforeButtonAnswer = [&] {
        if (++asked == 1) {
            ASSERT_TRUE(QDir().rename(away, folder));
            ASSERT_TRUE(catalogquit::blockCatalogFile(folder + "/Database.xml"));
        }
    };
    script.buttonAnswers = {0, 1};
    bool terminate = false;
    window->applicationShouldTerminate([&](bool answer) { terminate = answer; });
    script.beforeButtonAnswer = {};
    EXPECT_TRUE(terminate);
    ASSERT_EQ(script.record.twoButtonInfos.size(), 2);
    ASSERT_TRUE(window->oneProject());
    const std::optional<Error> latest = window->oneProject()->unsavedFiles().failure();
    ASSERT_TRUE(latest);
    EXPECT_NE(script.record.twoButtonInfos[0], script.record.twoButtonInfos[1]);
    EXPECT_TRUE(script.record.twoButtonInfos[1].contains(latest->description)) << script.record.twoButtonInfos[1].toStdString();
    EXPECT_TRUE(script.record.alerts.isEmpty());
    ASSERT_TRUE(catalogquit::unblockCatalogFile(folder + "/Database.xml"));
    ASSERT_FALSE(database.quickSave());
}

// A catalog save that fails while a road waits for it is said once: by the
// road's question, or by the question of the project's save that Preview
// makes first, never by an alert beside them.
TEST_F(MainWindowTest, ASaveThatFailsDuringTheWaitIsSaidOnce)
{
    LocalDBManager& database = LocalDBManager::sharedManager();
    enum Road { Quit, Close, Preview };
    for (const Road road : {Quit, Close, Preview}) {
        SCOPED_TRACE(int(road));
        window->showWindow();
        const QString place = savedProject(QString("Waiting%1").arg(int(road)));
        ASSERT_TRUE(catalogquit::showNewRecord());
        ASSERT_TRUE(catalogquit::blockCatalogFile(catalogquit::databaseIn(place)));
        script.record = {};
        {
            catalogquit::HeldCatalogFile held(place + ".bundle/Contents/Resources");
            const QObject releasing;
            CatalogBrowserController::sharedController()->newRecord();
            // Runs once the road waits: the save goes on then, and fails.
            QTimer::singleShot(0, &releasing, [&held] { held.release(); });
            script.buttonAnswers = {1};
            switch (road) {
            case Quit:
                window->applicationShouldTerminate([](bool) {});
                break;
            case Close:
                window->window()->close();
                EXPECT_TRUE(waitUntil([&] { return !window->oneProject(); }, 3000));
                break;
            case Preview:
                window->appDesignController()->displayToolbarController()->preview();
                break;
            }
        }
        EXPECT_FALSE(window->setupFlow()) << "sent without the catalog edit";
        const QStringList asked = catalogquit::catalogQuestions(script.record);
        if (road == Preview) {
            EXPECT_TRUE(asked.isEmpty());
            EXPECT_TRUE(script.record.alerts.isEmpty()) << "an alert beside the question";
            ASSERT_EQ(script.record.twoButtonQuestions.size(), 1);
            EXPECT_TRUE(script.record.twoButtonQuestions.first().startsWith(Localized("PROJECT_NOT_SAVED")));
        } else {
            EXPECT_EQ(asked.size(), 1);
            EXPECT_TRUE(script.record.alerts.isEmpty()) << "an alert beside the question";
        }
        ASSERT_TRUE(catalogquit::unblockCatalogFile(catalogquit::databaseIn(place)));
        database.quickSave();
    }
}

// Catalog saves asked for by the catalog editor's + and - and by a new
// project's first save are said when they fail, and Quit asks about them.
TEST_F(MainWindowTest, EverySaveOfTheCatalogsSaysItsFailure)
{
    LocalDBManager& database = LocalDBManager::sharedManager();
    CatalogEditorController* editor = CatalogEditorController::sharedController();
    // The shared editor outlives this test's window: its sheet goes back to no parent.
    const auto sheetBack = qScopeGuard([editor] { editor->nameField()->window()->setParent(nullptr); });
    struct Row {
        const char* what;
        std::function<QString()> save; // the file it could not write
    };
    const Row rows[] = {
        {"a catalog made with +", [&] {
             const QString file = catalogquit::databaseIn(window->oneProject()->savePath());
             EXPECT_TRUE(catalogquit::blockCatalogFile(file));
             editor->newCatalog();
             editor->nameField()->setText("Meals");
             editor->buttonCreateCatalog();
             return file;
         }},
        {"a catalog deleted with -", [&] {
             const QString file = catalogquit::databaseIn(window->oneProject()->savePath());
             EXPECT_TRUE(catalogquit::blockCatalogFile(file));
             script.buttonAnswers = {0}; // "Yes, I'm sure"
             editor->deleteCatalog();
             return file;
         }},
        {"a new project's first save", [&] {
             // While the template's catalogs are read, a folder comes where the new project's go.
             catalogquit::HeldCatalogFile held(templateBundle() + "/Contents/Resources/Project");
             const QObject releasing;
             QString file;
             QTimer::singleShot(0, &releasing, [&] {
                 file = window->oneProject()->projectPath() + "/Database.xml";
                 EXPECT_TRUE(catalogquit::blockCatalogFile(file));
                 held.release();
             });
             newProject();
             return file;
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        savedProject(QString("Saves%1").arg(&row - rows));
        ASSERT_TRUE(catalogquit::showNewRecord());
        editor->restart();
        script.record = {};
        const QString file = row.save();
        ASSERT_FALSE(file.isEmpty());
        const std::optional<Error> failure = database.backgroundFailure();
        ASSERT_TRUE(failure) << "the failure is kept";
        ASSERT_EQ(script.record.alerts.size(), 1);
        EXPECT_EQ(script.record.alerts.first().first, Localized("CATALOG_SAVE_FAILED"));
        EXPECT_EQ(script.record.alerts.first().second, failure->description);

        script.record = {};
        script.buttonAnswers = {1};
        script.answers = {MainWindowPanels::SaveChanges::Discard};
        window->applicationShouldTerminate([](bool) {});
        const QStringList asked = catalogquit::catalogQuestions(script.record);
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(script.record.twoButtonInfos.last().contains(failure->description));
        ASSERT_TRUE(catalogquit::unblockCatalogFile(file));
        ASSERT_FALSE(database.quickSave());
        script.answers = {};
    }
}

// Between leaving one project and installing the next, a catalog save asked
// for writes the tables where they belong or nowhere, and nothing asked
// meanwhile passes for the next project's.
TEST_F(MainWindowTest, NothingAskedDuringASwitchReachesEitherProject)
{
    LocalDBManager& database = LocalDBManager::sharedManager();
    const QString other = savedProject("Next");
    const QString otherFile = catalogquit::databaseIn(other);
    ASSERT_TRUE(catalogquit::showNewRecord());
    enum Road { New, Open };
    enum When { LastSaveWritten, NextFilesRead };
    for (const Road road : {New, Open}) {
        for (const When when : {LastSaveWritten, NextFilesRead}) {
            SCOPED_TRACE(std::string(road == New ? "new" : "open") + (when == LastSaveWritten ? ", last save" : ", next files"));
            const QString place = savedProject(QString("Left%1-%2").arg(int(road)).arg(int(when)));
            const QString file = catalogquit::databaseIn(place);
            ASSERT_TRUE(catalogquit::showNewRecord());
            const QString nextFolder =
                road == New ? templateBundle() + "/Contents/Resources/Project" : other + ".bundle/Contents/Resources";
            const QByteArray nextBefore = catalogquit::bytesOf(nextFolder + "/Database.xml");
            catalogquit::HeldCatalogFile held(when == LastSaveWritten ? QFileInfo(file).path() : nextFolder);
            if (when == LastSaveWritten)
                CatalogBrowserController::sharedController()->newRecord(); // its save waits behind the held job
            const qsizetype records = database.tableAtIndex(0)->numberOfRecords();
            const QByteArray leftBefore = catalogquit::bytesOf(file);

            // Asked once the window's loop turns inside the switch: the held file sees to it.
            std::optional<quint64> asked;
            const QObject asking;
            QTimer::singleShot(0, &asking, [&] {
                asked = ProjectGeneration::current();
                LocalDBManager::sharedManager().saveInBackground();
                held.release();
            });
            // New asks its question first; every open ends in openProjectAt once asked.
            if (road == New) {
                newProject();
            } else {
                ASSERT_TRUE(window->openProjectAt(other));
            }
            database.waitForBackgroundSave();

            ASSERT_TRUE(asked) << "nothing was asked during the switch";
            EXPECT_FALSE(ProjectGeneration::isCurrent(*asked)) << "passed for the next project's";
            if (when == LastSaveWritten)
                EXPECT_EQ(catalogquit::recordsOnDisk(file), records) << "the project left keeps all its records";
            else
                EXPECT_EQ(catalogquit::bytesOf(file), leftBefore) << "the project left was written";
            EXPECT_EQ(catalogquit::bytesOf(nextFolder + "/Database.xml"), nextBefore) << "the next project's file was written";
            EXPECT_FALSE(database.backgroundFailure());
        }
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

namespace {
namespace catalogpictures {

// A picture file of that colour, and the name a catalog gives it.
QString pictureFile(const QString& folder, const QString& name, const QColor& color)
{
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
    return DataExtensions::md5String(file.readAll()) + ".png";
}

// The file names below the project's catalog pictures.
QStringList catalogFiles(const OneProject& project)
{
    QStringList names;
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
    const QVariantMap table = root ? PropertyList::plain(*root).toMap().value("Tables").toList().value(0).toMap() : QVariantMap();
    QStringList found;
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
    // A picture put there by other hands (neither a well's nor the template's), which nothing names.
    pictureFile(CatalogPictures::folder(table.get()), "Chairs.png", Qt::gray);
    saveAndWait();
    ASSERT_TRUE(openAndStart(place));
    OneProject& project = *window->oneProject();
    QStringList all{catalogName(first), catalogName(third), "Chairs.png"};
    all.sort();
    ASSERT_EQ(catalogFiles(project), all);

    OrvAppDelegate delegate;
    delegate.setMainWindow(window.get());
    delegate.editCatalogs();
    CatalogBrowserController* browser = CatalogBrowserController::sharedController();
    browser->selectTableAtIndex(0);
    table = database.tableAtIndex(0);
    ASSERT_NE(table->itemAtIndex(0, table->itemAtIndex(0)), table->recordWithUUID(oakID)) << "the category holds a copy";
    browser->selectItem(table->itemAtIndex(0, table->itemAtIndex(0)));
    WidgetDropZoneImage* well = recordWell(DataManagerItemImage);
    ASSERT_TRUE(well);
    CatalogEntryGenericController::sharedController()->widgetDropZoneImage(well, second);

    // A save that does not land removes nothing.
    const QString file = project.projectPath() + "/Database.xml";
    ASSERT_TRUE(QFile::remove(file) && QDir().mkdir(file));
    saveAndWait();
    EXPECT_TRUE(catalogFiles(project).contains(catalogName(first)));
    ASSERT_TRUE(QDir().rmdir(file));
    script.record.alerts.clear();

    saveAndWait();
    EXPECT_EQ(picturesInFile(project, oakID), (QStringList{"category " + catalogName(second), "record " + catalogName(second)}));
    QStringList kept{catalogName(second), catalogName(third), "Chairs.png"};
    kept.sort();
    EXPECT_EQ(catalogFiles(project), kept);
    EXPECT_EQ(uploadedCatalogFiles(project), kept);

    // A record deleted: its picture goes with the next save.
    browser->selectItem(table->itemAtIndex(1, table->itemAtIndex(0)));
    ASSERT_EQ(browser->currentRecord()->uuid(), beechID);
    browser->deleteRecord();
    saveAndWait();
    EXPECT_TRUE(picturesInFile(project, beechID).isEmpty());
    kept = QStringList{catalogName(second), "Chairs.png"};
    kept.sort();
    EXPECT_EQ(catalogFiles(project), kept);
    EXPECT_EQ(uploadedCatalogFiles(project), kept);
    EXPECT_TRUE(script.record.alerts.isEmpty());
}

// A picture the template's catalog came with, replaced in the record's form:
// it leaves the bundle and the upload with the next save, as one the user
// dropped would; the template's pictures still named stay.
TEST_F(MainWindowTest, AReplacedTemplateRecordPictureLeavesTheBundleAndTheUpload)
{
    using namespace catalogpictures;
    ResourceLocator::shared().setResourcesPath({});
    reloadLocalizedStrings();
    TemplatesManager& templates = TemplatesManager::sharedManager();
    QVariantMap shop;
    for (const QVariantMap& record : templates.templates())
        if (QDirIterator it(templates.pathForTemplate(record) + "/Images/Catalogs", {"OakChair.png"}, QDir::Files,
                            QDirIterator::Subdirectories);
            it.hasNext())
            shop = record;
    ASSERT_FALSE(shop.isEmpty()) << "no template has the picture";
    window->createNewProjectWithTemplate(shop);
    ASSERT_TRUE(settle(20000));
    const QString place = dir.filePath("Chairs");
    script.savePlaces.push_back(place);
    ASSERT_TRUE(saveAndWait());
    ASSERT_TRUE(openAndStart(place));
    OneProject& project = *window->oneProject();
    const QStringList before = catalogFiles(project);
    ASSERT_TRUE(before.contains("OakChair.png"));
    ASSERT_EQ(uploadedCatalogFiles(project), before);

    // The record as its category lists it, where the form edits it.
    LocalDBManager& database = LocalDBManager::sharedManager();
    OrvAppDelegate delegate;
    delegate.setMainWindow(window.get());
    delegate.editCatalogs();
    CatalogBrowserController* browser = CatalogBrowserController::sharedController();
    CatalogItemPtr oak;
    std::function<void(const CatalogItemPtr&)> find = [&](const CatalogItemPtr& item) {
        if (!item->isCategory() && item->values().value(DataManagerItemImage).toString().endsWith("OakChair.png"))
            oak = item;
        for (const CatalogItemPtr& child : item->items())
            if (!oak)
                find(child);
    };
    for (qint32 i = 0; i < database.numberOfTables() && !oak; ++i) {
        browser->selectTableAtIndex(i);
        find(database.tableAtIndex(i)->root());
    }
    ASSERT_TRUE(oak) << "no record shows the picture";
    browser->selectItem(oak);
    WidgetDropZoneImage* well = recordWell(DataManagerItemImage);
    ASSERT_TRUE(well);
    const QString walnut = pictureFile(dir.path(), "walnut.png", Qt::darkRed);
    CatalogEntryGenericController::sharedController()->widgetDropZoneImage(well, walnut);
    ASSERT_TRUE(browser->currentRecord());
    ASSERT_EQ(browser->currentRecord()->uuid(), oak->uuid());
    ASSERT_EQ(browser->currentRecord()->values().value(DataManagerItemImage).toString(), catalogName(walnut))
        << "the drop did not land";

    QStringList after = before;
    after.removeOne("OakChair.png");
    after << catalogName(walnut);
    after.sort();
    for (const char* save : {"the first save", "a second save"}) {
        SCOPED_TRACE(save);
        ASSERT_TRUE(saveAndWait());
        EXPECT_EQ(catalogFiles(project), after);
        EXPECT_EQ(uploadedCatalogFiles(project), after);
    }
    EXPECT_TRUE(script.record.alerts.isEmpty());
}

// A never-saved project takes its pictures into its temporary bundle at once:
// a record picture replaced there does not go with the first save.
TEST_F(MainWindowTest, ANeverSavedProjectsReplacedRecordPictureStaysBehindAtItsFirstSave)
{
    using namespace catalogpictures;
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
    browser->selectItem(oak);
    WidgetDropZoneImage* well = recordWell(DataManagerItemImage);
    ASSERT_TRUE(well);
    CatalogEntryGenericController::sharedController()->widgetDropZoneImage(well, second);
    QStringList both{catalogName(first), catalogName(second)};
    both.sort();
    EXPECT_EQ(catalogFiles(*window->oneProject()), both) << "the temporary bundle holds both";

    script.savePlaces.push_back(dir.filePath("Shop"));
    saveAndWait();
    ASSERT_FALSE(window->oneProject()->tmpProject());
    EXPECT_EQ(picturesInFile(*window->oneProject(), oak->uuid()),
              (QStringList{"category " + catalogName(second), "record " + catalogName(second)}));
    EXPECT_EQ(catalogFiles(*window->oneProject()), QStringList{catalogName(second)});
    EXPECT_TRUE(script.record.alerts.isEmpty());
}

// A place typed into a record that has none, in the editor's form: zooming or
// panning the map before the field is left (the map takes no focus) keeps
// what was typed, and leaving the field stores it.
TEST_F(MainWindowTest, APlaceTypedIntoTheFormOutlivesAMoveOfTheMap)
{
    catalogquit::copyFields(resources, "Store");
    const QString file = catalogquit::databaseIn(savedProject("Typed"));
    OrvAppDelegate delegate;
    delegate.setMainWindow(window.get());
    delegate.editCatalogs();
    LocalDBManager& database = LocalDBManager::sharedManager();
    CatalogBrowserController* browser = CatalogBrowserController::sharedController();
    CatalogEntryGenericController* form = CatalogEntryGenericController::sharedController();
    for (const char* road : {"wheel", "pan"}) {
        SCOPED_TRACE(road);
        database.resetDatabase();
        ASSERT_FALSE(database.createTable("Places", "Store"));
        browser->selectTableAtIndex(0);
        browser->newRecord();
        const CatalogItemPtr park = database.tableAtIndex(0)->root()->items().value(0);
        ASSERT_TRUE(park);
        browser->selectItem(park);
        QLineEdit* longitude = form->longitudeField();
        TileMapView* map = form->mapView();
        ASSERT_TRUE(longitude && map);
        QApplication::setActiveWindow(form->view()->window());
        longitude->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(longitude->hasFocus());
        longitude->selectAll();
        QTest::keyClicks(longitude, "4.8357");
        if (QByteArray(road) == "wheel") {
            QWheelEvent turn(QPointF(100, 90), map->mapToGlobal(QPointF(100, 90)), QPoint(), QPoint(0, 120), Qt::NoButton,
                             Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(map, &turn);
        } else {
            QTest::mousePress(map, Qt::LeftButton, {}, QPoint(40, 40));
            QTest::mouseMove(map, QPoint(90, 70));
            QTest::mouseRelease(map, Qt::LeftButton, {}, QPoint(90, 70));
        }
        EXPECT_TRUE(longitude->hasFocus()) << "the map took the focus";
        // On to the latitude field.
        form->latitudeField()->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(runPostedCalls(kLongWaitMs));
        database.waitForBackgroundSave();
        EXPECT_EQ(park->value(DataManagerItemLongitude), QVariant(4.8357));
        EXPECT_EQ(catalogquit::recordsInFile(file).value(park->uuid()).toMap().value(DataManagerItemLongitude), QVariant(4.8357));
    }
}
