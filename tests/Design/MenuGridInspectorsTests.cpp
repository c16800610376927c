// The layout and "Icons & Colors" inspectors of the buttons menu and the list
// menu, in the menu panel of an open project.
#include "MenuPanelTest.h"

#include "App/OneProject.h"
#include "Canvas/DeviceContent.h"
#include "Canvas/DisplayController.h"
#include "Canvas/iOSNavigationBarView.h"
#include "Canvas/iOSSimpleView.h"
#include "Design/AppDesignController.h"
#include "Design/CustomPageViewSelector.h"
#include "Design/MenuButtonsIconsController.h"
#include "Design/MenuButtonsIconsView.h"
#include "Design/MenuButtonsLayoutController.h"
#include "Design/MenuListIconsController.h"
#include "Design/MenuListLayoutController.h"
#include "Extensions/ColorButton.h"
#include "Extensions/DataExtensions.h"
#include "Inspectors/ModuleListController.h"
#include "Inspectors/ModuleMenuPropertiesController.h"
#include "Menus/iOSMenuButton.h"
#include "Menus/iOSMenuButtons.h"
#include "Menus/iOSMenuList.h"
#include "Modules/ModuleMenu.h"
#include "Platform/ColorPopover.h"
#include "Platform/Image.h"
#include "support/ApplicationResources.h"
#include "support/FieldTyping.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <set>

namespace {

// Fixture for the menu inspectors: every test starts from a saved project whose menu shows the
// buttons style, with five content modules after the splash screen and the menu, one of them
// inactive.
class MenuGridInspectorsTest : public MenuPanelTest {
protected:
    void SetUp() override
    {
        // The window must exist first, because openProject reaches the module list through it and
        // selects the menu row there.
        MainWindowTest::SetUp();
        QVariantMap blog = module("ModuleNewsRSS", "UUID-Blog", "Blog");
        // Blog is the only inactive module, which is why the tests expect four modules on the
        // device's menus but five rows in the icon inspectors.
        blog["Active"] = false;
        // Module order in the project is splash, menu, then these five; menu() relies on the menu
        // sitting at index 1.
        openProject("PageMenuButtons", {module("ModuleNewsRSS", "UUID-News", "News"), blog,
                                        module("ModuleYouTube", "UUID-Videos", "Videos"),
                                        module("ModuleInfos", "UUID-Infos", "About us"),
                                        module("ModuleNewsRSS", "UUID-Press", "Press")});
    }

    iOSSimpleView* screen(const QString& page) const
    {
        // Looks the page up by identifier in the open project; the dynamic_cast yields null if
        // that view is not an iOSSimpleView.
        return dynamic_cast<iOSSimpleView*>(window->oneProject()->viewWithIdentifier(page));
    }
    iOSMenuButtons* buttonsMenu() const
    {
        // The buttons menu is the view named MenuButtons inside the buttons page.
        return dynamic_cast<iOSMenuButtons*>(screen("PageMenuButtons")->viewWithIdentifier("MenuButtons"));
    }
    // Same lookup for the list style: the MenuList view inside the PageMenuList page.
    iOSMenuList* listMenu() const { return dynamic_cast<iOSMenuList*>(screen("PageMenuList")->viewWithIdentifier("MenuList")); }
    QVariantMap buttonsSettings() const
    {
        // The buttons settings sit two levels deep in the menu module's settings; a missing level
        // gives an empty map, so lookups then return invalid variants that read as 0.
        return menu()->settings().value("MenuButtonsSettings").toMap().value("ButtonsSettings").toMap();
    }
    QVariantMap listSettings() const
    {
        // List settings follow the same two-level layout under MenuListSettings and ListSettings.
        return menu()->settings().value("MenuListSettings").toMap().value("ListSettings").toMap();
    }
    // The distinct left edges and tops of the grid's buttons.
    std::pair<std::set<double>, std::set<double>> grid() const
    {
        // Sets drop repeated coordinates, so a 2 by 2 grid yields two xs and two ys whatever the
        // button count.
        std::set<double> xs;
        std::set<double> ys;
        for (const auto& button : buttonsMenu()->buttons()) {
            xs.insert(button->frame().x());
            ys.insert(button->frame().y());
        }
        return {xs, ys};
    }

};

TEST_F(MenuGridInspectorsTest, NumberFieldsKeepTheirBoundsAndShowWhatWasStored)
{
    // Choosing the style first attaches the buttons layout controller to the menu on the buttons
    // page, which the next assertion checks.
    chooseStyle("PageMenuButtons");
    MenuButtonsLayoutController* buttons = panel()->menuButtonsLayoutController();
    ASSERT_EQ(buttons->menuButtons(), buttonsMenu());
    // Each row types one string into a field and states the integer stored afterwards under the
    // settings key.
    struct Row {
        QLineEdit* field;
        QString typed;
        qint64 stored;
        const char* key;
    };
    // Rows are clamped to 1..4 (7 becomes 4), columns only from below (0 and -4 become 1),
    // unreadable text gives 1, and "42abc" keeps its leading digits as 42.
    const Row rows[] = {
        {buttons->rowsField(), "0", 1, "ButtonRows"},      {buttons->rowsField(), "-2", 1, "ButtonRows"},
        {buttons->rowsField(), "abc", 1, "ButtonRows"},    {buttons->rowsField(), "7", 4, "ButtonRows"},
        {buttons->rowsField(), "3", 3, "ButtonRows"},      {buttons->columnsField(), "0", 1, "ButtonColumns"},
        {buttons->columnsField(), "-4", 1, "ButtonColumns"}, {buttons->columnsField(), "42abc", 42, "ButtonColumns"},
        {buttons->columnsField(), "2", 2, "ButtonColumns"},
    };
    for (const Row& row : rows) {
        typeAndReturn(row.field, row.typed);
        // Every row is checked on its own stored value, so the order of rows only matters for what
        // the field held before typing.
        EXPECT_EQ(buttonsSettings().value(row.key).toLongLong(), row.stored) << row.typed.toStdString();
        // The field is rewritten with the stored number, so "-2" reads back as "1".
        EXPECT_EQ(row.field->text(), QString::number(row.stored)) << row.typed.toStdString();
    }

    chooseStyle("PageMenuList");
    MenuListLayoutController* listLayout = panel()->menuListLayoutController();
    ASSERT_EQ(listLayout->menuList(), listMenu());
    // List rows are clamped to 1..6: 9 becomes 6, 0 and -3 become 1.
    for (const auto& [typed, stored] : {std::pair<QString, qint64>{"9", 6}, {"0", 1}, {"-3", 1}, {"4", 4}}) {
        typeAndReturn(listLayout->numberOfRowsField(), typed);
        EXPECT_EQ(listSettings().value("NbRows").toLongLong(), stored) << typed.toStdString();
        EXPECT_EQ(listLayout->numberOfRowsField()->text(), QString::number(stored));
    }
    // The last value left is 4, and with four active modules the list shows four cells; the
    // inactive Blog adds none.
    EXPECT_EQ(listMenu()->tableView()->displayedCells()->size(), 4) << "four active modules, four rows allowed";
}

// Four active modules: a grid too small for them says so under its size, and
// how many it shows; the inactive module does not count.
TEST_F(MenuGridInspectorsTest, ModulesLeftOutOfTheGridAreSaid)
{
    chooseStyle("PageMenuButtons");
    MenuButtonsLayoutController* buttons = panel()->menuButtonsLayoutController();
    const struct {
        const char* rows;
        const char* columns;
        // A null string marks a case in which the note must stay hidden.
        QString said; // empty: no note
    } cases[] = {
        {"1", "2", "Only 2 of your 4 modules fit in the menu. Add rows or columns to show them all."},
        {"1", "3", "Only 3 of your 4 modules fit in the menu. Add rows or columns to show them all."},
        {"2", "2", QString()},
        {"1", "4", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.rows) + " x " + c.columns);
        // Rows are typed before columns, so between cases the grid briefly has the new rows and
        // the old columns, e.g. 2 by 3 on the way from 1 by 3 to 2 by 2.
        typeAndReturn(buttons->rowsField(), c.rows);
        typeAndReturn(buttons->columnsField(), c.columns);
        // isVisibleTo is judged against the inspector's own view, so it holds whether or not the
        // window is on screen.
        EXPECT_EQ(buttons->leftOutNote()->isVisibleTo(buttons->view()), !c.said.isEmpty());
        if (!c.said.isEmpty())
            EXPECT_EQ(buttons->leftOutNote()->text(), c.said);
        // The grid shows at most rows times columns buttons: 1 by 2 shows 2 of the 4 modules, 2 by
        // 2 and 1 by 4 show all 4.
        EXPECT_EQ(qsizetype(buttonsMenu()->buttons().size()), std::min<qsizetype>(4, QString(c.rows).toInt() * QString(c.columns).toInt()));
    }
}

TEST_F(MenuGridInspectorsTest, MarginsAlignmentAndPagingReachTheGrid)
{
    chooseStyle("PageMenuButtons");
    MenuButtonsLayoutController* layout = panel()->menuButtonsLayoutController();
    iOSMenuButtons* grid = buttonsMenu();
    // The first button's top before any margin is typed is the reference the later positions are
    // measured from.
    const double top = grid->buttons().front()->frame().y();

    typeAndReturn(layout->menuMarginTopField(), "25");
    EXPECT_EQ(grid->menuMarginTopBottom(), 25);
    EXPECT_EQ(layout->menuMarginTopSlider()->value(), 25);
    // A top margin of 25 moves the first button down by exactly 25, which only happens if the
    // buttons were laid out again.
    EXPECT_EQ(grid->buttons().front()->frame().y(), top + 25) << "the grid was rebuilt";
    // Moving the slider goes the other way: it rewrites the field and the menu's margin.
    layout->menuMarginTopSlider()->setValue(10);
    EXPECT_EQ(layout->menuMarginTopField()->text(), "10");
    EXPECT_EQ(grid->menuMarginTopBottom(), 10);
    // A typed number beyond the slider's range still reaches the menu.
    typeAndReturn(layout->buttonMarginField(), "250");
    EXPECT_EQ(grid->buttonMargin(), 250);
    // 250 is past the slider's range, so the slider pins at its maximum while the menu keeps 250.
    EXPECT_EQ(layout->buttonMarginSlider()->value(), layout->buttonMarginSlider()->maximum());
    // A small button margin is set again before the later steps measure frames.
    typeAndReturn(layout->buttonMarginField(), "3");
    layout->menuMarginLeftSlider()->setValue(12);
    EXPECT_EQ(layout->menuMarginLeftField()->text(), "12");
    // The left margin is stored under the single key MenuMarginLeftRight.
    EXPECT_EQ(buttonsSettings().value("MenuMarginLeftRight").toLongLong(), 12);

    QComboBox* align = layout->verticalAlignPopup();
    EXPECT_EQ(align->itemData(0).toLongLong(), 0) << "the top comes first";
    align->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt only sends on user interaction, so the
    // signal is emitted by hand to reach the controller.
    Q_EMIT align->activated(1);
    EXPECT_EQ(buttonsSettings().value("VerticalAlignment").toLongLong(), 1);
    // Alignment value 1 puts the grid against the bottom, more than 100 points below where it
    // started.
    EXPECT_GT(grid->buttons().front()->frame().y(), top + 100) << "against the bottom";

    // Paging is kept for the built app: nothing is rebuilt.
    const iOSMenuButton* first = grid->buttons().front().get();
    // The click lands inside the radio button at (5, 10) so that it checks the button with id 2.
    QTest::mouseClick(layout->menuPaging()->button(2), Qt::LeftButton, {}, QPoint(5, 10));
    EXPECT_EQ(grid->menuPaging(), 2);
    // The same first button object shows that paging leaves the grid as it was built.
    EXPECT_EQ(grid->buttons().front().get(), first);
    layout->setItem(screen("PageMenuButtons"));
    // Filling the inspector again from the page reads paging 2 back into the radio group.
    EXPECT_EQ(layout->menuPaging()->checkedId(), 2);
    // Writes a picture only when ORVALIS_SNAPSHOT_DIR is set; otherwise it does nothing.
    snapshot(layout->view(), "menu-buttons-layout-inspector.png");
}

TEST_F(MenuGridInspectorsTest, TitleFallsBackToTheHeaderThenToMenu)
{
    struct Case {
        QString widgetTitle;
        QString headerTitle;
        QString shown;
        QString widgetAfter;
        QString headerAfter;
    };
    // Widget title wins over the header; without one the header title is shown and copied into the
    // widget; without both "Menu" is shown and given to the header while the widget title stays
    // null.
    const Case cases[] = {
        {"Home", "Start", "Home", "Home", "Start"},
        {QString(), "Start", "Start", "Start", "Start"},
        {QString(), QString(), "Menu", QString(), "Menu"},
    };
    // No style is chosen here: both controllers are filled straight from their pages with setItem.
    MenuButtonsLayoutController* buttons = panel()->menuButtonsLayoutController();
    MenuListLayoutController* listLayout = panel()->menuListLayoutController();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        buttonsMenu()->setTitle(c.widgetTitle);
        screen("PageMenuButtons")->setHeaderTitle(c.headerTitle);
        buttons->setItem(screen("PageMenuButtons"));
        EXPECT_EQ(buttons->titleField()->text(), c.shown);
        EXPECT_EQ(buttonsMenu()->title(), c.widgetAfter);
        // Comparing isNull separately tells a null title from an empty one, which EXPECT_EQ on the
        // text alone would not.
        EXPECT_EQ(buttonsMenu()->title().isNull(), c.widgetAfter.isNull());
        EXPECT_EQ(screen("PageMenuButtons")->headerTitle(), c.headerAfter);
        // The Title key is stored only when the widget ends up with a non-null title.
        EXPECT_EQ(buttonsSettings().contains("Title"), !c.widgetAfter.isNull());

        listMenu()->setTitle(c.widgetTitle);
        screen("PageMenuList")->setHeaderTitle(c.headerTitle);
        listLayout->setItem(screen("PageMenuList"));
        EXPECT_EQ(listLayout->titleField()->text(), c.shown);
        EXPECT_EQ(listMenu()->title().isNull(), c.widgetAfter.isNull());
        EXPECT_EQ(screen("PageMenuList")->headerTitle(), c.headerAfter);
    }

    // The buttons title renames the menu module too; the list title does not.
    // The preview's bar shows it at once, not when the menu row is chosen again.
    const DeviceContent* preview = window->appDesignController()->displayController()->deviceManager();
    ASSERT_TRUE(preview && preview->navBarView());
    typeAndReturn(buttons->titleField(), "Our cafe");
    // The navigation bar is fetched again after typing, since typing may give the preview a new
    // bar.
    ASSERT_TRUE(preview->navBarView());
    EXPECT_EQ(preview->navBarView()->title(), "Our cafe");
    EXPECT_EQ(buttonsMenu()->title(), "Our cafe");
    EXPECT_EQ(screen("PageMenuButtons")->headerTitle(), "Our cafe");
    // The buttons title also becomes the menu module's title, which the preview's bar shows.
    EXPECT_EQ(menu()->title(), "Our cafe");
    typeAndReturn(listLayout->titleField(), "Browse");
    EXPECT_EQ(listMenu()->title(), "Browse");
    EXPECT_EQ(screen("PageMenuList")->headerTitle(), "Browse");
    // The list title changes the list widget and its header only; the module keeps "Our cafe".
    EXPECT_EQ(menu()->title(), "Our cafe");
}

TEST_F(MenuGridInspectorsTest, IconsAndColoursRowsSwitchesAndPictures)
{
    chooseStyle("PageMenuButtons");
    MenuButtonsIconsController* icons = panel()->menuButtonsIconsController();
    ASSERT_EQ(icons->menuButtons(), buttonsMenu());
    QStringList titles;
    for (const MenuButtonsIconsView* row : icons->iconViews())
        titles << row->module()->title();
    // The icon rows cover every content module in project order, inactive ones included.
    EXPECT_EQ(titles, (QStringList{"News", "Blog", "Videos", "About us", "Press"})) << "the inactive blog included";

    // Customisation off: the table is disabled, its rows built all the same.
    EXPECT_FALSE(icons->buttonCustomize()->isChecked());
    EXPECT_FALSE(icons->tableView()->isEnabled());
    QTest::mouseClick(icons->buttonCustomize(), Qt::LeftButton);
    EXPECT_TRUE(icons->tableView()->isEnabled());
    // The customise switch is stored as the integer 1, not as a boolean.
    EXPECT_EQ(buttonsSettings().value("EnableCustomizeButton").toLongLong(), 1);

    // The colour switch disables its well and keeps the colour.
    QTest::mouseClick(icons->buttonColorActive(), Qt::LeftButton);
    // The first click on the colour switch turned it on, so its well is enabled.
    ASSERT_TRUE(icons->buttonColorWell()->isEnabled());
    QTest::mouseClick(icons->buttonColorWell(), Qt::LeftButton);
    pick(QColor(200, 60, 20));
    // Colours are stored as six hex digits: 200, 60, 20 give C8, 3C, 14.
    EXPECT_EQ(buttonsSettings().value("ButtonColor").toString(), "C83C14");
    QTest::mouseClick(icons->buttonColorActive(), Qt::LeftButton);
    EXPECT_FALSE(icons->buttonColorWell()->isEnabled());
    EXPECT_EQ(buttonsSettings().value("EnableButtonColor").toLongLong(), 0);
    // Turning the switch off stores 0 but the menu keeps the colour it was given.
    EXPECT_EQ(buttonsMenu()->buttonColor(), QColor(200, 60, 20));
    // The titles switch leaves the text colour well as it is.
    QTest::mouseClick(icons->buttonTextActive(), Qt::LeftButton);
    // Whatever state the text switch lands in, the stored flag follows it.
    EXPECT_EQ(buttonsSettings().value("EnableButtonText").toLongLong(), icons->buttonTextActive()->isChecked() ? 1 : 0);
    EXPECT_TRUE(icons->textColorWell()->isEnabled());

    // A row's colour redraws the menu at once; a row's picture waits for the next redraw.
    MenuButtonsIconsView* videos = icons->iconViews()[2];
    QTest::mouseClick(videos->backgroundColor(), Qt::LeftButton);
    pick(QColor(20, 40, 220));
    EXPECT_EQ(manager()->moduleWithUUID("UUID-Videos")->colorButton(), QColor(20, 40, 220));
    EXPECT_EQ(buttonsMenu()->buttons()[1]->buttonColor(), QColor(20, 40, 220)) << "the second active module";
    const QString icon = picture("icon.png", QColor(240, 200, 0));
    const iOSMenuButton* before = buttonsMenu()->buttons()[1].get();
    // The same file is dropped on the Videos row and the About us row.
    videos->iconWidget()->performDragOperation({icon});
    icons->iconViews()[3]->iconWidget()->performDragOperation({icon});
    EXPECT_EQ(manager()->moduleWithUUID("UUID-Videos")->buttonIconName(), nameOf(icon));
    EXPECT_EQ(manager()->moduleWithUUID("UUID-Infos")->buttonIconName(), nameOf(icon));
    // nameOf builds the name from the file's MD5 and suffix, so identical contents map to one
    // project image.
    EXPECT_EQ(projectImages().count(nameOf(icon)), 1) << "one copy for both";
    EXPECT_EQ(buttonsMenu()->buttons()[1].get(), before) << "not redrawn yet";
    EXPECT_FALSE(videos->iconWidget()->image().isNull());
    // "Restore default" clears that module's name; the file stays.
    videos->iconWidget()->deleteImage();
    EXPECT_TRUE(manager()->moduleWithUUID("UUID-Videos")->buttonIconName().isEmpty());
    EXPECT_EQ(manager()->moduleWithUUID("UUID-Infos")->buttonIconName(), nameOf(icon));
    EXPECT_TRUE(projectImages().contains(nameOf(icon)));

    // The default background: one copy for the same file twice; "Restore default" forgets it.
    const QString back = picture("back.png", QColor(90, 90, 90));
    icons->buttonDefaultBackground()->performDragOperation({back});
    // Dropping the same file a second time neither adds a second copy nor changes the stored name.
    icons->buttonDefaultBackground()->performDragOperation({back});
    EXPECT_EQ(buttonsSettings().value("ButtonImageName").toString(), nameOf(back));
    EXPECT_EQ(projectImages().count(nameOf(back)), 1);
    snapshot(icons->view(), "menu-buttons-icons-inspector.png");
    icons->buttonDefaultBackground()->deleteImage();
    // Removing the default background removes the ButtonImageName key rather than storing an empty
    // name.
    EXPECT_FALSE(buttonsSettings().contains("ButtonImageName"));
    EXPECT_TRUE(icons->buttonDefaultBackground()->image().isNull());

    // Rows follow the modules at every filling; a filling without a page changes nothing.
    manager()->modules()->removeAt(3);
    // Filling with no page keeps the five rows built before.
    icons->setItem(nullptr);
    EXPECT_EQ(icons->iconViews().size(), 5);
    // Filling with the page rebuilds the rows from the current modules, now four.
    icons->setItem(screen("PageMenuButtons"));
    EXPECT_EQ(icons->iconViews().size(), 4);
}

TEST_F(MenuGridInspectorsTest, ListIconsEditTheListMenu)
{
    chooseStyle("PageMenuList");
    MenuListIconsController* icons = panel()->menuListIconsController();
    ASSERT_EQ(icons->menuList(), listMenu());
    // The list inspector also has one row per content module, the inactive Blog included.
    EXPECT_EQ(icons->iconViews().size(), 5);
    QTest::mouseClick(icons->buttonIconActive(), Qt::LeftButton);
    EXPECT_EQ(listSettings().value("EnableButtonIcon").toLongLong(), icons->buttonIconActive()->isChecked() ? 1 : 0);
    QTest::mouseClick(icons->textColorWell(), Qt::LeftButton);
    pick(QColor(10, 120, 30));
    // 10, 120, 30 are stored as 0A, 78, 1E.
    EXPECT_EQ(listSettings().value("TextColor").toString(), "0A781E");
    EXPECT_EQ(listMenu()->textColor(), QColor(10, 120, 30));
    snapshot(icons->view(), "menu-list-icons-inspector.png");
    snapshot(panel()->menuListLayoutController()->view(), "menu-list-layout-inspector.png");
}

// "One colour for all" lays the colour its well shows under every row of the
// device's list menu, with titles that stand out from it; "Show the icons"
// shows the modules' icons.
TEST_F(MenuGridInspectorsTest, ListRowsShowTheOneColourAndTheIconsAsked)
{
    // Gives News and Videos a white 60 by 30 picture stored in the project under their UUID with
    // _256.png.
    for (const QString uuid : {"UUID-News", "UUID-Videos"}) {
        QString reason;
        ASSERT_TRUE(window->oneProject()->copyAndAddImageWithSrc(picture(uuid + ".png", Qt::white), uuid + "_256.png", &reason))
            << reason.toStdString();
    }
    chooseStyle("PageMenuList");
    MenuListIconsController* icons = panel()->menuListIconsController();
    ColorButton* well = icons->buttonColorWell();
    QWidget* device = DisplayController::sharedController()->view();
    // The first row's pixels in the area, as the device shows them.
    const auto firstRow = [&](const QRect& area) {
        // The row is looked up again at every call, since the list may build new rows after a
        // change.
        const QWidget* row = listMenu()->items().first()->view();
        // The device is grabbed whole, converted to RGB32 so colours compare without alpha, then
        // cropped to the area mapped from the first row's coordinates.
        return Image::fromWidget(device).pixels().convertToFormat(QImage::Format_RGB32).copy(
            QRect(row->mapTo(device, area.topLeft()), area.size()));
    };
    const auto pixelsApart = [](const QImage& picture, const QColor& band) {
        int count = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QColor p = picture.pixelColor(x, y);
                // A pixel counts when its summed channel distance from the band exceeds 200; white
                // against (20, 30, 90) gives 235 + 225 + 165 = 625 and counts.
                count += qAbs(p.red() - band.red()) + qAbs(p.green() - band.green()) + qAbs(p.blue() - band.blue()) > 200;
            }
        return count;
    };
    // Areas are in the first row's coordinates: a small patch of background at the right, the
    // title, and the icon at the left.
    const QRect band(250, 30, 4, 4);
    const QRect title(72, 15, 170, 30);
    const QRect icon(8, 10, 40, 40);
    // The swatch is the well icon's pixel at (4, 4), drawn in the given mode.
    const auto swatch = [&](QIcon::Mode mode) { return well->icon().pixmap(well->iconSize(), mode).toImage().pixelColor(4, 4); };

    // Off, the well shows the colour the rows take once it is on.
    ASSERT_FALSE(well->isEnabled());
    EXPECT_EQ(swatch(QIcon::Disabled), listMenu()->buttonColor());
    // The disabled well is not greyed: its swatch matches the normal one and the menu's colour.
    EXPECT_EQ(swatch(QIcon::Disabled), swatch(QIcon::Normal));
    QTest::mouseClick(icons->buttonColorActive(), Qt::LeftButton);
    const struct {
        const char* name;
        QColor picked; // none: the colour stored
    } colours[] = {{"the colour stored", QColor()}, {"a pale colour", QColor(250, 230, 120)}, {"a dark one", QColor(20, 30, 90)}};
    for (const auto& colour : colours) {
        SCOPED_TRACE(colour.name);
        if (colour.picked.isValid()) {
            QTest::mouseClick(well, Qt::LeftButton);
            pick(colour.picked);
        }
        const QColor chosen = listMenu()->buttonColor();
        EXPECT_EQ(swatch(QIcon::Normal), chosen);
        EXPECT_EQ(firstRow(band).pixelColor(1, 1), chosen) << "the row's band";
        EXPECT_GT(pixelsApart(firstRow(title), chosen), 60) << "a title that stands out";
        // The pointer difference numbers the pictures 0, 1 and 2.
        snapshot(window->window(), QString("menu-list-one-colour-%1.png").arg(&colour - colours));
    }

    // The icons: none until asked, then each row's own.
    const QColor chosen = listMenu()->buttonColor();
    // With icons off, nothing in the icon area differs strongly from the row colour.
    EXPECT_EQ(pixelsApart(firstRow(icon), chosen), 0);
    QTest::mouseClick(icons->buttonIconActive(), Qt::LeftButton, {}, QPoint(8, 12)); // on the box: its caption is short
    ASSERT_TRUE(icons->buttonIconActive()->isChecked());
    // The 60 by 30 picture scaled to 40 by 20 gives 800 pixels, so more than 300 far from the band
    // means an icon is drawn.
    EXPECT_GT(pixelsApart(firstRow(icon), chosen), 300) << "the 60 x 30 picture, 40 x 20 in the row";
    snapshot(window->window(), "menu-list-icons-shown.png");
    QTest::mouseClick(icons->buttonIconActive(), Qt::LeftButton, {}, QPoint(8, 12));
    // Clicking again hides the icons and the area goes back to the band colour.
    EXPECT_EQ(pixelsApart(firstRow(icon), chosen), 0);
}

// The road of a buttons menu: picked, laid out 2 by 2, one module coloured,
// saved and opened again.
TEST_F(MenuGridInspectorsTest, ButtonsMenuMainRoad)
{
    // Clicks the module list's first row at (60, 24) to select the menu module.
    QTest::mouseClick(list()->viewForRow(0), Qt::LeftButton, {}, QPoint(60, 24));
    chooseStyle("PageMenuButtons");
    // The device shows the menu module's view.
    ASSERT_EQ(DisplayController::sharedController()->basicView(), window->oneProject()->basicViewForUUID("UUID-MenuButtons"));
    MenuButtonsLayoutController* layout = panel()->menuButtonsLayoutController();
    typeAndReturn(layout->rowsField(), "2");
    typeAndReturn(layout->columnsField(), "2");
    const auto [xs, ys] = grid();
    // Two rows by two columns fit exactly the four active modules.
    EXPECT_EQ(buttonsMenu()->buttons().size(), 4u);
    EXPECT_EQ(xs.size(), 2u);
    EXPECT_EQ(ys.size(), 2u);

    // The buttons fill with a colour while the colour switch is on; customised, each with its module's.
    MenuButtonsIconsController* icons = panel()->menuButtonsIconsController();
    // The colour switch and customise are both turned on, so each button takes its own module's
    // colour.
    QTest::mouseClick(icons->buttonColorActive(), Qt::LeftButton);
    QTest::mouseClick(icons->buttonCustomize(), Qt::LeftButton);
    QTest::mouseClick(icons->iconViews()[0]->backgroundColor(), Qt::LeftButton);
    pick(QColor(220, 20, 120));
    EXPECT_EQ(buttonsMenu()->buttons()[0]->buttonColor(), QColor(220, 20, 120));
    QWidget* device = DisplayController::sharedController()->view();
    QWidget* first = buttonsMenu()->buttons()[0]->view();
    const QImage shown = Image::fromWidget(device).pixels();
    EXPECT_EQ(shown.pixelColor(first->mapTo(device, QPoint(4, 4))), QColor(220, 20, 120));
    // Only the first button takes the picked colour; the second keeps its own.
    EXPECT_NE(shown.pixelColor(buttonsMenu()->buttons()[1]->view()->mapTo(device, QPoint(4, 4))), QColor(220, 20, 120));
    snapshot(window->window(), "menu-buttons-road.png");

    bool saved = false;
    // The check right after save expects the callback to have run with ok set before save returns.
    window->save([&](bool ok, bool) { saved = ok; });
    ASSERT_TRUE(saved);
    // Reopens the bundle saved at place and starts it, so what follows reads the settings back
    // from disk.
    ASSERT_TRUE(openAndStart(place));
    EXPECT_EQ(buttonsMenu()->buttonRows(), 2);
    EXPECT_EQ(buttonsMenu()->buttonColumns(), 2);
    EXPECT_EQ(buttonsMenu()->enableCustomizeButtons(), 1);
    EXPECT_EQ(manager()->moduleWithUUID("UUID-News")->colorButton(), QColor(220, 20, 120));
    // The module's colour is stored under MetroColorButton as hex: 220, 20, 120 give DC, 14, 78.
    EXPECT_EQ(manager()->moduleWithUUID("UUID-News")->settings().value("MetroColorButton").toString(), "DC1478");
    // Selecting the menu row again refills both inspectors from the reopened project.
    list()->selectFeatureAtIndex(0);
    EXPECT_EQ(panel()->menuButtonsLayoutController()->rowsField()->text(), "2");
    EXPECT_TRUE(panel()->menuButtonsIconsController()->buttonCustomize()->isChecked());
}

} // namespace
