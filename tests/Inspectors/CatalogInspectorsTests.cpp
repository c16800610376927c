// The catalog's inspectors: the layouts and cell styles of a catalog's pages,
// and the choice of the local catalog table by the catalog, points-of-interest
// and favourites modules.
#include "BackOffice/LocalDBManager.h"
#include "Design/CustomPageTemplateSelector.h"
#include "Design/PageTemplates.h"
#include "Inspectors/InspectorCatalogController.h"
#include "Inspectors/InspectorCatalogLayoutController.h"
#include "Inspectors/InspectorSimpleSourceController.h"
#include "Platform/NotificationCenter.h"
#include "StoreModules/ModuleCatalog.h"
#include "RecordingModule.h"
#include "support/RecordingWorkspace.h"
#include "support/Snapshot.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using RecordingCatalog = RecordingModule<ModuleCatalog>;

// Calls the given factory once per identifier, keeping their order, so each style's index in the
// list is its place in the identifiers; no identifiers give an empty list.
PageTemplateList catalogPictures(std::shared_ptr<PageTemplateView> (*make)(const QString&), const QStringList& identifiers)
{
    PageTemplateList list;
    for (const QString& identifier : identifiers)
        list << make(identifier);
    return list;
}

// The workspace and the catalog both write to the same log, so it records the order of calls
// across the two. The log is declared first because members are built in declaration order and
// both take it at construction.
struct CatalogLayout : ::testing::Test {
    QStringList log;
    RecordingWorkspace workspace{log};
    InspectorCatalogLayoutController inspector;
    RecordingCatalog catalog{log};
    // The layouts sit at grid 0, list 1 and slide 2; layouts3 adds the slide, which is why the
    // rows below expect those layout indexes.
    const PageTemplateList layouts2 = {PageTemplates::pageLayoutGrid("PageGenericGrid"),
                                       PageTemplates::pageLayoutList("PageGenericList")};
    const PageTemplateList layouts3 = layouts2 + PageTemplateList{PageTemplates::pageLayoutSlide("PageGenericSlide")};
    // Three grid cell styles and three table cell styles, so clicking the last one in a row means
    // index 2; slides holds a single style at index 0.
    const PageTemplateList grids = catalogPictures(&PageTemplates::pageGridCatalogCategory_1,
                                            {"GridCellCatalogCategory_1", "GridCellCatalogCategory_2", "GridCellCatalogCategory_3"});
    const PageTemplateList lists = catalogPictures(&PageTemplates::pageListCatalogCategory_1,
                                            {"TableCellCatalogCategory_1", "TableCellCatalogCategory_2", "TableCellCatalogCategory_3"});
    const PageTemplateList slides = catalogPictures(&PageTemplates::pageSlideProduct, {"SlidePageCatalogCategory_1"});

    // Page 0 is offered the two layouts and page 1 all three. Page 2 gets no layouts, grids or
    // lists, only the slides.
    void load(qint32 page)
    {
        if (page == 2)
            inspector.setCatalog(&catalog, {}, {}, {}, slides, 2);
        else
            inspector.setCatalog(&catalog, page == 0 ? layouts2 : layouts3, grids, lists, slides, page);
    }
};

// Two stored classes are set first so that two rows show a non-zero pick.
// GridCellCatalogCategory_2 is index 1 in grids, and TableCellCatalogCategory_3 is index 2 in
// lists. The rows whose class is never set expect index 0.
TEST_F(CatalogLayout, StyleRowFollowsTheLayoutAndItsPickIsStoredByPageAndLayoutIndex)
{
    catalog.setGridCategoryCellClass("GridCellCatalogCategory_2");
    catalog.setListRecordCellClass("TableCellCatalogCategory_3");
    using Getter = QString (ModuleCatalog::*)() const;
    const struct {
        const char* name;
        qint32 page;
        QString layout;
        qint64 layoutIndex;
        PageTemplateList styles;
        qint64 styleShown;
        Getter stored;
        QString picked; // the style clicked, the third when there are three
    } rows[] = {
        {"category grid", 0, "PageGenericGrid", 0, grids, 1, &ModuleCatalog::gridCategoryCellClass, "GridCellCatalogCategory_3"},
        {"category list", 0, "PageGenericList", 1, lists, 0, &ModuleCatalog::listCategoryCellClass, "TableCellCatalogCategory_3"},
        {"record grid", 1, "PageGenericGrid", 0, grids, 0, &ModuleCatalog::gridRecordCellClass, "GridCellCatalogCategory_3"},
        {"record list", 1, "PageGenericList", 1, lists, 2, &ModuleCatalog::listRecordCellClass, "TableCellCatalogCategory_3"},
        {"record slides", 1, "PageGenericSlide", 2, slides, 0, &ModuleCatalog::slideRecordClass, "SlidePageCatalogCategory_1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        (row.page == 0 ? catalog.setMainPageIdentifier(row.layout) : catalog.setSecondPageIdentifier(row.layout));
        load(row.page);
        EXPECT_EQ(inspector.currentContentView(), inspector.categoriesView());
        EXPECT_EQ(inspector.categoriesLayout()->selectedIndex(), row.layoutIndex);
        EXPECT_EQ(inspector.categoriesContent()->pageTemplates(), row.styles);
        EXPECT_EQ(inspector.categoriesContent()->selectedIndex(), row.styleShown);
        log.clear();
        // Clicks the last style: 3 - 1 = 2 for grids and lists, 1 - 1 = 0 for slides. The getter
        // in the row must then return that style's identifier.
        inspector.templateSelector(inspector.categoriesContent(), row.styles.size() - 1);
        EXPECT_EQ((catalog.*row.stored)(), row.picked);
        // Storing the class logs nothing itself. Only the restart and the workspace redraw appear,
        // in that order.
        EXPECT_EQ(log, QStringList({"restartDataManager", "workspace refreshDisplayNewPage"}));
    }
}

TEST_F(CatalogLayout, LayoutPicksAndTheRecordPage)
{
    catalog.setMainPageIdentifier("PageGenericList");
    load(0);
    // Index 0 of layouts2 is the grid, stored as the main template. Index 2 of layouts3 is the
    // slide, stored as the second template. Both are followed by a restart and a redraw.
    inspector.templateSelector(inspector.categoriesLayout(), 0);
    catalog.setSecondPageIdentifier("PageGenericGrid");
    load(1);
    inspector.templateSelector(inspector.categoriesLayout(), 2);
    EXPECT_EQ(log, QStringList({"setPageTemplate PageGenericGrid", "restartDataManager", "workspace refreshDisplayNewPage",
                                "setPageTemplateSecond PageGenericSlide", "restartDataManager",
                                "workspace refreshDisplayNewPage"}));

    // Page 2: the record pages, the first framed; a pick stores nothing but restarts and redraws.
    catalog.setSlideRecordClass("Kept");
    // Page 2 switches the inspector to the detail view instead of the categories view.
    load(2);
    EXPECT_EQ(inspector.currentContentView(), inspector.detailView());
    EXPECT_EQ(inspector.detailLayout()->pageTemplates(), slides);
    EXPECT_EQ(inspector.detailLayout()->selectedIndex(), 0);
    saveSnapshot(inspector.view(), "catalog-layout-record-page.png");
    log.clear();
    inspector.templateSelector(inspector.detailLayout(), 0);
    EXPECT_EQ(log, QStringList({"restartDataManager", "workspace refreshDisplayNewPage"}));
    EXPECT_EQ(catalog.slideRecordClass(), "Kept");

    // A categories page of another layout offers no styles: nothing to click.
    catalog.setMainPageIdentifier("PageGenericSlide");
    // With a slide main layout, no cell styles are offered. Clicking index 0 of the empty list
    // must leave the log untouched.
    load(0);
    EXPECT_TRUE(inspector.categoriesContent()->pageTemplates().isEmpty());
    log.clear();
    inspector.templateSelector(inspector.categoriesContent(), 0);
    EXPECT_TRUE(log.isEmpty());

    // Two layouts of one identifier: the later is framed.
    catalog.setMainPageIdentifier("PageGenericList");
    // Index 2 is a second list layout with the same identifier as index 1. The expected selection
    // of 2 shows that the later match wins.
    inspector.setCatalog(&catalog, layouts2 + catalogPictures(&PageTemplates::pageLayoutList, {"PageGenericList"}), grids,
                         lists, slides, 0);
    EXPECT_EQ(inspector.categoriesLayout()->selectedIndex(), 2);
    // Back to a grid main page, so the snapshot shows the categories view with grid styles.
    catalog.setMainPageIdentifier("PageGenericGrid");
    load(0);
    saveSnapshot(inspector.view(), "catalog-layout-categories.png");
}

TEST_F(CatalogLayout, SegmentChoosesThePageThroughTheWorkspace)
{
    load(0);
    // A real mouse click on the second segment goes through the workspace: it sets the selected
    // page, then redraws.
    QTest::mouseClick(inspector.segmentButton(1), Qt::LeftButton);
    EXPECT_EQ(log, QStringList({"workspace setSelectedPage 1", "workspace refreshDisplayNewPage"}));
    EXPECT_EQ(workspace.selectedPage(), 1);
    // After reloading page 1, the segment's checked state comes from the workspace's stored page.
    load(1);
    EXPECT_TRUE(inspector.segmentButton(1)->isChecked());
}

// A module that names the table it restarts with.
class SourceModule : public RecordingModule<ModuleCatalog> {
public:
    using RecordingModule::RecordingModule;
    // Adds the module's table name to each restart entry, so the log shows which table the restart
    // saw.
    void restartDataManager() override { m_log << "restartDataManager " + tableName(); }
};

// Collects the pop-up's item texts in their index order, giving an empty list for an empty pop-up.
QStringList items(const QComboBox* popup)
{
    QStringList titles;
    for (int i = 0; i < popup->count(); ++i)
        titles << popup->itemText(i);
    return titles;
}

struct CatalogSource : ::testing::Test {
    // Every test starts with tables A and B. TearDown resets the shared database so one test's
    // tables never reach the next.
    void SetUp() override { setTables({"A", "B"}); }
    void TearDown() override { LocalDBManager::sharedManager().resetDatabase(); }
    static void setTables(const QStringList& names)
    {
        QVariantList tables;
        for (const QString& name : names)
            tables << QVariantMap{{"Name", name}, {"Type", "Store"}, {"UUID", "Table-" + name}};
        LocalDBManager::sharedManager().setTables(tables);
    }
    QStringList log;
    RecordingWorkspace workspace{log};
    InspectorCatalogController catalogInspector;
    InspectorSimpleSourceController sourceInspector;
    // Both modules share the fixture's log, so restarts from either inspector appear in one
    // sequence.
    SourceModule catalog{log};
    SourceModule places{log};
};

TEST_F(CatalogSource, TablesInDatabaseOrderSelectedByNameAndChosen)
{
    catalog.setTableName("B");
    catalogInspector.setCatalog(&catalog);
    // Items follow the database order, not alphabetical order, and the current text is the
    // module's table name.
    EXPECT_EQ(items(catalogInspector.popupSource()), QStringList({"A", "B"}));
    EXPECT_EQ(catalogInspector.popupSource()->currentText(), "B");

    // Changing the index alone does not emit activated in Qt, so the test emits it by hand to act
    // as the user's pick.
    catalogInspector.popupSource()->setCurrentIndex(0);
    Q_EMIT catalogInspector.popupSource()->activated(0);
    EXPECT_EQ(catalog.tableName(), "A");
    EXPECT_EQ(log, QStringList({"restartDataManager A", "refresh"})) << "a restart, then its pages are built again";

    // A name the database lacks, or none, or another case: no item; the module keeps its name.
    for (const QString& name : {QString("Z"), QString(), QString("b")}) {
        catalog.setTableName(name);
        catalogInspector.setCatalog(&catalog);
        EXPECT_EQ(catalogInspector.popupSource()->currentIndex(), -1) << name.toStdString();
        EXPECT_EQ(catalog.tableName(), name);
    }

    // The points of interest of the second table show it when their section is built.
    places.setTableName("B");
    sourceInspector.setModule(&places);
    // The section is only filled by setItem. Table B sits at index 1 in the order A, B.
    sourceInspector.setItem();
    EXPECT_EQ(sourceInspector.popupSource()->currentIndex(), 1);
    log.clear();
    sourceInspector.popupSource()->setCurrentIndex(0);
    Q_EMIT sourceInspector.popupSource()->activated(0);
    EXPECT_EQ(log, QStringList({"restartDataManager A", "refresh"}));

    // No table: an empty pop-up.
    LocalDBManager::sharedManager().resetDatabase();
    sourceInspector.setItem();
    EXPECT_EQ(sourceInspector.popupSource()->count(), 0);
}

TEST_F(CatalogSource, OnlyTheCatalogInspectorFollowsTheCatalogEditor)
{
    catalog.setTableName("B");
    catalogInspector.setCatalog(&catalog);
    places.setTableName("A");
    sourceInspector.setModule(&places);
    sourceInspector.setItem();

    // The new order C, A, B makes it visible which inspectors rebuilt their lists.
    setTables({"C", "A", "B"});
    NotificationCenter::defaultCenter().post("UpdateCatalog");
    // The notification rebuilds the catalog inspector's list and reselects its module's table by
    // name, now at index 2.
    EXPECT_EQ(items(catalogInspector.popupSource()), QStringList({"C", "A", "B"}));
    EXPECT_EQ(catalogInspector.popupSource()->currentText(), "B") << "still the module's table";
    // The points-of-interest inspector keeps its old list until setItem is called again, then
    // picks A at its new index 1.
    EXPECT_EQ(items(sourceInspector.popupSource()), QStringList({"A", "B"}));
    sourceInspector.setItem();
    EXPECT_EQ(items(sourceInspector.popupSource()), QStringList({"C", "A", "B"}));
    EXPECT_EQ(sourceInspector.popupSource()->currentText(), "A");

    // The module it showed last is gone: the tables are listed, none chosen.
    {
        // The module is destroyed at the end of this block, while the inspector was last given it.
        SourceModule gone(log);
        gone.setTableName("C");
        catalogInspector.setCatalog(&gone);
    }
    setTables({"A"});
    NotificationCenter::defaultCenter().post("UpdateCatalog");
    // The rebuilt list holds only A, and no item is chosen. The log stays empty throughout this
    // test: neither loading nor the notifications restart or refresh anything.
    EXPECT_EQ(items(catalogInspector.popupSource()), QStringList({"A"}));
    EXPECT_EQ(catalogInspector.popupSource()->currentIndex(), -1);
    EXPECT_TRUE(log.isEmpty()) << "following the editor restarts nothing";
}

} // namespace
