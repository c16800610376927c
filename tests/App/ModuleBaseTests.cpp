/*
 * These tests cover the module base class and its kinds: how a settings dictionary is read and
 * written back, how the registry creates a kind from the dictionary's identifier, how page
 * descriptions are numbered and pages are made in the open project, where a module's cache folder
 * lives, and what the add-module catalogue lists. Tests that create kinds keep a MakerHostsNowhere
 * alive for their whole body. The page test installs a project with CanvasProject::setProject and
 * sets it back to nullptr at the end, so the tests after it run with no open project.
 */
#include "App/ModuleClasses.h"
#include "App/ModuleListManager.h"
#include "App/OneModule.h"
#include "App/OneProject.h"
#include "App/OrvAppDelegate.h"
#include "Canvas/BasicView.h"
#include "Canvas/Canvas.h"
#include "Canvas/CanvasProject.h"
#include "Canvas/iOSView.h"
#include "Extensions/ColorExtensions.h"
#include "Platform/Localized.h"
#include "support/IntegerValue.h"
#include "support/MakerHostsNowhere.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(OneModule, BaseDictionaryWritesOnlyWhatIsSet)
{
    OneModule module;
    // A fresh module writes only these three keys. Title, UUID, colour and the page identifiers
    // are absent rather than written empty.
    EXPECT_EQ(module.settings(), (QVariantMap{{"identifier", "DefaultModule"}, {"Active", false},
                                              {"NumberOfHeaderItems", integer(0)}}));

    // Every read replaces every field: an empty dictionary clears what was there.
    module.setSettings({{"UUID", "UUID-X"}, {"Title", "T"}, {"MetroColorButton", "2980B9"}, {"Active", true},
                        {"NumberOfHeaderItems", 4}, {"CellClass", "TableCellNews_1"}});
    // The empty read comes after a full one, so the checks below show that each field was reset,
    // not merged with the earlier values.
    module.setSettings({});
    EXPECT_TRUE(module.UUID().isNull());
    EXPECT_TRUE(module.title().isNull());
    EXPECT_TRUE(module.cellClass().isNull());
    EXPECT_FALSE(module.active());
    EXPECT_EQ(module.numberOfHeaderItems(), 0);
    // A missing colour is black, and is written back as such.
    EXPECT_EQ(module.settings().value("MetroColorButton"), QVariant("000000"));
}

TEST(OneModule, ReadsAndWritesEveryBaseKey)
{
    // The expected result is exactly the input, so this checks a lossless round trip of the
    // identifier and every base key.
    const QVariantMap full{{"identifier", "DefaultModule"},
                           {"UUID", "UUID-DefaultModule_1"},
                           {"Title", "Title"},
                           {"ImageName", "image.png"},
                           {"ButtonBackgroundName", "back.png"},
                           {"ButtonIconName", "icon.png"},
                           {"MetroColorButton", "2980B9"},
                           {"Active", true},
                           {"NumberOfHeaderItems", integer(3)},
                           {"MainPageIdentifier", "PageNews"},
                           {"SecondPageIdentifier", "PageNewsDetail"},
                           {"DetailPageIdentifier", "PagePostDetail"},
                           {"MainPageIdentifier_iPad", "PageNews"},
                           {"CellClass", "TableCellNews_2"}};
    OneModule module;
    module.initWithSettings(full);
    EXPECT_EQ(module.settings(), full);

    // A colour text that is not hexadecimal leaves the module without colour.
    QVariantMap broken = full;
    // insert overwrites the valid colour in the copy, so only the colour differs from the round
    // trip above.
    broken.insert("MetroColorButton", "not a colour");
    module.setSettings(broken);
    EXPECT_FALSE(module.colorButton().isValid());
    // This is unlike a missing colour, which is written back as "000000": a colour that cannot be
    // parsed leaves the key out entirely.
    EXPECT_FALSE(module.settings().contains("MetroColorButton"));
}

TEST(OneModule, KindsAnswerTheirOwnNameWhateverTheDictionarySays)
{
    const MakerHostsNowhere hosts;
    // createModule picks the kind from the "identifier" value, and the module's identifier comes
    // from its kind.
    const auto module = createModule({{"identifier", "ModuleTwitter"}, {"UUID", "UUID-T"}});
    ASSERT_TRUE(module);
    EXPECT_EQ(module->identifier(), "ModuleTwitter");
    // The second read names another kind, but the written identifier stays "ModuleTwitter":
    // setSettings does not change the kind.
    module->setSettings({{"identifier", "ModuleNewsRSS"}, {"UUID", "UUID-T"}});
    EXPECT_EQ(module->settings().value("identifier"), QVariant("ModuleTwitter"));
    // A kind without main page takes its default page.
    EXPECT_EQ(module->mainPageIdentifier(), "PageTwitter");

    // "ModuleNews" is not registered, "DefaultModule" is only the base class's name, and an empty
    // dictionary has no identifier, so each call returns nothing.
    EXPECT_FALSE(createModule({{"identifier", "ModuleNews"}}));
    EXPECT_FALSE(createModule({{"identifier", "DefaultModule"}}));
    EXPECT_FALSE(createModule({}));
}

TEST(OneModule, EveryKindIsRegisteredUnderItsOwnName)
{
    const MakerHostsNowhere hosts;
    const QStringList kinds = moduleClasses().names();
    // 35 kinds are registered, and 31 of them have a non-empty default page, so 4 kinds have none.
    EXPECT_EQ(kinds.size(), 35);
    int withDefaultPage = 0;
    for (const QString& kind : kinds) {
        const auto module = createModule({{"identifier", kind}, {"UUID", "UUID-" + kind}});
        ASSERT_TRUE(module) << kind.toStdString();
        EXPECT_EQ(module->identifier(), kind);
        withDefaultPage += module->defaultPage().isEmpty() ? 0 : 1;
    }
    EXPECT_EQ(withDefaultPage, 31);
}

TEST(OneModule, KindsKeepTheKeysOfTheirOwn)
{
    const MakerHostsNowhere hosts;
    const QVariantMap news{{"identifier", "ModuleNewsRSS"},
                           {"UUID", "UUID-ModuleNewsRSS_1"},
                           {"Active", true},
                           {"NumberOfHeaderItems", integer(0)},
                           {"MetroColorButton", "2980B9"},
                           {"MainPageIdentifier", "PageGenericListWithHeader"},
                           {"NewsURL", "http://127.0.0.1:9/news/feed"}, // nothing listens there
                           {"HeaderOpacity", 0.5},
                           {"NewsSettings", QVariantMap{{"Items", QVariantList{QVariantMap{{"Hidden", false}}}}}}};
    const auto module = createModule(news);
    ASSERT_TRUE(module);
    // The news kind reads its own keys and writes them in their saved form:
    // the header type decides the first page, and the defaults are written.
    // The key it does not know is carried through.
    QVariantMap expected = news;
    // Header type 0 overrides the saved "PageGenericListWithHeader" main page with
    // "PageGenericList". NewsURL, HeaderOpacity and NewsSettings stay as given.
    expected.insert("MainPageIdentifier", "PageGenericList");
    expected.insert("ListHeaderType", integer(0));
    expected.insert("CellClass", "TableCellNews_1");
    expected.insert("PageDetails", "PageNewsDetail");
    expected.insert("PagePostDetails", "PagePostDetails");
    expected.insert("HeaderTitleColor", "000000");
    expected.insert("HeaderBackgroundColor", "AAAAAA");
    expected.insert("ContentTextColor", "000000");
    expected.insert("ContentBackgroundColor", "FFFFFF");
    // No project is open: the list page was not made, and its settings are written back as read.
    EXPECT_EQ(module->settings(), expected);
}

TEST(OneModule, PageDescriptionsFollowThePageTable)
{
    // taken holds the page UUIDs already in use, uuid is the expected result, and tablet adds
    // "Device" = 1 to the expected description.
    struct Row {
        QString identifier;
        QStringList taken;
        QString type;
        QString uuid;
        bool tablet;
    };
    // The PageNews rows show that a generic page gets the lowest free number. With {_1} taken the
    // result is _2, and with {_1, _3} taken it is still _2, not _4. The lowercase "splashscreen"
    // does not match the fixed "SplashScreen" row, so matching is case-sensitive and it becomes a
    // generic page.
    const Row rows[] = {
        {"SplashScreen", {}, "SplashScreen", "UUID-SplashScreen", false},
        {"PageTabBar", {"UUID-TabBar"}, "TabBarView", "UUID-TabBar", false},
        {"PageTabBar_iPad", {}, "TabBarView", "UUID-TabBar_iPad", true},
        {"PageSideBar", {}, "SideBarView", "UUID-SideBar", false},
        {"PageSideBarAnimated", {}, "SideBarAnimatedView", "UUID-SideBarAnimated", false},
        {"PageMenuFrosted", {}, "MenuFrostedView", "UUID-MenuFrosted", false},
        {"PageSideBar_iPad", {}, "SideBarView", "UUID-SideBar_iPad", true},
        {"PageMenuList", {}, "MenuListView", "UUID-MenuList", false},
        {"PageMenuList_iPad", {}, "MenuListView", "UUID-MenuList_iPad", true},
        {"PageMenuButtons", {}, "ButtonsMenuView", "UUID-MenuButtons", false},
        {"PageMenuButtons_iPad", {}, "ButtonsMenuView", "UUID-MenuButtons_iPad", true},
        {"PageMenuMetro", {}, "MenuMetroView", "UUID-MenuMetro", false},
        {"PageMenuMetro_iPad", {}, "MenuMetroView", "UUID-MenuMetro_iPad", true},
        // No tablet row for the animated side bar: a generic page.
        {"PageSideBarAnimated_iPad", {}, "SimpleView", "UUID-PageSideBarAnimated_iPad_1", false},
        {"PageNews", {}, "SimpleView", "UUID-PageNews_1", false},
        {"PageNews", {"UUID-PageNews_1"}, "SimpleView", "UUID-PageNews_2", false},
        {"PageNews", {"UUID-PageNews_1", "UUID-PageNews_3"}, "SimpleView", "UUID-PageNews_2", false},
        {"splashscreen", {}, "SimpleView", "UUID-splashscreen_1", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.identifier.toStdString() + " " + row.uuid.toStdString());
        const auto page = OneModule::pageDescription(row.identifier, row.taken);
        ASSERT_TRUE(page);
        QVariantMap expected{{"Identifier", row.identifier}, {"Type", row.type}, {"UUID", row.uuid},
                             {"Name", "Name"}, {"Orientation", integer(0)}};
        if (row.tablet)
            expected.insert("Device", integer(1));
        EXPECT_EQ(*page, expected);

        // A preview screen's table is the same but for the animated side bar, numbered there.
        const auto screenPage = OneModule::pageDescription(row.identifier, row.taken, OneModule::FixedPages::Screen);
        ASSERT_TRUE(screenPage);
        if (row.identifier == "PageSideBarAnimated") {
            EXPECT_EQ(screenPage->value("Type"), QVariant("SimpleView"));
            EXPECT_EQ(screenPage->value("UUID"), QVariant("UUID-PageSideBarAnimated_1"));
            EXPECT_FALSE(screenPage->contains("Device"));
        } else {
            EXPECT_EQ(*screenPage, expected);
        }
    }
    // Both a null and an empty identifier return no description.
    EXPECT_FALSE(OneModule::pageDescription(QString(), {}));
    EXPECT_FALSE(OneModule::pageDescription("", {}));
}

TEST(OneModule, PagesAreMadeInTheOpenProject)
{
    const MakerHostsNowhere hosts;
    OneProject project;
    CanvasProject::setProject(&project);
    OneModule first;
    OneModule second;
    // Generic pages are numbered per identifier across modules; fixed pages repeat.
    EXPECT_EQ(first.createView("PageNews"), "UUID-PageNews_1");
    EXPECT_EQ(second.createView("PageNews"), "UUID-PageNews_2");
    // A fixed page returns an empty string, yet a view is still added each time. The screen list
    // below shows UUID-TabBar twice.
    EXPECT_EQ(first.createView("PageTabBar"), QString());
    EXPECT_EQ(second.createView("PageTabBar"), QString());
    EXPECT_EQ(first.createView("PageSideBarAnimated_iPad"), "UUID-PageSideBarAnimated_iPad_1");
    // An empty identifier returns empty and adds no screen: the list below has five entries, not
    // six.
    EXPECT_EQ(first.createView(""), QString());

    QStringList screens;
    for (const BasicView* screen : project.basicViews())
        screens.append(screen->identifier() + " " + screen->type() + " " + screen->UUID());
    EXPECT_EQ(screens, (QStringList{"PageNews SimpleView UUID-PageNews_1", "PageNews SimpleView UUID-PageNews_2",
                                    "PageTabBar TabBarView UUID-TabBar", "PageTabBar TabBarView UUID-TabBar",
                                    "PageSideBarAnimated_iPad SimpleView UUID-PageSideBarAnimated_iPad_1"}));
    // The lookup goes through the whole project, so the first module finds the page that the
    // second module made. The result is that screen's canvas root item.
    iOSView* root = first.viewForPageUUID("UUID-PageNews_2");
    ASSERT_TRUE(root);
    EXPECT_EQ(root, project.basicViews().at(1)->canvas()->rootItem());
    EXPECT_FALSE(first.viewForPageUUID("UUID-None"));

    // A kind makes its main page when it is created.
    const auto twitter = createModule({{"identifier", "ModuleTwitter"}, {"UUID", "UUID-ModuleTwitter_1"}});
    // The kind's main page is made at creation, so it is its first page and already exists as a
    // screen in the project.
    EXPECT_EQ(twitter->pageAtIndex(0), "UUID-PageTwitter_1");
    EXPECT_EQ(project.basicViewForUUID("UUID-PageTwitter_1")->identifier(), "PageTwitter");
    // This clears the open project so that later tests run without one.
    CanvasProject::setProject(nullptr);
}

TEST(OneModule, CacheFolderIsOneFolderOfTheImagesFolder)
{
    OneModule module;
    module.setUUID("UUID-ModuleNewsRSS_7");
    // cachePath also creates the folder, which the isDir check below confirms.
    const QString folder = module.cachePath();
    EXPECT_EQ(folder, QDir(OrvAppDelegate::imagesPath()).filePath("UUID-ModuleNewsRSS_7"));
    EXPECT_TRUE(QFileInfo(folder).isDir());

    // A UUID from a project file never names a folder elsewhere.
    const QString parent = QFileInfo(OrvAppDelegate::imagesPath()).path();
    // A parent reference, a separator, an empty UUID and an absolute path each give an empty cache
    // path, because the folder must be one direct child of the images folder.
    for (const QString& uuid : {QString("../Escaped"), QString(".."), QString("a/b"), QString(), QString("/tmp/x")}) {
        module.setUUID(uuid);
        EXPECT_EQ(module.cachePath(), QString()) << uuid.toStdString();
    }
    // This checks that rejected UUIDs created nothing outside or inside the images folder.
    EXPECT_FALSE(QFileInfo::exists(QDir(parent).filePath("Escaped")));
    EXPECT_FALSE(QFileInfo::exists(QDir(OrvAppDelegate::imagesPath()).filePath("a")));
}

TEST(OneModule, BaseAnswersAreNeutral)
{
    OneModule module;
    // The base class reports one page for phone and tablet, no page UUID or default page, and is
    // always OK, with fixed message texts.
    EXPECT_EQ(module.numberOfPages(), 1);
    EXPECT_EQ(module.numberOfTabletPages(), 1);
    EXPECT_TRUE(module.pageAtIndex(0).isNull());
    EXPECT_TRUE(module.defaultPage().isNull());
    EXPECT_TRUE(module.isModuleOK());
    EXPECT_EQ(module.moduleErrorMessage(), "This is an error message");
    EXPECT_EQ(module.moduleWarningMessage(), "This is an warning message");
    // No project is open: the generic page still gets its first number.
    EXPECT_EQ(module.createView("PageNews"), "UUID-PageNews_1");
    EXPECT_EQ(module.createView("PageTabBar"), QString());
    EXPECT_EQ(module.createView(""), QString());
}

TEST(ModuleListManager, CatalogueListsTheTwentyOneKinds)
{
    // The catalogue's order is fixed, so row indices below name kinds: row 9 is ModuleNewsRSS, row
    // 11 is ModuleShareRate, and rows 13 and 14 are the two store kinds.
    const QList<ModuleModel> rows = ModuleListManager::sharedManager().availableModules();
    const QStringList expected{"Module500px",        "ModuleBrowser",       "ModuleContactFull", "ModuleDailymotion",
                               "ModuleFlickr",       "ModuleInfos",         "ModuleITunes",      "ModuleMapLocation",
                               "ModulePodcasts",     "ModuleNewsRSS",       "ModuleFavorites",   "ModuleShareRate",
                               "ModuleSoundCloud",   "ModuleStore",         "ModuleStoreAccount", "ModuleStoreLocation",
                               "ModuleTwitter",      "ModuleVimeo",         "ModuleWeather",     "ModuleWordpress",
                               "ModuleYouTube"};
    ASSERT_EQ(rows.size(), expected.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].toStdString());
        EXPECT_EQ(rows[i].identifier(), expected[i]);
        // Every catalogue row has the same colour, 2980B9.
        EXPECT_EQ(ColorExtensions::hexStringFromColor(rows[i].backgroundColor()), "2980B9");
        EXPECT_FALSE(rows[i].descModule().startsWith("MODULE_")) << "every description is in the string table";
        // Every row names a kind the registry can create.
        EXPECT_TRUE(moduleClasses().contains(rows[i].identifier()));
    }
    EXPECT_EQ(rows[9].title(), "RSS");
    EXPECT_EQ(rows[9].descModule(), Localized("MODULE_RSS_DESC"));
    EXPECT_EQ(rows[11].title(), "Share & Rate");
    EXPECT_EQ(rows[13].pageTemplate(), "ScreenGenericCategories.xml");
    EXPECT_EQ(rows[14].pageTemplate(), "ScreenGenericCategories.xml");

    // What the add-module sheet builds from row 10.
    const auto module = createModule({{"identifier", rows[9].identifier()},
                                      {"Title", rows[9].title()},
                                      {"MetroColorButton", ColorExtensions::hexStringFromColor(rows[9].backgroundColor())},
                                      {"Active", 1},
                                      {"UUID", "UUID-ModuleNewsRSS_1"}});
    ASSERT_TRUE(module);
    const QVariantMap settings = module->settings();
    EXPECT_EQ(settings.value("identifier"), QVariant("ModuleNewsRSS"));
    EXPECT_EQ(settings.value("Title"), QVariant("RSS"));
    EXPECT_EQ(settings.value("MetroColorButton"), QVariant("2980B9"));
    EXPECT_EQ(settings.value("Active"), QVariant(true));
}

}
