// The inspectors of the tab-bar, side-bar, animated side-bar and frosted
// menus, in the menu panel of an open project: each control writes into the
// menu of its style's page and redraws what it should.
#include "MenuPanelTest.h"

#include "App/OneProject.h"
#include "Canvas/DisplayController.h"
#include "Canvas/DisplayToolbarController.h"
#include "Design/AppDesignController.h"
#include "Design/MenuFrostedController.h"
#include "Design/MenuSideBarAnimatedController.h"
#include "Design/MenuSideBarController.h"
#include "Design/MenuTabBarController.h"
#include "Design/CustomPageViewSelector.h"
#include "Extensions/ColorButton.h"
#include "Extensions/DataExtensions.h"
#include "Extensions/NSLabel.h"
#include "Extensions/OVImageView.h"
#include "Inspectors/ModuleListController.h"
#include "Inspectors/ModuleMenuPropertiesController.h"
#include "Lists/iOSTableViewHeader.h"
#include "Menus/iOSMenuFrosted.h"
#include "Menus/iOSSideBar.h"
#include "Menus/iOSSideBarAnimated.h"
#include "Menus/iOSTabBar.h"
#include "Modules/ModuleMenu.h"
#include "Platform/ColorPopover.h"
#include "Platform/Image.h"
#include "support/ApplicationResources.h"
#include "support/CanvasUpdates.h"
#include "support/FieldTyping.h"
#include "support/TurnedJpeg.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

QString hex(const QColor& color)
{
    return color.name(QColor::HexRgb).mid(1).toUpper();
}

class MenuStyleInspectorsTest : public MenuPanelTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        openProject("PageTabBar", {module("ModuleNewsRSS", "UUID-News", "News"), module("ModuleInfos", "UUID-Infos", "About us")});
    }

    template <class Control>
    Control* root(const QString& page) const
    {
        return dynamic_cast<Control*>(window->oneProject()->viewWithIdentifier(page));
    }
    QVariantMap savedSettings(const char* key) const { return menu()->settings().value(key).toMap(); }
    QImage preview() const { return Image::fromWidget(DisplayController::sharedController()->view()).pixels(); }
};

// --- Tab bar

TEST_F(MenuStyleInspectorsTest, TabBarTypeShowsItsPaneAndColoursGoToTheBar)
{
    chooseStyle("PageTabBar");
    MenuTabBarController* inspector = panel()->menuTabBarController();
    auto* bar = root<iOSTabBar>("PageTabBar");
    ASSERT_TRUE(bar);
    ASSERT_EQ(inspector->currentItem(), bar);
    ASSERT_TRUE(inspector->view()->isVisible()) << "the section's body";

    struct Type {
        qint32 type;
        View* pane;
    };
    const Type types[] = {{1, inspector->barImageView()}, {0, inspector->barColorView()}, {2, inspector->barColorView()},
                          {4, inspector->barColorView()}, {3, nullptr}};
    CanvasUpdates updates;
    for (const Type& row : types) {
        QComboBox* popup = inspector->barTypePopup();
        popup->setCurrentIndex(popup->findData(qint64(row.type)));
        Q_EMIT popup->activated(popup->currentIndex());
        EXPECT_EQ(bar->barStyle(), row.type);
        EXPECT_EQ(savedSettings("TabBarSettings").value("BarType").toLongLong(), row.type);
        EXPECT_EQ(inspector->barOption(), row.pane) << row.type;
        for (View* pane : {inspector->barColorView(), inspector->barImageView()})
            EXPECT_EQ(pane->isVisible(), pane == row.pane) << row.type;
    }
    // A bar of a type without pane fills the inspector with the place empty.
    bar->setBarStyle(3);
    inspector->setItem(bar);
    EXPECT_EQ(inspector->barOption(), nullptr);
    EXPECT_EQ(inspector->barTypePopup()->currentData().toLongLong(), 3);

    // Each well's popover goes to its own colour; the last one opened wins.
    inspector->setBarOption(2);
    struct Well {
        ColorButton* button;
        const char* key;
        QColor (iOSTabBar::*get)() const;
    };
    const Well wells[] = {{inspector->backgroundColorButton(), "TintColor", &iOSTabBar::barTintColor},
                          {inspector->textIconColorButton(), "TextTintColor", &iOSTabBar::textTintColor},
                          {inspector->selectedColorButton(), "SelectedTintColor", &iOSTabBar::selectedTintColor}};
    const QColor colours[] = {QColor(200, 30, 30), QColor(30, 200, 30), QColor(30, 30, 200)};
    for (size_t i = 0; i < std::size(wells); ++i) {
        QTest::mouseClick(wells[i].button, Qt::LeftButton);
        EXPECT_EQ(ColorPopover::shared()->color(), (bar->*wells[i].get)()) << "opens on the bar's colour";
        pick(colours[i]);
        EXPECT_EQ((bar->*wells[i].get)(), colours[i]);
        EXPECT_EQ(savedSettings("TabBarSettings").value(wells[i].key).toString(), hex(colours[i]));
    }
    QTest::mouseClick(inspector->backgroundColorButton(), Qt::LeftButton);
    QTest::mouseClick(inspector->selectedColorButton(), Qt::LeftButton);
    pick(QColor(90, 90, 10));
    EXPECT_EQ(bar->selectedTintColor(), QColor(90, 90, 10));
    EXPECT_EQ(bar->barTintColor(), colours[0]) << "the well opened first no longer takes colours";
    EXPECT_EQ(updates.count, 0) << "the tab bar is the whole page: nothing else redraws";
}

TEST_F(MenuStyleInspectorsTest, TabBarRestoresTheThemesBarAndKeepsItsPicture)
{
    chooseStyle("PageTabBar");
    MenuTabBarController* inspector = panel()->menuTabBarController();
    auto* bar = root<iOSTabBar>("PageTabBar");
    ASSERT_TRUE(bar);
    inspector->barTypePopup()->setCurrentIndex(inspector->barTypePopup()->findData(qint64(1)));
    inspector->changeBarType();
    const QString path = picture("stripes.png", QColor(120, 20, 160));
    inspector->regularImage()->performDragOperation({path});
    EXPECT_EQ(bar->backgroundImageName(), nameOf(path));
    QTest::mouseClick(inspector->backgroundColorButton(), Qt::LeftButton);
    pick(QColor(10, 10, 10));

    QTest::mouseClick(inspector->restoreDefaultsButton(), Qt::LeftButton);
    EXPECT_EQ(bar->barStyle(), 2);
    EXPECT_EQ(inspector->barTypePopup()->currentData().toLongLong(), 2);
    EXPECT_EQ(inspector->barOption(), inspector->barColorView());
    EXPECT_EQ(bar->barTintColor(), QColor(Qt::white));
    EXPECT_EQ(bar->textTintColor(), QColor(146, 146, 146));
    EXPECT_EQ(bar->selectedTintColor(), QColor(0, 122, 255));
    EXPECT_EQ(bar->backgroundImageName(), nameOf(path)) << "the picture is no part of the theme";
    const QVariantMap saved = savedSettings("TabBarSettings");
    EXPECT_EQ(saved.value("TintColor").toString(), "FFFFFF");
    EXPECT_EQ(saved.value("TextTintColor").toString(), "929292");
    EXPECT_EQ(saved.value("SelectedTintColor").toString(), "007AFF");
    EXPECT_EQ(saved.value("BackgroundImage").toString(), nameOf(path));
    snapshot(inspector->view(), "menu-tab-bar-inspector.png");

    // "Restore default" on the well forgets the bar's picture, not the file.
    inspector->regularImage()->deleteImage();
    EXPECT_TRUE(bar->backgroundImageName().isNull());
    EXPECT_FALSE(savedSettings("TabBarSettings").contains("BackgroundImage"));
    EXPECT_TRUE(projectImages().contains(nameOf(path)));
    EXPECT_TRUE(inspector->regularImage()->image().isNull());
}

// --- Side bars and frosted menu

struct DrawerCase {
    const char* page;
    const char* key;
    DrawerMenuInspector* (*inspector)(ModuleMenuPropertiesController*);
    QStringList wells;
};

DrawerMenuInspector* sideBarInspector(ModuleMenuPropertiesController* p) { return p->menuSideBarController(); }
DrawerMenuInspector* animatedInspector(ModuleMenuPropertiesController* p) { return p->menuSideBarAnimatedController(); }
DrawerMenuInspector* frostedInspector(ModuleMenuPropertiesController* p) { return p->menuFrostedController(); }

const QStringList kSideBarKeys{"TintColor", "TextColor", "SelectedTintColor", "SelectedTextColor", "HeaderColor", "HeaderTextColor"};
const DrawerCase kDrawers[] = {
    {"PageSideBar", "SideBarSettings", sideBarInspector, kSideBarKeys},
    {"PageSideBarAnimated", "SideBarAnimatedSettings", animatedInspector, kSideBarKeys},
    {"PageMenuFrosted", "MenuFrostedSettings", frostedInspector, {"TextColor", "SelectedTintColor", "SelectedTextColor", "HeaderTextColor"}},
};

TEST_F(MenuStyleInspectorsTest, DrawerTitleColoursAndPicturesGoToTheirOwnMenu)
{
    for (const DrawerCase& drawer : kDrawers) {
        SCOPED_TRACE(drawer.page);
        chooseStyle(drawer.page);
        DrawerMenuInspector* inspector = drawer.inspector(panel());
        auto* menuRoot = root<DrawerMenu>(drawer.page);
        ASSERT_TRUE(menuRoot);
        ASSERT_EQ(inspector->drawer(), menuRoot);
        ASSERT_EQ(inspector->colorButtons().size(), drawer.wells.size());

        // What the other styles hold, which this inspector must leave alone.
        QMap<QString, QVariantMap> others;
        for (const DrawerCase& other : kDrawers)
            if (other.key != drawer.key)
                others[other.key] = savedSettings(other.key);

        // The title: the drawer in capitals, and a new picture of the page.
        CanvasUpdates updates;
        typeAndReturn(inspector->titleField(), "Our cafe");
        EXPECT_EQ(menuRoot->headerTitle(), "Our cafe");
        EXPECT_EQ(menuRoot->tableView()->headerView()->titleLabel()->text(), "OUR CAFE");
        EXPECT_EQ(updates.count, 1);
        // An emptied field stores the empty title, and shows it again.
        typeAndReturn(inspector->titleField(), "");
        EXPECT_FALSE(menuRoot->headerTitle().isNull());
        EXPECT_TRUE(menuRoot->headerTitle().isEmpty());
        EXPECT_EQ(savedSettings(drawer.key).value("HeaderTitle"), QString(""));
        EXPECT_EQ(updates.count, 2);

        // Each well edits its own colour and key.
        for (qsizetype i = 0; i < drawer.wells.size(); ++i) {
            const QColor colour(20 + 30 * int(i), 100 + int(&drawer - kDrawers), 200 - 20 * int(i));
            QTest::mouseClick(inspector->colorButtons()[i], Qt::LeftButton);
            pick(colour);
            EXPECT_EQ(savedSettings(drawer.key).value(drawer.wells[i]).toString(), hex(colour)) << drawer.wells[i].toStdString();
        }
        EXPECT_EQ(updates.count, 2) << "colours post nothing";

        // Pictures: copied under their content's name, each well its own name.
        const QString path = picture("header.png", QColor(250, 200, 0));
        inspector->headerImage()->performDragOperation({path});
        inspector->footerImage()->performDragOperation({path});
        EXPECT_EQ(menuRoot->headerImageName(), nameOf(path));
        EXPECT_EQ(menuRoot->footerImageName(), nameOf(path));
        EXPECT_EQ(projectImages().count(nameOf(path)), 1);
        EXPECT_FALSE(inspector->footerImage()->image().isNull());
        inspector->footerImage()->deleteImage();
        EXPECT_TRUE(menuRoot->footerImageName().isNull());
        EXPECT_EQ(menuRoot->headerImageName(), nameOf(path)) << "the header keeps its picture";
        EXPECT_EQ(savedSettings(drawer.key).value("HeaderImageName").toString(), nameOf(path));
        EXPECT_FALSE(savedSettings(drawer.key).contains("FooterImageName"));
        EXPECT_EQ(updates.count, 2);

        // Filled again from the menu.
        inspector->setItem(nullptr);
        EXPECT_TRUE(inspector->titleField()->text().isEmpty());
        inspector->setItem(menuRoot);
        EXPECT_TRUE(inspector->titleField()->text().isEmpty());
        EXPECT_FALSE(inspector->headerImage()->image().isNull());
        for (auto other = others.cbegin(); other != others.cend(); ++other)
            EXPECT_EQ(savedSettings(other.key().toLatin1().constData()), other.value()) << other.key().toStdString();
        snapshot(inspector->view(), QString("menu-%1-inspector.png").arg(QString(drawer.page).mid(4).toLower()));
    }
}

// A photograph with its pixels on their side and the camera's turn in its
// EXIF: the drawer's header shows it upright, as the well does, and after
// Save. (The tablet keeps a menu style of its own, with no drawer.)
TEST_F(MenuStyleInspectorsTest, ATurnedPhotographIsUprightInTheDrawerHeader)
{
    QImage sensor(120, 60, QImage::Format_RGB32); // landscape on the sensor, portrait once turned
    sensor.fill(Qt::darkGreen);
    const QString photo = dir.filePath("phone.jpg");
    ASSERT_TRUE(writeTurnedJpeg(photo, sensor, 6));
    const auto portrait = [](const Image& image) {
        return !image.isNull() && image.pixelSize().height() > image.pixelSize().width();
    };
    chooseStyle("PageSideBar");
    DrawerMenuInspector* inspector = panel()->menuSideBarController();
    auto* menuRoot = root<DrawerMenu>("PageSideBar");
    ASSERT_TRUE(menuRoot);
    const auto shown = [menuRoot] {
        auto* band = menuRoot->tableView()->headerView();
        auto* picture = band ? band->findChild<OVImageView*>() : nullptr;
        return picture ? picture->currentImage() : Image();
    };
    inspector->headerImage()->performDragOperation({photo});
    ASSERT_EQ(menuRoot->headerImageName(), nameOf(photo));
    EXPECT_TRUE(portrait(inspector->headerImage()->image())) << "at the drop";
    EXPECT_TRUE(portrait(shown())) << "on the phone";
    window->save();
    inspector->setItem(menuRoot);
    EXPECT_TRUE(portrait(inspector->headerImage()->image())) << "after Save";
    menuRoot->refresh();
    EXPECT_TRUE(portrait(shown())) << "after Save";
}

TEST_F(MenuStyleInspectorsTest, SideBarResetPutsFiveColoursBack)
{
    for (const DrawerCase& drawer : {kDrawers[0], kDrawers[1]}) {
        SCOPED_TRACE(drawer.page);
        chooseStyle(drawer.page);
        DrawerMenuInspector* inspector = drawer.inspector(panel());
        auto* sideBar = root<SideBarMenu>(drawer.page);
        ASSERT_TRUE(sideBar);
        typeAndReturn(inspector->titleField(), "Kept");
        const QString path = picture("logo.png", QColor(10, 90, 20));
        inspector->headerImage()->performDragOperation({path});
        for (qsizetype i = 0; i < inspector->colorButtons().size(); ++i) {
            QTest::mouseClick(inspector->colorButtons()[i], Qt::LeftButton);
            pick(QColor(1, 2, 3));
        }
        QTest::mouseClick(inspector->resetButton(), Qt::LeftButton);
        const QStringList expected{"4FC1E9", "FFFFFF", "45B7D5", "010203", "3BADCB", "FFFFFF"};
        const QVariantMap saved = savedSettings(drawer.key);
        for (qsizetype i = 0; i < kSideBarKeys.size(); ++i)
            EXPECT_EQ(saved.value(kSideBarKeys[i]).toString(), expected[i]) << kSideBarKeys[i].toStdString();
        EXPECT_EQ(sideBar->headerColor(), QColor(59, 173, 203));
        EXPECT_EQ(sideBar->headerTitle(), "Kept");
        EXPECT_EQ(sideBar->headerImageName(), nameOf(path));
        // The wells show what the menu now has.
        const QImage well = inspector->colorButtons()[0]->grab().toImage();
        EXPECT_EQ(well.pixelColor(well.width() / 2, well.height() / 2), QColor(79, 193, 233));
    }
    // Each twin kept its own settings: the plain side bar was reset before the animated one was coloured.
    EXPECT_EQ(savedSettings("SideBarSettings").value("SelectedTextColor").toString(), "010203");
    EXPECT_EQ(panel()->menuFrostedController()->resetButton(), nullptr) << "the frosted menu has no reset";
}

TEST_F(MenuStyleInspectorsTest, WithoutAMenuPageTheControlsAreBlankAndChangeNothing)
{
    MenuSideBarController* inspector = panel()->menuSideBarController();
    auto* sideBar = root<iOSSideBar>("PageSideBar");
    ASSERT_TRUE(sideBar);
    const QVariantMap before = sideBar->settings();
    inspector->setItem(root<iOSView>("PageTabBar")) ; // not a side bar
    EXPECT_EQ(inspector->drawer(), nullptr);
    EXPECT_TRUE(inspector->titleField()->text().isEmpty());

    CanvasUpdates updates;
    typeAndReturn(inspector->titleField(), "Nowhere");
    EXPECT_EQ(updates.count, 1) << "the title still asks for a new picture";
    inspector->clickColorWell(0);
    pick(QColor(5, 5, 5));
    inspector->resetDefaultColor();
    const QString path = picture("lost.png", QColor(5, 50, 5));
    inspector->headerImage()->performDragOperation({path});
    EXPECT_TRUE(projectImages().contains(nameOf(path))) << "the picture still reaches the project";
    EXPECT_EQ(sideBar->settings(), before);

    MenuTabBarController* tabBar = panel()->menuTabBarController();
    tabBar->setItem(nullptr);
    EXPECT_EQ(tabBar->barTypePopup()->currentData().toLongLong(), 0);
    EXPECT_EQ(tabBar->barOption(), tabBar->barColorView());
    tabBar->restoreDefaults();
    EXPECT_EQ(tabBar->barTypePopup()->currentData().toLongLong(), 0);
}

TEST_F(MenuStyleInspectorsTest, APictureThatCannotBeCopiedNamesNothingAndIsTold)
{
    chooseStyle("PageSideBar");
    MenuSideBarController* inspector = panel()->menuSideBarController();
    auto* sideBar = root<iOSSideBar>("PageSideBar");
    ASSERT_TRUE(sideBar);
    // A file where the images folder should be: nothing can be copied there.
    const QString images = window->oneProject()->imagesPath();
    ASSERT_TRUE(QDir().rename(images, images + "-aside"));
    QFile blocker(images);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    inspector->headerImage()->performDragOperation({picture("locked.png", QColor(1, 1, 1))});
    QFile::remove(images);
    ASSERT_TRUE(QDir().rename(images + "-aside", images));
    EXPECT_TRUE(sideBar->headerImageName().isNull());
    ASSERT_EQ(script.record.alerts.size(), 1);
    EXPECT_TRUE(script.record.alerts.first().first.contains("locked.png"));

    // A file that is no picture is refused by the well itself.
    const QString text = dir.filePath("notes.png");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    inspector->headerImage()->performDragOperation({text});
    EXPECT_TRUE(sideBar->headerImageName().isNull());
    EXPECT_FALSE(projectImages().contains(nameOf(text)));
}

// The road of a side bar: picked, coloured, titled and given a picture, by
// the user's clicks, then saved and opened again.
TEST_F(MenuStyleInspectorsTest, SideBarMainRoad)
{
    QTest::mouseClick(list()->viewForRow(0), Qt::LeftButton, {}, QPoint(60, 24));
    chooseStyle("PageSideBar");
    EXPECT_EQ(window->appDesignController()->selectedMenuIdentifier(), "PageSideBar");
    MenuSideBarController* inspector = panel()->menuSideBarController();
    auto* sideBar = root<iOSSideBar>("PageSideBar");
    ASSERT_TRUE(sideBar);
    ASSERT_EQ(DisplayController::sharedController()->basicView(), window->oneProject()->basicViewForUUID("UUID-SideBar"));

    // The header band is 43 points under the status bar; its colour shows in the preview.
    const QColor orange(230, 120, 20);
    QWidget* header = sideBar->tableView()->headerView();
    const QPoint band = header->mapTo(DisplayController::sharedController()->view(), QPoint(10, 10));
    EXPECT_NE(preview().pixelColor(band), orange);
    QTest::mouseClick(inspector->view()->findChild<ColorButton*>("HeaderColorWell"), Qt::LeftButton);
    pick(orange);
    header = sideBar->tableView()->headerView();
    EXPECT_EQ(preview().pixelColor(band), orange);

    typeAndReturn(inspector->titleField(), "Our cafe");
    EXPECT_EQ(sideBar->tableView()->headerView()->titleLabel()->text(), "OUR CAFE");

    const QString path = picture("roof.png", QColor(20, 160, 60));
    inspector->headerImage()->performDragOperation({path});
    EXPECT_EQ(sideBar->headerImageName(), nameOf(path));
    EXPECT_EQ(preview().pixelColor(sideBar->tableView()->headerView()->mapTo(DisplayController::sharedController()->view(), QPoint(60, 100))),
              QColor(20, 160, 60))
        << "the band shows the picture";
    snapshot(window->window(), "menu-side-bar-road.png");

    bool saved = false;
    window->save([&](bool ok, bool) { saved = ok; });
    ASSERT_TRUE(saved);
    ASSERT_TRUE(openAndStart(place));
    const QVariantMap sideBarSettings = savedSettings("SideBarSettings");
    EXPECT_EQ(sideBarSettings.value("HeaderColor").toString(), "E67814");
    EXPECT_EQ(sideBarSettings.value("HeaderTitle").toString(), "Our cafe");
    EXPECT_EQ(sideBarSettings.value("HeaderImageName").toString(), nameOf(path));

    list()->selectFeatureAtIndex(0);
    inspector = panel()->menuSideBarController();
    ASSERT_EQ(inspector->drawer(), root<iOSSideBar>("PageSideBar"));
    EXPECT_EQ(inspector->titleField()->text(), "Our cafe");
    EXPECT_FALSE(inspector->headerImage()->image().isNull());
    const QImage well = inspector->view()->findChild<ColorButton*>("HeaderColorWell")->grab().toImage();
    EXPECT_EQ(well.pixelColor(well.width() / 2, well.height() / 2), orange);
}

} // namespace

// --- The picker on the tablet

// A picked style is the phone's: on the tablet, whose menu keeps its own
// style, the panel says so over the pictures, and picking changes only the phone.
TEST_F(MenuStyleInspectorsTest, OnTheTabletThePickerSaysItSetsThePhonesMenu)
{
    auto* toolbar = window->appDesignController()->displayToolbarController();
    EXPECT_FALSE(panel()->tabletNote()->isVisibleTo(panel()->view())) << "nothing to say on the phone";
    toolbar->deviceViewDidSelectTag(nullptr, 10);
    EXPECT_TRUE(panel()->tabletNote()->isVisibleTo(panel()->view()));
    EXPECT_EQ(panel()->tabletNote()->text(),
              "On the tablet the app keeps its own menu style: the style picked here is the phone's.");
    const QString tabletStyle = menu()->menuPage_iPad();
    chooseStyle("PageSideBar");
    EXPECT_EQ(menu()->menuPage_iPad(), tabletStyle);
    // Shown again on the tablet, the panel still says it.
    list()->selectFeatureAtIndex(2);
    list()->selectFeatureAtIndex(0);
    EXPECT_TRUE(panel()->tabletNote()->isVisibleTo(panel()->view()));
    toolbar->deviceViewDidSelectTag(nullptr, 2);
    EXPECT_FALSE(panel()->tabletNote()->isVisibleTo(panel()->view()));
}
