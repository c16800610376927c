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

} // namespace
