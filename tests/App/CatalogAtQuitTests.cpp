#include "App/MainWindowController.h"
#include "App/OrvAppDelegate.h"
#include "BackOffice/CatalogBrowserController.h"
#include "BackOffice/CatalogItem.h"
#include "BackOffice/LocalDBManager.h"
#include "BackOffice/LocalDBTable.h"
#include "MainWindowTestSupport.h"
#include "Platform/Localized.h"
#include "Platform/PropertyList.h"

#include <QAction>
#include <QDir>
#include <QMenuBar>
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
        LocalDBManager& database = LocalDBManager::sharedManager();
        database.resetDatabase();
        database.setPath(folder);
        ASSERT_FALSE(database.createTable("Shops", "Store"));
        QList<QStringList> rows;
        for (int i = 0; i < 2000; ++i)
            rows.append({QString("Shop %1").arg(i), "store", QString(300, 'x')});
        database.tableAtIndex(0)->addRecords(LocalDBTable::recordsFromRows(rows, {{"DataManagerItemTitle", 0}}));
        ASSERT_FALSE(database.quickSave());
    }
    ASSERT_TRUE(openAndStart(place));
    ASSERT_EQ(catalogquit::recordsOnDisk(file), 2000);

    OrvAppDelegate delegate;
    delegate.setMainWindow(window.get());
    delegate.buildMainMenu(window->menuBar());
    QAction* quit = catalogquit::menuItem(window->menuBar(), Localized("MENU_QUIT"));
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

// A catalog edit whose background save fails is said at once; Quit then
// stops on it: Try Again writes it once the folder is back, or the user
// leaves without it.
TEST_F(MainWindowTest, QuitStopsOnACatalogEditThatCouldNotBeSaved)
{
    const QString place = savedProject("Shops");
    const QString folder = place + ".bundle/Contents/Resources";
    const QString away = place + "-away";
    LocalDBManager& database = LocalDBManager::sharedManager();
    database.resetDatabase();
    database.setPath(folder);
    ASSERT_FALSE(database.createTable("Shops", "Store"));
    ASSERT_TRUE(openAndStart(place));
    OrvAppDelegate delegate;
    delegate.setMainWindow(window.get());
    delegate.buildMainMenu(window->menuBar());
    QAction* quit = catalogquit::menuItem(window->menuBar(), Localized("MENU_QUIT"));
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

} // namespace
