// A user's road through the shop's inspectors in the real workspace: a new
// project from the shop template, its pages' layouts, the order button and
// the currency changed, saved and opened again.
#include "App/MainWindowTestSupport.h"
#include "App/OneProject.h"
#include "Canvas/iOSView.h"
#include "Design/CustomPageTemplateSelector.h"
#include "Design/CustomPageTemplateSelectorView.h"
#include "Inspectors/InspectorStoreController.h"
#include "Inspectors/InspectorStoreLayoutController.h"
#include "Inspectors/ModuleListController.h"
#include "Inspectors/ModulePropertiesController.h"
#include "Lists/iOSListGeneric.h"
#include "Store/LocalStore.h"
#include "StoreModules/ModuleStore.h"
#include "StoreModules/MyGenericStoreCategoriesList.h"
#include "Widgets/iOSButtonFullWidth.h"
#include "support/Snapshot.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDirIterator>
#include <QLabel>
#include <QSlider>
#include <QTest>

namespace {

// Copies every file under from into to, keeping relative paths; an existing target is removed
// first because QFile::copy does not overwrite, and a failed copy fails the test naming the
// target.
void copyTree(const QString& from, const QString& to)
{
    QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString target = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::remove(target);
        ASSERT_TRUE(QFile::copy(file, target)) << target.toStdString();
    }
}

class ShopInspectorsRoad : public MainWindowTest {
protected:
    // The base set-up runs first; the template bundle is then rebuilt from scratch so files from
    // an earlier run cannot mix in, and the shared Pages, CellTemplates and Images folders are
    // copied into resources.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The shipped shop template, with the pages, cells and pictures its screens draw with.
        QDir(templateBundle()).removeRecursively();
        copyTree(ORVALIS_SOURCE_RESOURCES "/Templates/DoZuriRadariz.bundle", templateBundle());
        for (const char* folder : {"/Pages", "/CellTemplates", "/Images"})
            copyTree(QString(ORVALIS_SOURCE_RESOURCES) + folder, resources + folder);
    }

    // The cast gives null when no module has this UUID or it is another kind, which selectShop
    // asserts against.
    ModuleStore* shop() const
    {
        return dynamic_cast<ModuleStore*>(manager()->moduleWithUUID("UUID-ModuleStore_1").get());
    }
    // Selecting through the module list is what makes the shared properties controller show the
    // shop's inspectors; the UUID check confirms the selection took.
    void selectShop()
    {
        ASSERT_NE(shop(), nullptr);
        window->appDesignController()->moduleListController()->selectModule(shop());
        ASSERT_EQ(window->appDesignController()->selectedModuleUUID(), "UUID-ModuleStore_1");
    }
    InspectorStoreLayoutController* layout() const
    {
        return ModulePropertiesController::sharedController().storeLayoutController();
    }
    InspectorStoreController* settings() const
    {
        return ModulePropertiesController::sharedController().storeController();
    }
    // Searches only the selected page's view; null when that page has no view or no control with
    // the identifier.
    iOSView* shownControl(const QString& identifier) const
    {
        iOSView* root = window->oneProject()->viewWithUUID(window->appDesignController()->selectedPageUUID());
        return root ? root->viewWithIdentifier(identifier) : nullptr;
    }
};

TEST_F(ShopInspectorsRoad, LayoutOrderButtonAndCurrencyAreShownAndKept)
{
    // The returned location is opened again at the end to check what the save kept.
    const QString place = savedProject("Shop");
    selectShop();
    ASSERT_TRUE(LocalStore::sharedManager().storeHasCategory());
    ASSERT_EQ(layout()->module(), shop());
    ASSERT_EQ(settings()->module(), shop());
    EXPECT_EQ(layout()->currentContentView(), layout()->categoriesView());
    EXPECT_EQ(layout()->categoriesLayout()->selectedIndex(), 0) << "the template's grid";

    // Page 0: the second picture, the list, clicked where the row draws it.
    CustomPageTemplateSelectorView* row = layout()->categoriesLayout()->selectorView();
    row->snapshot(); // drawn, as the user sees it before clicking
    // The point (182, 80) falls on the row's second picture, index 1, which is PageGenericList.
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(182, 80));
    EXPECT_EQ(shop()->mainPageIdentifier(), "PageGenericList");
    // Choosing a layout also selects the shop's page 0 in the design.
    EXPECT_EQ(window->appDesignController()->selectedPageUUID(), shop()->pageAtIndex(0));
    auto* list = dynamic_cast<iOSListGeneric*>(shownControl("ListGeneric"));
    ASSERT_NE(list, nullptr) << "the preview shows the categories as a list";
    EXPECT_EQ(list->dataSource().get(), shop()->genericCategoriesList());
    // The list holds one source item per store category.
    EXPECT_EQ(shop()->genericCategoriesList()->numberOfSourceItems(), LocalStore::sharedManager().orderedCategories().size());
    EXPECT_EQ(layout()->categoriesLayout()->selectedIndex(), 1) << "the rebuilt column shows the choice";
    saveSnapshot(layout()->view(), "shop-layout-categories.png");

    // Segment 1 switches the column to page 1, whose layouts offer four templates.
    QTest::mouseClick(layout()->segmentButton(1), Qt::LeftButton);
    EXPECT_EQ(layout()->indexPage(), 1);
    EXPECT_EQ(layout()->categoriesLayout()->pageTemplates().size(), 4);
    saveSnapshot(layout()->view(), "shop-layout-products.png");

    // Page 2: the corner of the order button.
    QTest::mouseClick(layout()->segmentButton(2), Qt::LeftButton);
    ASSERT_EQ(layout()->indexPage(), 2);
    EXPECT_EQ(layout()->currentContentView(), layout()->detailView());
    EXPECT_EQ(window->appDesignController()->selectedPageUUID(), shop()->pageAtIndex(2));
    // setValue runs the slider's handler as a drag would, so 8 is stored as the corner and shown
    // in the label.
    layout()->slider(InspectorStoreLayoutController::Corner)->setValue(8);
    EXPECT_EQ(shop()->storeButtonCorner(), 8);
    EXPECT_EQ(layout()->sliderLabel(InspectorStoreLayoutController::Corner)->text(), "8");
    auto* button = dynamic_cast<iOSButtonFullWidth*>(shownControl("ButtonOrder"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->corner(), 8) << "the order button follows";
    saveSnapshot(layout()->view(), "shop-layout-product.png");

    // The currency, stored without redrawing.
    const QString pageBefore = window->appDesignController()->selectedPageUUID();
    QComboBox* currency = settings()->popUpCurrency();
    EXPECT_EQ(currency->currentText(), "USD");
    const int euro = currency->findText("EUR");
    currency->setCurrentIndex(euro);
    // Setting the index does not emit activated, so the signal is emitted as the user's choice
    // would; the selected page must stay the same afterwards.
    Q_EMIT currency->activated(euro);
    EXPECT_EQ(shop()->currencyCode(), "EUR");
    EXPECT_EQ(window->appDesignController()->selectedPageUUID(), pageBefore);

    saveAndWait();
    // The project is opened again and the shop reselected, so each value below is read back from
    // the saved project and the inspectors.
    ASSERT_TRUE(openAndStart(place));
    selectShop();
    EXPECT_EQ(shop()->mainPageIdentifier(), "PageGenericList");
    EXPECT_EQ(shop()->storeButtonCorner(), 8);
    EXPECT_EQ(shop()->currencyCode(), "EUR");
    EXPECT_EQ(layout()->categoriesLayout()->selectedIndex(), 1);
    EXPECT_EQ(settings()->popUpCurrency()->currentText(), "EUR");
}

} // namespace
