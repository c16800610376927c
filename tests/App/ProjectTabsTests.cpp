/*
 * Checks that the Store, App Settings and Catalogs pages of the design window show a project
 * opened over them at once, before that project's start ends. The fixture saves projects that
 * differ in product name, App Store id and catalog module. Three readers turn what each page
 * displays into a string, or into a marker when the page is not shown. The one test runs each page
 * through the same cycle: open and start the first project, show the page, open the second while
 * its start is held on an alert, compare, then release the alert.
 */
#include "MainWindowTestSupport.h"

#include "BackOffice/CatalogEditorController.h"
#include "BackOffice/StoreLocalProductController.h"
#include "Inspectors/AppInfosController.h"
#include "Inspectors/AppStoreInfosController.h"
#include "Inspectors/OVInspectorWithHeaderView.h"
#include "Modules/ModuleSplashscreen.h"
#include "Store/LocalStore.h"

#include <QPushButton>
#include <QTabBar>

namespace {

class ProjectTabsTest : public MainWindowTest {
protected:
    // A saved project with a shop module, one product of its own shop and
    // an App Store id, both named after the project, and a catalog module or none.
    QString projectWithShop(const QString& name, int serverAppID, bool catalog)
    {
        // The shop's and catalog's UUIDs are fixed, so every project made here carries the same
        // ones.
        savedProject(name);
        manager()->addModule(module("ModuleStore", "UUID-ModuleStore_1", "Shop"));
        if (catalog)
            manager()->addModule(module("ModuleCatalog", "UUID-ModuleCatalog_1", "Catalog"));
        // The splash module holds the App Store id that the settings page shows; a failed cast
        // records a test failure and skips the call instead of using null.
        auto* splash = dynamic_cast<ModuleSplashscreen*>(manager()->moduleWithUUID("UUID-SplashScreen").get());
        EXPECT_TRUE(splash);
        if (splash)
            splash->setAppStoreID(name + "-id");
        auto product = std::make_shared<StoreProduct>();
        product->setObjectId("p1");
        product->setName(name + " tea");
        product->setIndex(0);
        // The shared store gets the one product and is saved at once, its result expected false,
        // before the project itself is saved.
        LocalStore::sharedManager().setNewItems({product});
        EXPECT_FALSE(LocalStore::sharedManager().quickSave());
        window->oneProject()->setServerAppID(serverAppID);
        EXPECT_TRUE(saveAndWait());
        // The path is the temporary folder joined with the name, with no bundle extension added.
        return dir.filePath(name);
    }

    // The products the Store tab lists, once the project's own shop is
    // chosen from its placeholder when that shows.
    QString shownProducts()
    {
        StoreEditorController* shop = StoreEditorController::sharedController();
        AppDesignController* design = window->appDesignController();
        // A shop page that shows its placeholder first needs the edit button clicked to reach the
        // product list.
        if (design->currentFirstView() == shop->noStoreView())
            QTest::mouseClick(shop->editLocalStoreButton(), Qt::LeftButton);
        if (design->currentFirstView() != shop->storeView())
            return "(not the shop)";
        // Index 1 of the segmented control is the list read here; a product without a name gives
        // an empty entry.
        shop->oTypeSegmentedControl()->setCurrentIndex(1);
        QStringList names;
        for (const StoreProductPtr& product : StoreLocalProductController::sharedController()->filteredProducts())
            names << product->name().value_or("");
        return names.join(", ");
    }
    QString shownAppStoreID()
    {
        AppDesignController* design = window->appDesignController();
        // The field is read only while the settings view is the second view; otherwise a marker
        // makes the comparison fail with a readable value.
        if (design->currentSecondView() != design->appInfosController()->view())
            return "(not the settings)";
        return design->appInfosController()->appStoreInfosController()->appStoreIDField()->text();
    }
    QString shownCatalogPage() const
    {
        const CatalogEditorController* catalogs = CatalogEditorController::existingController();
        const QWidget* shown = window->appDesignController()->currentFirstView();
        // A null controller or no first view reads as "(nothing)", so a page never made still
        // compares.
        return !catalogs || !shown                ? "(nothing)"
            : shown == catalogs->catalogView()   ? "editor"
            : shown == catalogs->noCatalogView() ? "placeholder"
                                                 : "(not the catalogs)";
    }
};

} // namespace

// A project opened while a page shows the open project's data: the page
// shows the new project's at once, while its start still waits (here on the
// alert that the maker's service was not reached), not the earlier project's.
TEST_F(ProjectTabsTest, APageShowsTheProjectJustOpenedBeforeItsStart)
{
    AppDesignController* design = window->appDesignController();
    // tab(i) gives a function that selects tab i, so each case can store its show step and run it
    // later.
    auto tab = [design](int index) { return [design, index] { design->customTabView()->setSelectedTab(index); }; };
    const struct {
        const char* page;
        std::function<void()> show;
        std::function<QString()> shown;
        QString first, second;
    } cases[] = {
        {"Store", tab(3), [this] { return shownProducts(); }, "First tea", "Second tea"},
        {"App Settings", tab(2), [this] { return shownAppStoreID(); }, "First-id", "Second-id"},
        {"Catalogs", [design] { design->switchToCatalogEditor(); }, [this] { return shownCatalogPage(); }, "editor",
         "placeholder"},
    };
    // The first project has a catalog and server id 0, the second no catalog and id 42, so the
    // Catalogs page shows the editor for the first and the placeholder for the second.
    const QString first = projectWithShop("First", 0, true);
    const QString second = projectWithShop("Second", 42, false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        // Alerts are answered at once while the first project opens and starts.
        script.holdAlerts = false;
        ASSERT_TRUE(openAndStart(first));
        c.show();
        ASSERT_EQ(c.shown().toStdString(), c.first.toStdString());
        // The tab shown is kept, to check it is unchanged once the second project opens.
        const int tabShown = design->customTabView()->selectedTabItem();

        // From here alerts are held, not answered, and the record is emptied so the wait below
        // sees only the second start's alert.
        script.holdAlerts = true;
        script.record.alerts.clear();
        ASSERT_TRUE(window->openProjectAt(second));
        ASSERT_TRUE(waitUntil([&] { return !script.record.alerts.isEmpty(); }, kLongWaitMs)) << "the start's alert";
        // The start is still waiting, so the page is read between the open and the start.
        ASSERT_FALSE(started());
        EXPECT_EQ(design->customTabView()->selectedTabItem(), tabShown);
        EXPECT_EQ(c.shown().toStdString(), c.second.toStdString());

        // std::exchange empties heldAlerts before the callbacks run, so each is answered once and
        // the next case begins with none held.
        for (const auto& done : std::exchange(script.heldAlerts, {}))
            done();
        ASSERT_TRUE(waitUntil([&] { return started(); }, kLongWaitMs)) << "the start after the alert";
    }
}
