/*
 * Tests the module list inspector and its "Add module" tile picker, driving the widgets through
 * their public calls and simulated mouse and keyboard input. The first group works on
 * CustomModuleListSelector and CustomModuleItem alone, fed with the catalogue from
 * ModuleListManager. The ModuleListTest fixture writes a project with a splash, a menu and three
 * content modules, saves it, and counts the "ModuleRefresh" notifications the list controller
 * sends. The tests then select, drag, switch off, delete and add rows, and check the project's
 * module order, the selection, the panel shown in the pane and the files on disk. Several tests
 * also save screenshots with saveSnapshot.
 */
#include "App/MainWindowTestSupport.h"
#include "App/ModuleListManager.h"
#include "App/OneProject.h"
#include "App/OrvAppDelegate.h"
#include "Canvas/BasicView.h"
#include "Canvas/DisplayController.h"
#include "Canvas/iOSSimpleView.h"
#include "Design/CustomPageViewSelector.h"
#include "Inspectors/AppModulesCellView.h"
#include "Inspectors/AppModulesMoreCellView.h"
#include "Inspectors/AppModulesTableView.h"
#include "Inspectors/CustomModuleItem.h"
#include "Inspectors/CustomModuleListSelector.h"
#include "Inspectors/ModuleListController.h"
#include "Inspectors/ModuleMenuPropertiesController.h"
#include "Inspectors/ModuleMenuPropertyController.h"
#include "Inspectors/ModulePropertiesController.h"
#include "Inspectors/OVInspectorView.h"
#include "Inspectors/OVInspectorViewContainer.h"
#include "Modules/ModuleMenu.h"
#include "Modules/ModuleNewsRSS.h"
#include "support/Snapshot.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSemaphore>
#include <QTest>

namespace {

// --- The sheet's tile picker

QList<ModuleModel> catalogue()
{
    // The picker tests rely on this list having 21 entries, with the RSS module at index 9.
    return ModuleListManager::sharedManager().availableModules();
}

// Tiles get their positions only from layoutTiles, so it runs before reading them. Each page
// setting is a map whose "X" and "Y" give a tile's top left corner.
QList<QPointF> tileOrigins(CustomModuleListSelector& picker)
{
    picker.layoutTiles();
    QList<QPointF> origins;
    for (const QVariant& rect : picker.pageSettings())
        origins << QPointF(rect.toMap().value("X").toDouble(), rect.toMap().value("Y").toDouble());
    return origins;
}

// Tiles are 160 x 140 with 20-point margins and gaps, so each column and each row is 180 and 160
// points further on. At a width of 760 a fifth tile at x = 740 would end at 900, so a row holds
// four tiles.
TEST(ModuleTilePicker, FlowsTheTilesIntoRowsThatFillTheWidth)
{
    CustomModuleListSelector picker(QRectF(0, 0, 760, 1120));
    picker.setModules(catalogue());
    ASSERT_EQ(picker.pageViews().size(), 21);
    QList<QPointF> origins = tileOrigins(picker);
    // The x origins of the four columns: 20 + 180 * column.
    const double xs[] = {20, 200, 380, 560};
    // Tile i sits in column i % 4 and row i / 4. For example, tile 5 is in column 1 and row 1,
    // giving (200, 180). The 21st tile alone starts row 5 at 20 + 160 * 5 = 820.
    for (int i = 0; i < 21; ++i)
        EXPECT_EQ(origins[i], QPointF(xs[i % 4], 20 + 160 * (i / 4))) << i;
    EXPECT_EQ(origins.last(), QPointF(20, 820)) << "the last row holds one tile";
    EXPECT_EQ(picker.pageViews()[5]->frame(), QRectF(200, 180, 160, 140));

    // At 940 points, 740 + 160 + 20 = 920 still fits, so a fifth tile joins the first row and tile
    // 5 wraps.
    picker.setFrame(QRectF(0, 0, 940, 1120));
    origins = tileOrigins(picker);
    EXPECT_EQ(origins[4], QPointF(740, 20));
    EXPECT_EQ(origins[5], QPointF(20, 180));

    // Narrower than one tile and its margins: even the first tile starts a new row.
    picker.setFrame(QRectF(0, 0, 190, 1120));
    // 20 + 160 + 20 = 200 is more than 190, so row 0 stays empty and tile 0 lands at y = 180.
    EXPECT_EQ(tileOrigins(picker).first(), QPointF(20, 180));
}

TEST(ModuleTilePicker, OnlyAClickInsideATileChoosesIt)
{
    CustomModuleListSelector picker(QRectF(0, 0, 760, 1120));
    picker.setModules(catalogue());
    // Before any layout no tile has a frame, so the hit test finds nothing.
    QTest::mouseClick(&picker, Qt::LeftButton, {}, QPoint(390, 30));
    EXPECT_EQ(picker.selectedIndex(), -1) << "nothing is placed before the first drawing";
    picker.layoutTiles();
    struct Click {
        QPoint point;
        int chosen;
    };
    // The hit test excludes a tile's left edge: a point counts only when x is greater than the
    // tile's X. The selection also stays when a click misses every tile, as the gap and margin
    // rows show.
    const Click clicks[] = {
        {{390, 30}, 2},   // 10 points inside the third tile's top left corner
        {{370, 30}, 2},   // the gap between two tiles changes nothing
        {{10, 10}, 2},    // the margin neither
        {{200, 100}, 2},  // a tile's very edge (x = X) neither
        {{201, 100}, 1},  // just inside the second tile
        {{30, 830}, 20},  // the last tile
    };
    for (const Click& click : clicks) {
        QTest::mouseClick(&picker, Qt::LeftButton, {}, click.point);
        EXPECT_EQ(picker.selectedIndex(), click.chosen) << click.point.x() << "," << click.point.y();
    }
    // Setting the modules again re-lays the rows but leaves selectedIndex as it was.
    picker.setModules(catalogue());
    EXPECT_EQ(picker.selectedIndex(), 20) << "new rows keep the choice";

    // Only the chosen tile is framed, in black, 2 points outside it.
    QImage drawn = picker.snapshot().pixels();
    // Tile 20 sits at (20, 820), so its frame's top left corner is at (18, 818). The second sample
    // is the frame's opposite corner.
    EXPECT_EQ(drawn.pixelColor(18, 818), QColor(Qt::black));
    EXPECT_EQ(drawn.pixelColor(18 + 163, 818 + 143), QColor(Qt::black));
    // (198, 18) is where a frame around tile 1 at (200, 20) would start; it stays white because
    // only the chosen tile is framed.
    EXPECT_EQ(drawn.pixelColor(198, 18), QColor(Qt::white));
}

TEST(ModuleTilePicker, ATileDrawsItsBandTextAndWhiteIcon)
{
    // Row 9 of the catalogue is the RSS module. Its band colour, 41/128/185, is the same value as
    // the "2980B9" its new-module settings carry.
    ModuleModel row = catalogue().at(9);
    ASSERT_EQ(row.identifier(), "ModuleNewsRSS");
    CustomModuleItem tile(QRectF(0, 0, 160, 140));
    tile.setBackgroundColor(row.backgroundColor());
    tile.setTitle(row.title());
    tile.setDescModule(row.descModule());
    const QImage drawn = tile.snapshot().pixels();
    EXPECT_EQ(drawn.pixelColor(4, 4), QColor(41, 128, 185)) << "the band fills the top 80 points";
    EXPECT_EQ(drawn.pixelColor(80, 40), QColor(41, 128, 185)) << "no picture: no icon";
    // Below the 80-point band the tile's background is white.
    EXPECT_EQ(drawn.pixelColor(150, 90), QColor(Qt::white));

    // With the icon: white pixels in the band's middle.
    const QImage square = [] {
        QImage image(64, 64, QImage::Format_ARGB32);
        image.fill(QColor(20, 20, 20));
        return image;
    }();
    tile.setImage(Image(square));
    EXPECT_EQ(tile.snapshot().pixels().pixelColor(80, 40), QColor(Qt::white));
    EXPECT_EQ(tile.snapshot().pixels().pixelColor(80, 10), QColor(41, 128, 185)) << "the icon starts 16 points down";
}

TEST(ModuleTilePicker, EveryDescriptionIsDrawnWhole)
{
    for (const ModuleModel& row : catalogue()) {
        SCOPED_TRACE(row.descModule().toStdString());
        // The box comes from the tile size alone, so every module shares it. Only the font varies,
        // shrunk until the text's wrapped height fits the box.
        const QRectF box = CustomModuleItem::descriptionBox(QSizeF(160, 140));
        const QFont font = CustomModuleItem::descriptionFontFitting(row.descModule(), box.size());
        EXPECT_LE(CustomModuleItem::descriptionHeight(row.descModule(), font, box.width()), box.height());
        EXPECT_LE(box.bottom(), 140);
        EXPECT_GE(font.pixelSize(), 9) << "still readable";
    }
    // The contact tile's description is drawn under its title.
    CustomModuleItem tile(QRectF(0, 0, 160, 140));
    tile.setDescModule("A contact page with your address, phone, mail and links.");
    const QImage drawn = tile.snapshot().pixels();
    // Scans the strip from y = 104 to the tile's bottom, 5 points in from each side. It records
    // the lowest row holding a dark pixel (grey below 128), which is where the description's text
    // ends.
    int lastInk = 0;
    for (int y = 104; y < 140; ++y)
        for (int x = 5; x < 155; ++x)
            if (qGray(drawn.pixel(x, y)) < 128)
                lastInk = y;
    EXPECT_GT(lastInk, 104);
    EXPECT_LT(lastInk, 139) << "its last line ends inside the tile";
}

TEST(ModuleTilePicker, ADoubleClickOnATileActivatesIt)
{
    CustomModuleListSelector picker(QRectF(0, 0, 760, 1120));
    picker.setModules(catalogue());
    picker.layoutTiles();
    QList<int> activated;
    QObject::connect(&picker, &CustomModuleListSelector::tileActivated, [&](int index) { activated << index; });
    // A double click in a margin hits no tile and emits nothing.
    QTest::mouseDClick(&picker, Qt::LeftButton, {}, QPoint(10, 10)); // a margin
    EXPECT_TRUE(activated.isEmpty());
    // A double click on tile 2 both emits tileActivated with its index and makes it the selected
    // tile.
    QTest::mouseDClick(&picker, Qt::LeftButton, {}, QPoint(390, 30));
    EXPECT_EQ(activated, QList<int>{2});
    EXPECT_EQ(picker.selectedIndex(), 2);
}

// --- The list of an open project

class ModuleListTest : public MainWindowTest {
protected:
    // The settings plist is written into the template bundle before the project is saved, so the
    // opened project has, in order: splash, menu, News, Videos and About us. The menu uses
    // "PageSideBar" on the phone and "PageTabBar" on the tablet. The copied Feature, Menu and
    // ButtonPlus images give the rows their pictures.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        writePlist({{"type", qint64(0)},
                    {"identifier", "com.orvalis.dudorerizaz"},
                    {"settings", QVariantMap{{"Theme", QVariantMap()}}},
                    {"globalModules", QVariantList()},
                    {"modules", QVariantList{module("ModuleSplashscreen", "UUID-SplashScreen", "Splash"),
                                             QVariantMap{{"identifier", "ModuleMenu"}, {"UUID", "UUID-Menu"},
                                                         {"Title", "Menu"}, {"Active", true},
                                                         {"PageMain", "PageSideBar"}, {"PageMain_iPad", "PageTabBar"}},
                                             module("ModuleNewsRSS", "UUID-News", "News"),
                                             module("ModuleYouTube", "UUID-Videos", "Videos"),
                                             module("ModuleInfos", "UUID-Infos", "About us")}}},
                   templateBundle() + "/Contents/Resources/Project/Settings");
        QDir().mkpath(resources + "/Images");
        for (const QFileInfo& image : QDir(ORVALIS_SOURCE_RESOURCES "/Images").entryInfoList({"Feature*.png", "Menu*.png", "ButtonPlus.png"}))
            QFile::copy(image.filePath(), resources + "/Images/" + image.fileName());
        // place is the saved project's location, reopened later by openAndStart.
        place = savedProject("Cafe");
        // Counts only refreshes sent by the list controller, not by other senders of the same
        // notification.
        NotificationCenter::defaultCenter().addObserver(&observer, "ModuleRefresh", [this](QObject* sender, const QVariantMap&) {
            if (sender == list())
                ++refreshes;
        });
    }
    void TearDown() override
    {
        // The observer's callback captures this, so it is removed before the fixture goes away.
        NotificationCenter::defaultCenter().removeObserver(&observer);
        MainWindowTest::TearDown();
    }

    ModuleListController* list() const { return window->appDesignController()->moduleListController(); }
    AppModulesTableView* table() const { return list()->tableView(); }
    // UUIDs of every project module in order, including the splash and the menu, which have no
    // draggable rows.
    QStringList order() const
    {
        QStringList uuids;
        for (const OneModulePtr& m : *manager()->modules())
            uuids << m->UUID();
        return uuids;
    }
    QStringList rowTitles() const
    {
        QStringList titles;
        // Rows that are not module cells, such as the "Add module" row, are written as "+".
        for (QWidget* row : list()->modulesViews())
            titles << (qobject_cast<AppModulesCellView*>(row) ? qobject_cast<AppModulesCellView*>(row)->title() : "+");
        return titles;
    }
    // Returns null for a row that is not a module cell.
    AppModulesCellView* row(int r) const { return qobject_cast<AppModulesCellView*>(list()->viewForRow(r)); }
    QString selected() const { return window->appDesignController()->selectedModuleUUID(); }
    // Imitates a drag and drop with the controller's own calls: it writes the row's data, checks
    // that the target accepts a drop, then drops. It returns false when the row cannot start a
    // drag, and in that case no drop is tried.
    bool drag(int from, int to)
    {
        QMimeData data;
        if (!list()->writeRows(from, &data))
            return false;
        EXPECT_TRUE(list()->validateDrop(to));
        return list()->acceptDrop(&data, to);
    }

    QString place;
    QObject observer;
    int refreshes = 0;
};

TEST_F(ModuleListTest, RowsShowTheModulesFromTheMenuOnwards)
{
    // The splash module has no row, so four module rows plus "Add module" make five.
    EXPECT_EQ(list()->numberOfRows(), 5);
    EXPECT_EQ(rowTitles(), (QStringList{"Menu", "News", "Videos", "About us", "+"}));
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(row(r)->module(), manager()->moduleAtIndex(r + 1)) << "row r shows position r + 1";
    // The menu row can be neither switched off nor deleted, so it has no check box and no delete
    // button.
    EXPECT_EQ(row(0)->checkBox(), nullptr);
    EXPECT_EQ(row(0)->deleteButton(), nullptr);
    ASSERT_NE(row(1)->checkBox(), nullptr);
    EXPECT_TRUE(row(1)->checkBox()->isChecked());
    // The delete button is 24 x 24, 6 points in from the row's right end and 12 down.
    EXPECT_EQ(row(1)->deleteButton()->geometry(), QRect(row(1)->width() - 30, 12, 24, 24));
    EXPECT_FALSE(row(0)->image().isNull()) << "the menu row's own picture";

    // The project opened with the menu row selected and its panel in the pane.
    EXPECT_EQ(table()->selectedRow(), 0);
    EXPECT_EQ(selected(), "UUID-Menu");
    EXPECT_EQ(list()->subview(), list()->moduleMenuPropertiesController()->view());
    EXPECT_TRUE(row(0)->selected());

    // A content row: its module, the property panel the dispatch fills, and the unsaved check.
    table()->selectRow(2);
    EXPECT_EQ(selected(), "UUID-Videos");
    EXPECT_EQ(list()->menuItem(), manager()->moduleAtIndex(3).get());
    EXPECT_EQ(list()->subview(), ModulePropertiesController::sharedController().view());
    EXPECT_TRUE(row(2)->selected());
    EXPECT_FALSE(row(0)->selected());
    EXPECT_EQ(refreshes, 1);
    saveSnapshot(window->window(), "module-list-content-module.png");
}

TEST_F(ModuleListTest, DragRules)
{
    // Which rows start a drag, and where a row may land (n = 5 modules).
    const std::pair<int, bool> starts[] = {{0, false}, {1, true}, {3, true}, {4, false}, {-1, false}};
    for (auto [r, ok] : starts) {
        QMimeData data;
        EXPECT_EQ(list()->writeRows(r, &data), ok) << r;
        if (ok)
            EXPECT_EQ(PropertyList::fromData(data.data("FeaturesCell"))->toMap(), (QVariantMap{{"StartingRow", qint64(r)}}));
    }
    // A row may land above any module row except the menu, or above "Add module" (row 4). It may
    // not land past the end.
    const std::pair<int, bool> drops[] = {{0, false}, {1, true}, {4, true}, {5, false}, {-1, false}};
    for (auto [r, ok] : drops)
        EXPECT_EQ(list()->validateDrop(r), ok) << r;

    struct Move {
        int from, to;
        QStringList order;
    };
    // A drop at row t places the row above the one shown at t. Each move starts from the order
    // left by the one before: News, Videos, About us at first.
    const Move moves[] = {
        {1, 3, {"UUID-Videos", "UUID-News", "UUID-Infos"}},  // row 1 above row 3: it ends at row 2
        {3, 1, {"UUID-Infos", "UUID-Videos", "UUID-News"}},  // row 3 above row 1: it ends at row 1
        {1, 4, {"UUID-Videos", "UUID-News", "UUID-Infos"}},  // above "Add module": to the end
    };
    int expectedRefreshes = 0;
    for (const Move& move : moves) {
        EXPECT_TRUE(drag(move.from, move.to));
        EXPECT_EQ(order().mid(2), move.order) << move.from << "->" << move.to;
        // The splash and the menu keep the first two places whatever moves.
        EXPECT_EQ(order().mid(0, 2), (QStringList{"UUID-SplashScreen", "UUID-Menu"}));
        EXPECT_EQ(refreshes, ++expectedRefreshes) << "a move is a change of the project";
    }
    // Compares the list pointers: the controller works on the project's own module list.
    EXPECT_EQ(list()->modules(), manager()->modules()) << "the very list of the project";
    EXPECT_EQ(row(3)->title(), "About us");
    // The menu was selected at opening, and the moves did not change that.
    EXPECT_TRUE(row(0)->selected()) << "the selection stays with its module";

    // A drop without the list's data moves nothing and is still taken.
    QMimeData foreign;
    foreign.setData("FeaturesCell", "not a property list");
    EXPECT_TRUE(list()->acceptDrop(&foreign, 1));
    QMimeData outside;
    outside.setData("FeaturesCell", PropertyList::toXml(QVariantMap{{"StartingRow", qint64(-1)}}));
    // A starting row of -1 names no row; this drop is also taken and changes nothing.
    EXPECT_TRUE(list()->acceptDrop(&outside, 2));
    EXPECT_EQ(order().mid(2), moves[2].order);
}

TEST_F(ModuleListTest, SwitchingAModuleOffRebuildsTheMenusAndMarksTheProject)
{
    // Row 1, News, is selected, so the switch on row 2 is not the selected row's.
    table()->selectRow(1);
    refreshes = 0;
    // Clicking the check box sets the module inactive, sends one refresh and marks the project
    // changed.
    QTest::mouseClick(row(2)->checkBox(), Qt::LeftButton);
    EXPECT_FALSE(manager()->moduleWithUUID("UUID-Videos")->active());
    EXPECT_EQ(table()->selectedRow(), 1) << "the selection does not change";
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(marked());
}

TEST_F(ModuleListTest, DeletingAsksAndReselects)
{
    // "No", the default, keeps the module.
    table()->selectRow(3);
    // With no answer scripted, the question gets its default, "No". The script records the
    // question with its buttons.
    row(3)->deleteRow();
    EXPECT_EQ(script.record.twoButtonQuestions,
              (QStringList{QString::fromUtf8("Are you sure you want to delete the module \u201cAbout us\u201d? | Yes | No")}))
        << "the question names the module";
    EXPECT_TRUE(manager()->moduleWithUUID("UUID-Infos"));

    // The selected last module: the new last module row is selected.
    script.buttonAnswers = {0};
    row(3)->deleteRow();
    // About us, the last module, was selected; after its deletion the row selection moves to row
    // 2, now the last module row, Videos.
    EXPECT_EQ(order().mid(2), (QStringList{"UUID-News", "UUID-Videos"}));
    EXPECT_EQ(table()->selectedRow(), 2);
    EXPECT_EQ(selected(), "UUID-Videos");
    EXPECT_TRUE(row(2)->selected());

    // The selected row stays the selected place: the module after it comes up.
    table()->selectRow(1);
    // Deleting by UUID keeps the selected row number: row 1 now shows Videos, and its panel is
    // loaded.
    list()->deleteModuleWithUUID("UUID-News");
    EXPECT_EQ(table()->selectedRow(), 1);
    EXPECT_EQ(selected(), "UUID-Videos");
    EXPECT_EQ(list()->menuItem(), manager()->moduleWithUUID("UUID-Videos").get());
    EXPECT_EQ(list()->subview(), ModulePropertiesController::sharedController().view());

    // Nothing selected: the reselection stays within the module rows.
    table()->setSelectedRowSilently(-1);
    list()->addModuleSheetDidEnd(0);
    list()->deleteModuleWithUUID("UUID-Videos");
    EXPECT_EQ(table()->selectedRow(), 0) << "the only row left: the menu";
    EXPECT_EQ(selected(), "UUID-Menu");
    EXPECT_EQ(list()->subview(), list()->moduleMenuPropertiesController()->view());
    EXPECT_EQ(rowTitles(), (QStringList{"Menu", "+"}));

    // The menu and splash modules stay.
    list()->deleteModuleWithUUID("UUID-Menu");
    list()->deleteModuleWithUUID("UUID-SplashScreen");
    EXPECT_EQ(order(), (QStringList{"UUID-SplashScreen", "UUID-Menu"}));
}

TEST_F(ModuleListTest, AddingNumbersNewModulesAndForgetsTheDeletedOnesFiles)
{
    QDialog* sheet = list()->availableModulesWindow();
    // Selecting the "Add module" row opens the sheet instead of showing a module.
    table()->selectRow(4);
    ASSERT_TRUE(sheet->isVisible()) << "the \"Add module\" row opens the sheet";
    EXPECT_FALSE(list()->addButton()->isEnabled()) << "nothing to add before a tile is chosen";
    list()->allModulesSelector()->didSelectIndex(9);
    saveSnapshot(sheet, "module-list-add-sheet.png");
    // didSelectIndex(-1) clears the choice before cancelling.
    list()->allModulesSelector()->didSelectIndex(-1);
    list()->buttonCancel();
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(order().size(), 5) << "cancelling changes nothing";
    // After the sheet closes, the row of the module still shown, the menu, is selected again.
    EXPECT_EQ(table()->selectedRow(), 0) << "the shown module's row is highlighted again";

    // Three RSS modules: numbers 1, 2, 3.
    const qsizetype rss = 9;
    ASSERT_EQ(catalogue().at(rss).identifier(), "ModuleNewsRSS");
    // New UUIDs are "UUID-" plus the module identifier plus "_n", where n is the lowest number no
    // module of that identifier uses. The title and colour come from catalogue row 9.
    const QVariantMap settings = list()->newModuleSettings(rss);
    EXPECT_EQ(settings, (QVariantMap{{"UUID", "UUID-ModuleNewsRSS_1"},
                                     {"identifier", "ModuleNewsRSS"},
                                     {"Title", "RSS"},
                                     {"MetroColorButton", "2980B9"},
                                     {"Active", qint64(1)}}));
    EXPECT_EQ(settings.value("Active").typeId(), QMetaType::LongLong) << "a number, not a boolean";
    // Each pass reopens the sheet, chooses the RSS tile and adds it. The three modules go after
    // the five existing ones.
    for (int i = 0; i < 3; ++i) {
        list()->addNewModule();
        list()->allModulesSelector()->didSelectIndex(qint32(rss));
        list()->buttonAdd();
    }
    EXPECT_EQ(order().mid(5), (QStringList{"UUID-ModuleNewsRSS_1", "UUID-ModuleNewsRSS_2", "UUID-ModuleNewsRSS_3"}));
    EXPECT_EQ(selected(), "UUID-ModuleNewsRSS_3");
    // The third RSS module is at project position 7, and row r shows position r + 1, so it is row
    // 6.
    EXPECT_EQ(table()->selectedRow(), 6);
    EXPECT_EQ(list()->menuItem(), manager()->moduleWithUUID("UUID-ModuleNewsRSS_3").get());

    // Number 2's icon and cache go with it; the next RSS module is number 2 again, without them.
    OneProject* project = window->oneProject();
    const QString icon = project->imagesPath() + "/UUID-ModuleNewsRSS_2_256.png";
    // Creates an icon file under the module's name and a cache file, to see them removed with the
    // module.
    QImage(256, 256, QImage::Format_ARGB32).save(icon);
    const QString cache = manager()->moduleWithUUID("UUID-ModuleNewsRSS_2")->cachePath();
    QFile(cache + "/RSS.plist").open(QIODevice::WriteOnly);
    list()->deleteModuleWithUUID("UUID-ModuleNewsRSS_2");
    // Deleting a module leaves its files in place until the project is saved.
    EXPECT_TRUE(QFileInfo::exists(icon)) << "the saved bundle loses it at Save";
    saveAndWait();
    EXPECT_FALSE(QFileInfo::exists(icon));
    EXPECT_FALSE(QFileInfo::exists(cache));
    // With numbers 1 and 3 in use, 2 is the lowest free one.
    EXPECT_EQ(list()->findModuleUUID("ModuleNewsRSS"), "UUID-ModuleNewsRSS_2");
    EXPECT_EQ(list()->findModuleUUID("ModuleWeather"), "UUID-ModuleWeather_1") << "other kinds do not count";
    list()->addNewModule();
    // The picker keeps tile 9 from the last add, so Add is enabled at once.
    EXPECT_TRUE(list()->addButton()->isEnabled()) << "the tile chosen last is still chosen";
    list()->buttonAdd();
    EXPECT_EQ(order().last(), "UUID-ModuleNewsRSS_2");

    // A double-click on a tile adds its module and closes the sheet.
    list()->addNewModule();
    ASSERT_TRUE(sheet->isVisible());
    CustomModuleListSelector* picker = list()->allModulesSelector();
    picker->layoutTiles();
    const QVariantMap tile = picker->pageSettings().at(rss).toMap();
    // 10 points inside tile 9's top left corner. With 1, 2 and 3 taken, the module added is number
    // 4.
    QTest::mouseDClick(picker, Qt::LeftButton, {}, QPoint(tile.value("X").toInt() + 10, tile.value("Y").toInt() + 10));
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(order().last(), "UUID-ModuleNewsRSS_4");
}

TEST_F(ModuleListTest, MenuPanelFramesTheStyleInUseAndStacksItsSections)
{
    ModuleMenuPropertiesController* panel = list()->moduleMenuPropertiesController();
    auto* menu = dynamic_cast<ModuleMenu*>(manager()->moduleWithUUID("UUID-Menu").get());
    ASSERT_TRUE(menu);
    // Lists each section of the panel's container as "name (index)", in stacking order.
    auto sections = [&] {
        QStringList found;
        for (const OVInspectorView* section : panel->containerView()->inspectorViews())
            found << QString("%1 (%2)").arg(section->name()).arg(section->index());
        return found;
    };
    // The menu's phone style is "PageSideBar", and the selector's pictures put it at index 3.
    EXPECT_EQ(panel->menuSelector()->selectedIndex(), 3) << "the side bar, the fourth picture";
    EXPECT_EQ(sections(), QStringList{"Configure your menu (2)"});
    EXPECT_EQ(panel->menuSelector()->pageViews().size(), 6);
    saveSnapshot(window->window(), "module-list-menu-panel.png");

    struct Pick {
        int index;
        QString page;
        QStringList sections;
    };
    // Each pick sets the menu's phone page, rebuilds the stacked sections, and switches the
    // workspace to the chosen style.
    const Pick picks[] = {
        {0, "PageTabBar", {"Configure your tab bar (2)"}},
        {1, "PageMenuButtons", {"Layout (2)", "Icons & Colors (3)", "Background (4)"}},
        {2, "PageMenuList", {"Layout (2)", "Icons & Colors (3)", "Background (3)"}},
        {4, "PageMenuFrosted", {"Configure your menu (2)"}},
        {5, "PageSideBarAnimated", {"Configure your menu (2)"}},
    };
    for (const Pick& pick : picks) {
        panel->menuSelector()->didSelectIndex(pick.index);
        EXPECT_EQ(menu->menuPage(), pick.page);
        EXPECT_EQ(sections(), pick.sections) << pick.page.toStdString();
        EXPECT_EQ(window->appDesignController()->selectedMenuIdentifier(), pick.page) << "the workspace shows the style";
        EXPECT_EQ(menu->menuPage_iPad(), "PageTabBar") << "the tablet's style stays";
    }

    // A style the panel does not know: the first picture framed, nothing built.
    menu->setMenuPage("PageMenuMetro");
    // setItem reloads the panel from the menu. An unknown page selects picture 0 and leaves the
    // sections from the last pick, index 5.
    panel->setItem();
    EXPECT_EQ(panel->menuSelector()->selectedIndex(), 0);
    EXPECT_EQ(sections(), picks[4].sections) << "the stack keeps what it held";
}

} // namespace

namespace {

// The road of a new module, by the user's own clicks where they can be made.
TEST_F(ModuleListTest, AnRSSModuleAddedRenamedGivenAnIconMovedSwitchedOffKeptAndDeleted)
{
    // "Add module", the RSS tile, Add.
    QTest::mouseClick(list()->viewForRow(4), Qt::LeftButton, {}, QPoint(60, 24));
    QDialog* sheet = list()->availableModulesWindow();
    ASSERT_TRUE(sheet->isVisible());
    CustomModuleListSelector* picker = list()->allModulesSelector();
    picker->layoutTiles(); // as its first drawing does
    // value gives an empty map when there is no tile 9, which the assert catches.
    const QVariantMap tile = picker->pageSettings().value(9).toMap();
    ASSERT_FALSE(tile.isEmpty());
    // Clicks the middle of the 160 x 140 tile to choose it without adding.
    QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(tile["X"].toInt() + 80, tile["Y"].toInt() + 70));
    ASSERT_TRUE(list()->addButton()->isEnabled());
    QTest::mouseClick(list()->addButton(), Qt::LeftButton);
    EXPECT_FALSE(sheet->isVisible());
    const QString uuid = "UUID-ModuleNewsRSS_1";
    ASSERT_EQ(order().last(), uuid);
    OneModule* rss = manager()->moduleWithUUID(uuid).get();
    EXPECT_EQ(selected(), uuid);
    // The new module is fifth after the splash, at project position 5, so it shows in row 4. Its
    // page is the one on the device.
    EXPECT_EQ(table()->selectedRow(), 4);
    BasicView* shown = window->appDesignController()->displayController()->basicView();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown, window->oneProject()->basicViewForUUID(window->appDesignController()->selectedPageUUID()))
        << "its page is on the device";
    EXPECT_TRUE(marked());

    // A new title: the row, the page's bar and the module follow.
    ModuleMenuPropertyController* item = ModulePropertiesController::sharedController().moduleMenuController();
    EXPECT_EQ(item->titleField()->text(), "RSS");
    // Typing replaces the selected title, and Return commits it to the module, its row and the
    // page header.
    item->titleField()->selectAll();
    QTest::keyClicks(item->titleField(), "Daily news");
    QTest::keyClick(item->titleField(), Qt::Key_Return);
    EXPECT_EQ(rss->title(), "Daily news");
    EXPECT_EQ(row(4)->title(), "Daily news");
    auto* page = dynamic_cast<iOSSimpleView*>(window->oneProject()->viewWithUUID(window->appDesignController()->selectedPageUUID()));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->headerTitle(), "Daily news");

    // An icon of the wrong size is refused; a 256 x 256 one becomes the module's.
    auto square = [&](int side, const QString& name) {
        QImage image(side, side, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter(&image).fillRect(QRect(side / 4, side / 4, side / 2, side / 2), QColor(200, 30, 30));
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    };
    // 100 x 100 is refused with an alert, and no icon file is written.
    item->dropIconBig()->performDragOperation({square(100, "small.png")});
    ASSERT_EQ(script.record.alerts.size(), 1);
    EXPECT_EQ(script.record.alerts.first().first, "This picture is not the size this place takes: it must be 256 × 256 pixels.");
    const QString iconFile = window->oneProject()->imagesPath() + "/" + uuid + "_256.png";
    EXPECT_FALSE(QFileInfo::exists(iconFile));
    // Only the shape of an icon shows: a picture with no transparent part
    // would be a plain square, and is refused with the reason.
    QImage photo(256, 256, QImage::Format_RGB32);
    photo.fill(QColor(40, 120, 200));
    ASSERT_TRUE(photo.save(dir.filePath("photo.png")));
    item->dropIconBig()->performDragOperation({dir.filePath("photo.png")});
    ASSERT_EQ(script.record.alerts.size(), 2);
    EXPECT_EQ(script.record.alerts.last().first, "This picture has no transparent parts.");
    EXPECT_FALSE(QFileInfo::exists(iconFile));
    // The accepted 256 x 256 icon is held in the project and written only at save.
    item->dropIconBig()->performDragOperation({square(256, "icon.png")});
    EXPECT_FALSE(QFileInfo::exists(iconFile)) << "the saved bundle takes it at Save";
    const QImage rowIcon = row(4)->snapshot().pixels();
    // The row and the drop well both show the icon's opaque part in black.
    EXPECT_EQ(rowIcon.pixelColor(48, 24), QColor(0, 0, 0)) << "the row shows the icon, tinted black";
    EXPECT_EQ(item->dropIconBig()->image().pixels().pixelColor(128, 128), QColor(0, 0, 0));
    saveSnapshot(window->window(), "module-list-new-module.png");

    // Dragged up above "News", then switched off.
    EXPECT_TRUE(drag(4, 1));
    EXPECT_EQ(order().mid(2), (QStringList{uuid, "UUID-News", "UUID-Videos", "UUID-Infos"}));
    EXPECT_TRUE(row(1)->selected()) << "it stays the selected row";
    QTest::mouseClick(row(1)->checkBox(), Qt::LeftButton);
    EXPECT_FALSE(rss->active());

    // Saved and opened again: all kept.
    bool saved = false;
    // The check right after the call expects the callback to have run by the time save returns.
    window->save([&](bool ok, bool) { saved = ok; });
    ASSERT_TRUE(saved);
    EXPECT_FALSE(marked());
    EXPECT_TRUE(QFileInfo::exists(iconFile));
    // Reopening reads everything back from disk: order, title, the off switch, and the saved icon
    // in row 1.
    ASSERT_TRUE(openAndStart(place));
    EXPECT_EQ(order().mid(2), (QStringList{uuid, "UUID-News", "UUID-Videos", "UUID-Infos"}));
    rss = manager()->moduleWithUUID(uuid).get();
    ASSERT_TRUE(rss);
    EXPECT_EQ(rss->title(), "Daily news");
    EXPECT_FALSE(rss->active());
    EXPECT_FALSE(row(1)->checkBox()->isChecked());
    EXPECT_EQ(row(1)->snapshot().pixels().pixelColor(48, 24), QColor(0, 0, 0));

    // Deleted with "Yes": the module, its icon file and its cache folder are gone.
    const QString cache = rss->cachePath();
    ASSERT_TRUE(QFileInfo(cache).isDir());
    script.buttonAnswers = {0};
    // With "Yes" scripted, the delete button removes the module at once. Its icon file stays until
    // the next save.
    QTest::mouseClick(row(1)->deleteButton(), Qt::LeftButton);
    EXPECT_FALSE(manager()->moduleWithUUID(uuid));
    EXPECT_TRUE(QFileInfo::exists(iconFile)) << "the saved bundle loses it at Save";
    saveAndWait();
    EXPECT_FALSE(QFileInfo::exists(iconFile));
    EXPECT_FALSE(QFileInfo::exists(cache));
    EXPECT_EQ(rowTitles(), (QStringList{"Menu", "News", "Videos", "About us", "+"}));
    // Row 1 was the RSS module's and not the selected one, so the menu row stays selected.
    EXPECT_EQ(selected(), "UUID-Menu") << "the row selected before stays selected";
}

// Counts the paint events of each widget it watches.
class ModuleListPaintCounter : public QObject {
public:
    QHash<QObject*, int> paints;

protected:
    // Counts paint events per watched object and returns false, so each event still reaches its
    // widget.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints[watched];
        return false;
    }
};

// Rows are kept from one rebuild to the next: each change must still show,
// in the row of its module, and leave the other rows undrawn.
TEST_F(ModuleListTest, ARebuildKeepsEachModulesRowAndRedrawsOnlyTheRowsThatChanged)
{
    ModuleListPaintCounter counter;
    // QPointer turns null when a row widget is destroyed, which the check of the deleted module's
    // row relies on.
    QHash<QString, QPointer<QWidget>> rowOf; // by module, as first made
    // Installs the counter on every current row and records each module's row the first time it is
    // seen. Later checks can then tell a kept row from a new one.
    auto watch = [&] {
        for (QWidget* view : list()->modulesViews()) {
            view->installEventFilter(&counter);
            if (auto* cell = qobject_cast<AppModulesCellView*>(view); cell && !rowOf.contains(cell->module()->UUID()))
                rowOf.insert(cell->module()->UUID(), cell);
        }
    };
    // Deferred deletions are flushed first so destroyed rows are gone, then the loop runs for 50
    // ms so pending paints happen.
    auto settle = [&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        spinFor(50);
    };
    // Titles of the rows painted since the counts were last cleared.
    auto redrawn = [&] {
        QStringList titles;
        for (QWidget* view : list()->modulesViews())
            if (counter.paints.value(view) > 0)
                titles << (qobject_cast<AppModulesCellView*>(view) ? qobject_cast<AppModulesCellView*>(view)->title() : "+");
        return titles;
    };
    settle();
    watch();
    ASSERT_TRUE(table()->isVisible());
    OneModulePtr videos = manager()->moduleWithUUID("UUID-Videos");
    QImage red(256, 256, QImage::Format_ARGB32);
    red.fill(Qt::transparent);
    QPainter(&red).fillRect(QRect(64, 64, 128, 128), QColor(200, 30, 30));

    struct Step {
        const char* what;
        std::function<void()> change;
        QStringList titles;
        QStringList redrawn;
    };
    // Selecting repaints the old and new selected rows. Moving About us above News shifts rows 1
    // to 3, so all three repaint. Deleting News moves Clips and "+" up, while About us keeps its
    // place and is not repainted.
    const Step steps[] = {
        {"nothing changed", [&] { list()->reloadFeatures(); }, {"Menu", "News", "Videos", "About us", "+"}, {}},
        {"renamed", [&] { videos->setTitle("Clips"); list()->refresh(); }, {"Menu", "News", "Clips", "About us", "+"}, {"Clips"}},
        {"new icon",
         [&] {
             window->oneProject()->addImage(red, "UUID-Videos_256.png");
             list()->refresh();
         },
         {"Menu", "News", "Clips", "About us", "+"},
         {"Clips"}},
        {"selected", [&] { table()->selectRow(2); }, {"Menu", "News", "Clips", "About us", "+"}, {"Menu", "Clips"}},
        {"moved", [&] { drag(3, 1); }, {"Menu", "About us", "News", "Clips", "+"}, {"About us", "News", "Clips"}},
        {"deleted", [&] { list()->deleteModuleWithUUID("UUID-News"); }, {"Menu", "About us", "Clips", "+"}, {"Clips", "+"}},
    };
    // Each step starts from zero counts and checks the titles and the rows that repainted. It then
    // checks that every module row is still its first widget, at y = r * kRowHeight and visible.
    // Rows made since the last step are watched afterwards.
    for (const Step& step : steps) {
        counter.paints.clear();
        step.change();
        settle();
        EXPECT_EQ(rowTitles(), step.titles) << step.what;
        EXPECT_EQ(redrawn(), step.redrawn) << step.what;
        for (int r = 0; r + 1 < list()->numberOfRows(); ++r) {
            EXPECT_EQ(row(r), rowOf.value(row(r)->module()->UUID())) << step.what << ": the row of " << r << " is kept";
            EXPECT_EQ(row(r)->geometry().topLeft(), QPoint(0, r * AppModulesTableView::kRowHeight)) << step.what;
            EXPECT_TRUE(row(r)->isVisible()) << step.what;
        }
        watch();
    }
    EXPECT_FALSE(rowOf.value("UUID-News")) << "the deleted module's row is gone";
    EXPECT_EQ(table()->selectedRow(), 2) << "the selection stays with its module";
    const QImage clips = row(2)->snapshot().pixels();
    EXPECT_EQ(clips.pixelColor(48, 24), QColor(0, 0, 0)) << "the new icon, tinted black";
    // Grey 200 around the icon is the selected row's background.
    EXPECT_EQ(clips.pixelColor(36, 24), QColor(200, 200, 200)) << "around it the selected row's grey";

    // Switched off elsewhere: the kept row's check box follows at the next rebuild.
    videos->setActive(false);
    list()->reloadFeatures();
    EXPECT_FALSE(row(2)->checkBox()->isChecked());
    saveSnapshot(table(), "module-list-kept-rows.png");
}

// A deleted module may live on for a while (a row or a menu still holds it);
// the feed answer it was waiting for must not bring its cache folder back.
TEST_F(ModuleListTest, AFeedAnswerComingAfterItsModuleWasDeletedLeavesTheCacheFolderGone)
{
    LocalHttpServer feeds;
    // The server holds the answer until the test lets it go. The route holds
    // what it reads: it may run until the server is gone, after the locals.
    const auto go = std::make_shared<QSemaphore>();
    const auto answered = std::make_shared<std::atomic<bool>>(false);
    // The feed's single item has a picture enclosure pointing back at this server.
    const QByteArray picture = feeds.url("/one.jpg").toString().toUtf8();
    // The handler blocks on the semaphore, so the feed answer comes only after the module is
    // deleted.
    feeds.route("GET", "/feed", [go, answered, picture](const LocalHttpServer::Request&) {
        go->acquire();
        *answered = true;
        return LocalHttpServer::Answer::text("<rss version=\"2.0\"><channel><title>T</title><item><title>One</title>"
                                             "<link>http://127.0.0.1/1</link><enclosure type=\"image/jpeg\" url=\""
                                                 + picture + "\"/></item></channel></rss>",
                                             200, "application/rss+xml");
    });
    // Runs on every exit, including an early ASSERT return, so no handler stays blocked when the
    // server shuts down.
    struct Release {
        QSemaphore& go;
        ~Release() { go.release(1 << 20); } // every request from now on, whatever fails
    } release{*go};
    // With its pages the module's lists are drawn, and ask for the folder.
    QDir().mkpath(resources + "/Pages");
    for (const QFileInfo& page : QDir(ORVALIS_SOURCE_RESOURCES "/Pages").entryInfoList({"ScreenGenericList*.xml"}))
        QFile::copy(page.filePath(), resources + "/Pages/" + page.fileName());
    ResourceLocator::shared().setResourcesPath(resources);
    ASSERT_TRUE(openAndStart(place));

    // kept holds the deleted module alive, as a row or menu would.
    const OneModulePtr kept = manager()->moduleWithUUID("UUID-News");
    auto* news = dynamic_cast<ModuleNewsRSS*>(kept.get());
    ASSERT_TRUE(news);
    news->setPageHeaderType(1); // the header list looks its pictures up in the folder at every refresh
    // Setting the URL starts the first feed request. Its arrival is awaited before the cache
    // folder is checked.
    news->setURL(feeds.url("/feed").toString());
    ASSERT_TRUE(waitUntil([&] { return feeds.requests().size() == 1; }));
    const QString cache = news->cachePath();
    ASSERT_TRUE(QFileInfo(cache).isDir());

    // Deletion removes the cache folder at once, while the feed request is still held.
    list()->deleteModuleWithUUID("UUID-News");
    EXPECT_FALSE(manager()->moduleWithUUID("UUID-News"));
    EXPECT_FALSE(QFileInfo::exists(cache));
    // Lets exactly the held request answer.
    go->release();
    ASSERT_TRUE(waitUntil([&] { return answered->load(); }));
    ASSERT_TRUE(settle()); // the answer arrived, was read and would be shown
    EXPECT_FALSE(QFileInfo::exists(cache));
    // The late answer neither adds items nor gives the module a cache path again.
    EXPECT_EQ(news->numberOfSourceItems(), 0) << "the answer was dropped";
    EXPECT_TRUE(news->cachePath().isEmpty());
}

} // namespace
