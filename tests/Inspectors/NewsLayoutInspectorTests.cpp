// The news layout inspector: what it shows of a news module and what each of
// its controls asks of the module and of the workspace; then the road of a
// user through the real workspace, saved and opened again.
#include "App/MainWindowTestSupport.h"
#include "App/OneProject.h"
#include "Canvas/iOSHeaderSlider.h"
#include "Canvas/iOSView.h"
#include "Design/CustomPageTemplateSelector.h"
#include "Design/CustomPageTemplateSelectorView.h"
#include "Design/HeaderItemsControls.h"
#include "Design/PageTemplates.h"
#include "Extensions/ColorButton.h"
#include "Inspectors/InspectorNewsLayoutController.h"
#include "Inspectors/ModuleListController.h"
#include "Inspectors/ModulePropertiesController.h"
#include "Lists/iOSListGeneric.h"
#include "Modules/ModuleNewsRSS.h"
#include "Platform/ColorPopover.h"
#include "support/RecordingWorkspace.h"
#include "support/Snapshot.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QSlider>
#include <QTest>

namespace {

// Index in this list is the index the picker highlights. The class names skip _3, so index 2 is
// TableCellNews_4 and index 3 is TableCellNews_5.
PageTemplateList newsCells()
{
    return {PageTemplates::pageNews_Type_1("TableCellNews_1"), PageTemplates::pageNews_Type_2("TableCellNews_2"),
            PageTemplates::pageNews_Type_3("TableCellNews_4"), PageTemplates::pageNews_Type_4("TableCellNews_5")};
}

// The log is shared with RecordingWorkspace, so every call the inspector makes on the workspace
// appears in it as a string. Two modules let tests check what carries over from one setModule to
// the next.
struct NewsLayout : ::testing::Test {
    QStringList log;
    // Takes log by reference; log is declared first, so it is constructed before the workspace
    // that writes to it.
    RecordingWorkspace workspace{log};
    InspectorNewsLayoutController inspector;
    ModuleNewsRSS news;
    ModuleNewsRSS other;
    const PageTemplateList cells = newsCells();
    // The inspector's own header controls: checkbox, slider and count label.
    HeaderItemsControls* header() const { return inspector.headerControls(); }
};

TEST_F(NewsLayout, HighlightsTheLastMatchOrTheFirstPicture)
{
    // TableCellNews_4 appears at positions 1 and 2. The row expecting 2 shows that the last match
    // wins.
    const PageTemplateList twice = {cells[0], cells[2], cells[2]};
    const struct {
        QString cellClass;
        PageTemplateList offered;
        qint64 highlighted;
    } rows[] = {
        {"TableCellNews_4", cells, 2},
        {"TableCellNews_9", cells, 0}, // not the previous module's third
        {"TableCellNews_4", twice, 2},
        {"TableCellNews_5", cells, 3},
        {"", {}, 0},
    };
    // A class that is not offered gives 0. That row comes right after one that highlighted 2, so a
    // missing match resets the highlight rather than keeping the old one.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.cellClass.toStdString());
        ModuleNewsRSS shown;
        // Called through OneModule's qualified name, so the base class's setter runs and not any
        // override in ModuleNewsRSS.
        shown.OneModule::setCellClass(row.cellClass);
        inspector.setModule(&shown, row.offered);
        EXPECT_EQ(inspector.pageLayout()->selectedIndex(), row.highlighted);
    }
    // Showing modules alone makes no workspace calls.
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(NewsLayout, ThePageChosenGoesThroughTheWorkspaceAndStaysForTheNextModule)
{
    // A module shown for the first time opens on the list page, with the first segment checked.
    inspector.setModule(&news, cells);
    EXPECT_EQ(inspector.currentContentView(), inspector.listView());
    EXPECT_TRUE(inspector.segmentButton(0)->isChecked());

    // The click makes two workspace calls, in this order: select page 1, then refresh the
    // displayed page.
    QTest::mouseClick(inspector.segmentButton(1), Qt::LeftButton);
    EXPECT_EQ(log, QStringList({"workspace setSelectedPage 1", "workspace refreshDisplayNewPage"}));
    EXPECT_EQ(inspector.indexPage(), 1);
    EXPECT_EQ(inspector.currentContentView(), inspector.detailView());
    EXPECT_TRUE(inspector.detailView()->isVisibleTo(inspector.view()));
    EXPECT_FALSE(inspector.listView()->isVisibleTo(inspector.view()));
    saveSnapshot(inspector.view(), "news-layout-inspector-article.png");

    // setModule does not reset the page index, so the next module also opens on the article page.
    inspector.setModule(&other, cells);
    EXPECT_EQ(inspector.currentContentView(), inspector.detailView());
    EXPECT_TRUE(inspector.segmentButton(1)->isChecked());

    // Cleared, so only the calls of the coming click are compared.
    log.clear();
    QTest::mouseClick(inspector.segmentButton(0), Qt::LeftButton);
    EXPECT_EQ(log, QStringList({"workspace setSelectedPage 0", "workspace refreshDisplayNewPage"}));
    EXPECT_EQ(inspector.currentContentView(), inspector.listView());
}

TEST_F(NewsLayout, HeaderCountAndCellStyle)
{
    // With zero stored, the inspector shows the box unchecked and the slider and label at 1.
    news.setNumberOfHeaderItems(0);
    inspector.setModule(&news, cells);
    saveSnapshot(inspector.view(), "news-layout-inspector-list.png");
    EXPECT_FALSE(header()->checkBox()->isChecked());
    EXPECT_EQ(header()->slider()->value(), 1);
    EXPECT_EQ(header()->label()->text(), "1");
    EXPECT_EQ(news.numberOfHeaderItems(), 0) << "kept until the slider moves";

    // Checking the box sets header type 1 and switches the main page to the list with a header. It
    // makes one feature refresh; unchecking reverses both values.
    header()->checkBox()->setChecked(true);
    EXPECT_EQ(news.pageHeaderType(), 1);
    EXPECT_EQ(news.mainPageIdentifier(), "PageGenericListWithHeader");
    EXPECT_EQ(log, QStringList({"workspace refreshDisplayNewFeature"}));
    header()->checkBox()->setChecked(false);
    EXPECT_EQ(news.pageHeaderType(), 0);
    EXPECT_EQ(news.mainPageIdentifier(), "PageGenericList");

    log.clear();
    // Moving the slider writes the count to the module and the label, with one feature refresh.
    header()->slider()->setValue(5);
    EXPECT_EQ(news.numberOfHeaderItems(), 5);
    EXPECT_EQ(header()->label()->text(), "5");
    EXPECT_EQ(log, QStringList({"workspace refreshDisplayNewFeature"}));

    log.clear();
    // Calls the picker's callback directly with the inspector's own picker. Index 2 picks
    // cells[2], whose class is TableCellNews_4, and the page is refreshed.
    inspector.templateSelector(inspector.pageLayout(), 2);
    EXPECT_EQ(news.cellClass(), "TableCellNews_4");
    EXPECT_EQ(inspector.pageLayout()->selectedIndex(), 2);
    EXPECT_EQ(log, QStringList({"workspace refreshDisplayNewPage"}));

    // An index outside the pictures given, or from another picker, chooses nothing.
    log.clear();
    // A picker that does not belong to the inspector, so its callbacks must be ignored.
    CustomPageTemplateSelector stranger;
    // With four pictures, 4 is one past the last index and -1 is below the first.
    inspector.templateSelector(inspector.pageLayout(), 4);
    inspector.templateSelector(inspector.pageLayout(), -1);
    inspector.templateSelector(&stranger, 1);
    EXPECT_EQ(news.cellClass(), "TableCellNews_4");
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(NewsLayout, ColoursGoStraightToTheModule)
{
    news.setHeaderTitleColor(Qt::black);
    news.setHeaderBackgroundColor(Qt::gray);
    news.setContentTextColor(Qt::darkBlue);
    news.setContentBackgroundColor(Qt::white);
    inspector.setModule(&news, cells);
    // Each row gives a colour well, the colour the popover must open with, and a reader of the
    // module's stored value for that well.
    const struct {
        InspectorNewsLayoutController::Well well;
        QColor shownFirst;
        std::function<QColor()> stored;
    } rows[] = {
        {InspectorNewsLayoutController::HeaderTitle, Qt::black, [&] { return news.headerTitleColor(); }},
        {InspectorNewsLayoutController::HeaderBackground, Qt::gray, [&] { return news.headerBackgroundColor(); }},
        {InspectorNewsLayoutController::ContentText, Qt::darkBlue, [&] { return news.contentTextColor(); }},
        {InspectorNewsLayoutController::ContentBackground, Qt::white, [&] { return news.contentBackgroundColor(); }},
    };
    // One shared popover serves every well. Each click rebinds it to the well clicked.
    ColorPopover* popover = ColorPopover::shared();
    int hue = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(int(row.well));
        QTest::mouseClick(inspector.well(row.well), Qt::LeftButton);
        ASSERT_TRUE(popover->isVisible());
        EXPECT_EQ(popover->color(), row.shownFirst) << "opens with the module's colour";
        // The green part grows by 40 each row (40, 80, 120, 160), so every picked colour differs
        // from the preset ones and from each other.
        const QColor picked(200, hue += 40, 60);
        popover->setColor(picked);
        // The stored colour is read only after the popover is closed.
        popover->hide();
        EXPECT_EQ(row.stored(), picked);
    }
    EXPECT_TRUE(log.isEmpty()) << "a colour rebuilds no column";
}

// A news module in a project on disk, edited through the real workspace.
class NewsLayoutRoad : public MainWindowTest {
protected:
    // The base SetUp runs first because it provides templateBundle() and resources. The plist then
    // declares a splash module and the news module. The page XML templates are copied in so the
    // news page can be built.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        writePlist({{"type", qint64(0)},
                    {"identifier", "com.orvalis.dudorerizaz"},
                    {"settings", QVariantMap{{"Theme", QVariantMap()}}},
                    {"globalModules", QVariantList()},
                    {"modules", QVariantList{module("ModuleSplashscreen", "UUID-SplashScreen", "Splash"),
                                             module("ModuleNewsRSS", "UUID-News", "News")}}},
                   templateBundle() + "/Contents/Resources/Project/Settings");
        QDir().mkpath(resources + "/Pages");
        for (const QFileInfo& page : QDir(ORVALIS_SOURCE_RESOURCES "/Pages").entryInfoList({"*.xml"}))
            QFile::copy(page.filePath(), resources + "/Pages/" + page.fileName());
    }

    // Selects through the module list, as a click in the list would. The ASSERT ends only this
    // helper; the calling test goes on.
    void selectNews()
    {
        window->appDesignController()->moduleListController()->selectModule(
            window->templateController()->templateManager()->moduleWithUUID("UUID-News").get());
        ASSERT_EQ(window->appDesignController()->selectedModuleUUID(), "UUID-News");
    }
    // Looked up again on every call, so after openAndStart it reads the project now open. It is
    // null if the UUID is missing or names a module of another type.
    ModuleNewsRSS* news() const
    {
        return dynamic_cast<ModuleNewsRSS*>(
            window->templateController()->templateManager()->moduleWithUUID("UUID-News").get());
    }
    // The news inspector held by the shared properties panel, the one the window's inspector
    // column uses.
    InspectorNewsLayoutController* inspector() const
    {
        return ModulePropertiesController::sharedController().newsLayoutController();
    }
    // Searches the view of the selected page. It returns null when no page is shown or no control
    // has that identifier.
    iOSView* shownControl(const QString& identifier) const
    {
        iOSView* root = window->oneProject()->viewWithUUID(window->appDesignController()->selectedPageUUID());
        return root ? root->viewWithIdentifier(identifier) : nullptr;
    }
};

TEST_F(NewsLayoutRoad, CellStyleAndHeaderAreShownAndKept)
{
    // Keeps the path of the saved project for reopening at the end.
    const QString place = savedProject("Daily");
    selectNews();
    ASSERT_NE(news(), nullptr);
    ASSERT_EQ(inspector()->module(), news());

    // The third picture, clicked where the row draws it.
    CustomPageTemplateSelectorView* row = inspector()->pageLayout()->selectorView();
    row->snapshot();
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(302, 80));
    EXPECT_EQ(news()->cellClass(), "TableCellNews_4");
    // The preview's list must use the new cell class, so the choice reached the canvas as well as
    // the module.
    auto* list = dynamic_cast<iOSListGeneric*>(shownControl("ListGeneric"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->cellStyleClass(), "TableCellNews_4");
    EXPECT_EQ(inspector()->pageLayout()->selectedIndex(), 2) << "the rebuilt column shows the choice";

    // A header of three items.
    QTest::mouseClick(inspector()->headerControls()->checkBox(), Qt::LeftButton);
    EXPECT_EQ(news()->mainPageIdentifier(), "PageGenericListWithHeader");
    // Three header items make the preview show a header slider of three pages.
    inspector()->headerControls()->slider()->setValue(3);
    auto* slider = dynamic_cast<iOSHeaderSlider*>(shownControl("HeaderSlider"));
    ASSERT_NE(slider, nullptr) << "the preview shows the list under a header";
    EXPECT_EQ(slider->nbPages(), 3);
    EXPECT_EQ(inspector()->headerControls()->label()->text(), "3");

    // Saved and reopened: the module's cell class, header type and count come back from disk. The
    // inspector shows them again once the module is selected.
    saveAndWait();
    ASSERT_TRUE(openAndStart(place));
    selectNews();
    EXPECT_EQ(news()->cellClass(), "TableCellNews_4");
    EXPECT_EQ(news()->pageHeaderType(), 1);
    EXPECT_EQ(news()->numberOfHeaderItems(), 3);
    EXPECT_EQ(inspector()->pageLayout()->selectedIndex(), 2);
    EXPECT_TRUE(inspector()->headerControls()->checkBox()->isChecked());
    EXPECT_EQ(inspector()->headerControls()->slider()->value(), 3);
}

} // namespace
