/*
 * Tests the menu module and the splash screen module. The menu module makes one page per menu
 * style and keeps each style's settings. The splash screen module has a fixed page and writes the
 * app's icons and splash pictures into the project's images folder. Menu tests cover page
 * creation, a save and reopen, settings kept when the style pages cannot be reached, and
 * updateMenus handing one module list to all six menu controls. SplashGenerationTest checks output
 * sizes, replacement, errors naming the failing file, and file permissions.
 */
#include "Canvas/BasicView.h"
#include "Canvas/Canvas.h"
#include "Canvas/CanvasProject.h"
#include "Canvas/iOSSimpleView.h"
#include "Menus/iOSMenuButtons.h"
#include "Menus/iOSMenuFrosted.h"
#include "Menus/iOSMenuList.h"
#include "Menus/iOSSideBar.h"
#include "Menus/iOSSideBarAnimated.h"
#include "Menus/iOSTabBar.h"
#include "Modules/ModuleMenu.h"
#include "Modules/ModuleSplashscreen.h"
#include "Modules/SinglePageModule.h"
#include "Platform/Image.h"
#include "ScreenFixture.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

void snapshot(const Image& image, const QString& name)
{
    // Writes only when ORVALIS_SNAPSHOT_DIR is non-empty, so normal runs leave no files.
    if (const QByteArray dir = qgetenv("ORVALIS_SNAPSHOT_DIR"); !dir.isEmpty())
        image.pixels().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
}

template <class Control>
Control* pageControl(const OneProject& project, const QString& page, const QString& identifier = QString())
{
    // A page is found by identifier, then optionally one of its children. dynamic_cast gives null
    // when the page, child or type does not match, so one check covers all three.
    iOSView* root = project.viewWithIdentifier(page);
    if (root && !identifier.isEmpty())
        root = root->viewWithIdentifier(identifier);
    return dynamic_cast<Control*>(root);
}

OneModulePtr module(const QString& identifier, const QString& title)
{
    // A single-page module whose UUID is made from its title and which is active, so a list of
    // them can be given to the menus.
    auto made = std::make_shared<SinglePageModule>(identifier, QStringLiteral("PageGenericList"));
    made->setSettings({{"identifier", identifier}, {"UUID", "UUID-" + title}, {"Title", title}, {"Active", true}});
    return made;
}

}

using MenuModuleTest = OpenProject;

TEST_F(MenuModuleTest, MakesTheSixStylePagesAndDefaultsToTheTabBar)
{
    ModuleMenu menu;
    menu.setSettings({{"identifier", "ModuleMenu"}, {"UUID", "UUID-Menu"}});
    // setSettings makes the six pages, one per style, in this fixed order.
    EXPECT_EQ(pageUUIDs(), (QStringList{"UUID-TabBar", "UUID-SideBar", "UUID-SideBarAnimated", "UUID-MenuFrosted",
                                        "UUID-MenuButtons", "UUID-MenuList"}));
    // With no PageMain given, both the phone and tablet menu pages default to the tab bar.
    EXPECT_EQ(menu.menuPage(), "PageTabBar");
    EXPECT_EQ(menu.menuPage_iPad(), "PageTabBar");
    // Every index maps to the same page as index 0.
    EXPECT_EQ(menu.pageAtIndex(3), menu.pageAtIndex(0));
    EXPECT_TRUE(pageControl<iOSTabBar>(project, "PageTabBar"));
    // The buttons and list menus are children of their pages, while the tab bar is the page's root
    // itself.
    EXPECT_TRUE(pageControl<iOSMenuButtons>(project, "PageMenuButtons", "MenuButtons"));
    EXPECT_TRUE(pageControl<iOSMenuList>(project, "PageMenuList", "MenuList"));
}

TEST_F(MenuModuleTest, EveryStylesSettingsSurviveASaveAndReopen)
{
    // Each style's settings sit under their own key, some nested two levels deep.
    const QVariantMap given{
        {"identifier", "ModuleMenu"},
        {"UUID", "UUID-Menu"},
        {"PageMain", "PageMenuButtons"},
        {"PageMain_iPad", "PageSideBar"},
        {"TabBarSettings", QVariantMap{{"TintColor", "112233"}, {"BarType", qint64(2)}}},
        {"SideBarSettings", QVariantMap{{"HeaderTitle", "Side"}, {"TintColor", "445566"}}},
        {"SideBarAnimatedSettings", QVariantMap{{"HeaderTitle", "Sliding"}}},
        {"MenuFrostedSettings", QVariantMap{{"HeaderTitle", "Frost"}}},
        {"MenuButtonsSettings", QVariantMap{{"ModeBackground", qint64(1)},
                                            {"ButtonsSettings", QVariantMap{{"Title", "Start"}, {"ButtonRows", qint64(4)}}}}},
        {"MenuListSettings", QVariantMap{{"HeaderTitle", "Own title"},
                                         {"ListSettings", QVariantMap{{"Title", "List"}, {"NbRows", qint64(8)}}}}},
    };
    ModuleMenu menu;
    menu.setSettings(given);
    const QVariantMap saved = menu.settings();
    EXPECT_EQ(saved.value("PageMain"), "PageMenuButtons");
    EXPECT_EQ(saved.value("PageMain_iPad"), "PageSideBar");
    EXPECT_EQ(saved.value("SideBarSettings").toMap().value("HeaderTitle"), "Side");
    EXPECT_EQ(saved.value("MenuButtonsSettings").toMap().value("ButtonsSettings").toMap().value("ButtonRows"), 4);
    EXPECT_EQ(saved.value("MenuListSettings").toMap().value("ListSettings").toMap().value("NbRows"), 8);
    // The buttons page's header follows its menu's title; the list page keeps its own.
    EXPECT_EQ(pageControl<iOSSimpleView>(project, "PageMenuButtons")->headerTitle(), "Start");
    EXPECT_EQ(pageControl<iOSSimpleView>(project, "PageMenuList")->headerTitle(), "Own title");

    // Reopened in a new project, the module gives back what it saved.
    OneProject reopened;
    // New pages are made in the current project, so the reopened module builds its own. The
    // fixture's project is put back at the end.
    CanvasProject::setProject(&reopened);
    ModuleMenu again;
    again.setSettings(saved);
    EXPECT_EQ(again.settings(), saved);
    EXPECT_EQ(pageControl<iOSSimpleView>(reopened, "PageMenuButtons")->headerTitle(), "Start");
    CanvasProject::setProject(&project);
}

TEST_F(MenuModuleTest, AStyleWhosePageCannotBeReachedKeepsWhatWasRead)
{
    const QVariantMap given{
        {"identifier", "ModuleMenu"},
        {"UUID", "UUID-Menu"},
        {"Title", "Menu"},
        {"PageMain", "PageSideBar"},
        {"TabBarSettings", QVariantMap{{"TintColor", "112233"}, {"BarType", qint64(2)}}},
        {"MenuListSettings", QVariantMap{{"HeaderTitle", "Own title"}, {"ListSettings", QVariantMap{{"NbRows", qint64(8)}}}}},
        {"MenuKeyOfALaterVersion", "kept"},
    };
    // Read without a project (an old settings file through the template
    // manager), then written without one, or with a project that lacks the pages.
    OneProject withoutPages;
    // Both rounds read with no project. One then writes with none, the other with a project that
    // lacks the pages.
    for (OneProject* writtenIn : {static_cast<OneProject*>(nullptr), &withoutPages}) {
        SCOPED_TRACE(writtenIn ? "a project without the pages" : "no open project");
        // Reset each round so the module is always read with no project current.
        CanvasProject::setProject(nullptr);
        ModuleMenu menu;
        menu.setSettings(given);
        CanvasProject::setProject(writtenIn);
        // Confirms the premise that the second project has no menu pages.
        ASSERT_FALSE(withoutPages.viewWithIdentifier("PageTabBar"));
        const QVariantMap saved = menu.settings();
        // The settings read for styles, and keys the module does not know, come back unchanged.
        for (const char* key : {"TabBarSettings", "MenuListSettings", "MenuKeyOfALaterVersion", "PageMain", "Title"})
            EXPECT_EQ(saved.value(key), given.value(key)) << key;
        EXPECT_FALSE(saved.contains("SideBarSettings")) << "nothing is made up for a style that was not read";
    }
    CanvasProject::setProject(&project);

    // With the pages on hand, they write their own settings.
    ModuleMenu menu;
    menu.setSettings(given);
    // Once the page exists, the control's current settings replace what was read. The colour is
    // compared in lower case because its letter case is not fixed.
    pageControl<iOSTabBar>(project, "PageTabBar")->setSettings({{"TintColor", "abcdef"}});
    EXPECT_EQ(menu.settings().value("TabBarSettings").toMap().value("TintColor").toString().toLower(), "abcdef");
}

TEST_F(MenuModuleTest, UpdateMenusReachesAllSixMenusAndTheTabBarShowsThem)
{
    ModuleMenu menu;
    menu.setSettings({{"identifier", "ModuleMenu"}, {"UUID", "UUID-Menu"}});
    // A project's list: the splash screen and the menu first, then what the menus show.
    auto modules = std::make_shared<OneModuleList>();
    modules->append(module("ModuleSplashscreen", "Splash"));
    modules->append(module("ModuleMenu", "Menu"));
    for (const char* title : {"News", "Photos", "Videos"})
        modules->append(module("ModuleNewsRSS", title));
    menu.updateMenus(modules);

    // Each control receives the list as given, with the splash and menu entries included.
    EXPECT_EQ(pageControl<iOSTabBar>(project, "PageTabBar")->modules(), *modules);
    EXPECT_EQ(pageControl<iOSSideBar>(project, "PageSideBar")->modules(), *modules);
    EXPECT_EQ(pageControl<iOSSideBarAnimated>(project, "PageSideBarAnimated")->modules(), *modules);
    EXPECT_EQ(pageControl<iOSMenuFrosted>(project, "PageMenuFrosted")->modules(), *modules);
    EXPECT_EQ(pageControl<iOSMenuButtons>(project, "PageMenuButtons", "MenuButtons")->modules(), *modules);
    EXPECT_EQ(pageControl<iOSMenuList>(project, "PageMenuList", "MenuList")->modules(), *modules);
    menu.refresh();

    // After refresh the tab bar page renders to a non-null image.
    const Image page = project.viewForIdentifier("PageTabBar")->generateImage();
    snapshot(page, "menu-module-tab-bar");
    EXPECT_FALSE(page.isNull());
}

using SplashModuleTest = OpenProject;

TEST_F(SplashModuleTest, FixedUUIDAndOnlyTheKeysThatAreSet)
{
    ModuleSplashscreen splash;
    splash.setSettings({{"identifier", "ModuleSplashscreen"}, {"UUID", "UUID-Other"}, {"Icon512", "icon.png"}});
    // The UUID given in settings is ignored for the fixed one.
    EXPECT_EQ(splash.UUID(), "UUID-SplashScreen");
    // Every index gives the single splash page.
    EXPECT_EQ(splash.pageAtIndex(4), "UUID-SplashScreen");
    EXPECT_EQ(pageUUIDs(), QStringList{"UUID-SplashScreen"});
    const QVariantMap saved = splash.settings();
    EXPECT_EQ(saved.value("PageMain"), "SplashScreen");
    EXPECT_EQ(saved.value("Icon512"), "icon.png");
    // Keys that were never set are left out of the saved settings, not written empty.
    for (const char* unset : {"IPhone4Splashscreen", "IPhone6PlusSplashscreen", "AppIdentifier", "AppStoreID",
                              "FlurryAppKey", "GoogleAnalyticsTrackingID"})
        EXPECT_FALSE(saved.contains(unset)) << unset;
}

class SplashGenerationTest : public OpenProject {
protected:
    // The project's save path lies in this folder, which is removed with the fixture.
    QTemporaryDir folder;
    ModuleSplashscreen splash;

    void SetUp() override
    {
        OpenProject::SetUp();
        project.setSavePath(folder.filePath("App"));
        // Created before addImage is called, so the pictures have a bundle to go into.
        QDir().mkpath(project.projectPath()); // the bundle, as New makes it
        splash.setSettings({{"identifier", "ModuleSplashscreen"},
                            {"Icon512", "icon.png"},
                            {"IPhone4Splashscreen", "small.png"},
                            {"IPhone6PlusSplashscreen", "large.png"}});
        // Sources at 512 square, 640x960 and 1242x2208, each filled with one colour so the outputs
        // can be told apart.
        addPicture("icon.png", QSize(512, 512), Qt::red);
        addPicture("small.png", QSize(640, 960), Qt::green);
        addPicture("large.png", QSize(1242, 2208), Qt::blue);
    }

    void addPicture(const QString& name, const QSize& size, const QColor& colour)
    {
        QImage picture(size, QImage::Format_ARGB32);
        picture.fill(colour);
        project.addImage(picture, name);
    }

    // Reads only the image header's size; a missing file gives an invalid size, which fails the
    // comparison.
    QSize written(const QString& name) const { return QImageReader(QDir(project.imagesPath()).filePath(name)).size(); }
};

TEST_F(SplashGenerationTest, WritesEveryFileAtItsExactPixelSize)
{
    // Each generator returns nullopt on success, or an Error otherwise.
    ASSERT_EQ(splash.generateIcons(), std::nullopt);
    ASSERT_EQ(splash.generateSplashScreens(), std::nullopt);
    // 18 icon sizes, each written as the square file named by iconFileName.
    ASSERT_EQ(ModuleSplashscreen::iconSizes().size(), 18);
    for (int size : ModuleSplashscreen::iconSizes())
        EXPECT_EQ(written(ModuleSplashscreen::iconFileName(size)), QSize(size, size)) << size;
    // Five splash files, each named by and written at its pixel size, including three sizes that
    // have no source picture of their own.
    EXPECT_EQ(written("SplashScreen_640_960.png"), QSize(640, 960));
    EXPECT_EQ(written("SplashScreen_640_1136.png"), QSize(640, 1136));
    EXPECT_EQ(written("SplashScreen_750_1334.png"), QSize(750, 1334));
    EXPECT_EQ(written("SplashScreen_828_1472.png"), QSize(828, 1472));
    EXPECT_EQ(written("SplashScreen_1242_2208.png"), QSize(1242, 2208));

    // A second run after the icon changed replaces every icon file.
    addPicture("icon2.png", QSize(512, 512), Qt::yellow);
    splash.setIconName("icon2.png");
    ASSERT_EQ(splash.generateIcons(), std::nullopt);
    for (int size : ModuleSplashscreen::iconSizes())
        EXPECT_EQ(QImage(QDir(project.imagesPath()).filePath(ModuleSplashscreen::iconFileName(size))).pixelColor(size / 2, size / 2),
                  QColor(Qt::yellow))
            << size;
}

TEST_F(SplashGenerationTest, AnUnreadablePictureOrAnUnwritableFileIsNamed)
{
    // With an unreadable source the error names it, and not even the 1024 icon is written.
    splash.setIconName("missing.png");
    const std::optional<Error> missing = splash.generateIcons();
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->description.contains("missing.png"));
    EXPECT_FALSE(QFile::exists(QDir(project.imagesPath()).filePath("Icon_1024.png")));

    // A folder in the place of a file cannot be replaced by it.
    splash.setIconName("icon.png");
    // A folder at an icon's path makes that write fail, and the error names that file.
    ASSERT_TRUE(QDir().mkpath(QDir(project.imagesPath()).filePath("Icon_192.png")));
    const std::optional<Error> blocked = splash.generateIcons();
    ASSERT_TRUE(blocked);
    EXPECT_TRUE(blocked->description.contains("Icon_192.png"));
}

// The app's icons and splash screens are files of the project like any: under
// the usual umask they are closed to other users of the machine, and one left
// open to them is closed at its next generation.
TEST_F(SplashGenerationTest, GeneratedFilesAreClosedToOtherUsers)
{
    // Under umask 022 new files would be readable by others, so the checks show generation sets
    // the permissions itself. The scope guard restores the old mask even if an ASSERT returns
    // early.
    const mode_t before = ::umask(022);
    const auto restore = qScopeGuard([before] { ::umask(before); });
    ASSERT_EQ(splash.generateIcons(), std::nullopt);
    ASSERT_EQ(splash.generateSplashScreens(), std::nullopt);
    const auto othersMay = [this](const QString& name) {
        struct stat info {};
        if (::stat(QFile::encodeName(QDir(project.imagesPath()).filePath(name)).constData(), &info) != 0)
            return mode_t(07777);
        return mode_t(info.st_mode & S_IRWXO);
    };
    const QString icon = ModuleSplashscreen::iconFileName(1024);
    EXPECT_EQ(othersMay(icon), 0u) << "a new icon is open to others";
    EXPECT_EQ(othersMay("SplashScreen_640_960.png"), 0u) << "a new splash screen is open to others";

    // The icon is opened to others by hand, and the next generation must close it again.
    ASSERT_EQ(::chmod(QFile::encodeName(QDir(project.imagesPath()).filePath(icon)).constData(), 0644), 0);
    ASSERT_EQ(splash.generateIcons(), std::nullopt);
    EXPECT_EQ(othersMay(icon), 0u) << "a replaced icon stays open to others";
}
