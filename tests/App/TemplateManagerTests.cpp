/*
 * Exercises the template managers end to end. Each test builds a manager, either directly or
 * through a TemplateController chosen by template identifier. It feeds the manager a settings map
 * read from a plist fixture with setSettings, then checks the module and global module lists, the
 * saved form, lookups, notifications and completeness messages. The TemplateManagerTest fixture
 * installs a OneProject as the canvas project before each test body and clears it afterwards,
 * because menu and splash modules keep their settings in that project's pages. The free TEST cases
 * only hold a MakerHostsNowhere for their duration. The helpers flatten module lists to
 * "identifier UUID" strings and compare settings by containment, so defaults written by controls
 * do not break the comparisons.
 */
#include "App/DuDoreriZazManager.h"
#include "App/GlobalModuleWordpress.h"
#include "App/MainApp.h"
#include "App/OneCustomTheme.h"
#include "App/OneProject.h"
#include "App/TemplatesManager.h"
#include "App/VoZevoZudodManager.h"
#include "App/WordpressAppManager.h"
#include "Canvas/CanvasProject.h"
#include "Inspectors/DuDoreriZazController.h"
#include "Inspectors/RedoVodaraviController.h"
#include "Inspectors/TemplateController.h"
#include "Inspectors/WordpressAppController.h"
#include "Modules/ModuleMenu.h"
#include "Modules/ModuleWordpressCategory.h"
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PropertyList.h"
#include "support/MakerHostsNowhere.h"

#include <QObject>
#include <QSet>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The fixtures' feeds are on a loopback port nothing listens on (9): the
// modules fetch them as they load, and fail at once.
QVariantMap fixture(const QString& name)
{
    // ORVALIS_TEST_DATA must expand to a string literal, since it is joined to the following
    // literal at compile time before the QString is built.
    const auto root = PropertyList::read(QStringLiteral(ORVALIS_TEST_DATA "/App/Fixtures/") + name);
    // A missing or unreadable fixture fails the current test without aborting it; the streamed
    // name tells which file it was.
    EXPECT_TRUE(root) << name.toStdString();
    // On failure an empty map comes back, so the callers' own expectations report the emptiness
    // instead of crashing on a dereference.
    return root ? root->toMap() : QVariantMap();
}

// "kind UUID" of every module, in list order.
QStringList moduleList(const TemplateManager& manager)
{
    QStringList list;
    // modules() hands out a shared list pointer, hence the dereference; the order is kept because
    // tests compare whole lists with EXPECT_EQ.
    for (const OneModulePtr& module : *manager.modules())
        list.append(module->identifier() + " " + module->UUID());
    return list;
}

// An unknown UUID records a failure and yields an empty map, so the later value() checks fail with
// readable diffs rather than null dereferences.
QVariantMap settingsOf(const TemplateManager& manager, const QString& uuid)
{
    const OneModulePtr module = manager.moduleWithUUID(uuid);
    EXPECT_TRUE(module) << uuid.toStdString();
    return module ? module->settings() : QVariantMap();
}

// Every value of part is in whole, nested dictionaries compared the same way:
// a menu control writes all its keys, defaults included.
bool holds(const QVariantMap& whole, const QVariantMap& part)
{
    // This is containment, not equality: keys found only in whole are ignored. Example: whole
    // {A:1, M:{x:1,y:2}} holds part {M:{x:1}}, but not {M:{x:2}}, and not {B:0}, because the
    // missing B reads as an invalid QVariant.
    for (auto it = part.begin(); it != part.end(); ++it) {
        const QVariant value = whole.value(it.key());
        // Recursion happens only when both sides are maps; a map in part against a non-map in
        // whole falls to the plain comparison below and fails.
        if (it.value().typeId() == QMetaType::QVariantMap && value.typeId() == QMetaType::QVariantMap) {
            if (!holds(value.toMap(), it.value().toMap()))
                return false;
        } else if (value != it.value()) {
            return false;
        }
    }
    return true;
}

// The menu and splash modules keep their settings in the open project's pages.
class TemplateManagerTest : public ::testing::Test {
protected:
    // Declaration order matters: hosts is built before project and destroyed after it, so it
    // covers the project's whole life.
    MakerHostsNowhere hosts;
    OneProject project;
    // Every manager made in a test body reads and writes this project's pages, so it is installed
    // before the body runs; TearDown resets the global pointer so no later test sees a destroyed
    // project.
    void SetUp() override { CanvasProject::setProject(&project); }
    void TearDown() override { CanvasProject::setProject(nullptr); }
};

// Takes the settings by value, so the caller's fixture map is untouched; only "modules" is
// replaced, while version, settings and globalModules are kept.
QVariantMap withUUIDs(QVariantMap settings, const QVariantList& modules)
{
    settings.insert("modules", modules);
    return settings;
}

// Table-driven: each row gives a manager factory, an optional settings file, and the module and
// global module lists expected after setSettings.
TEST_F(TemplateManagerTest, SettingsFilesLoadIntoTheirModuleLists)
{
    using Make = std::function<std::unique_ptr<TemplateManager>()>;
    // Factories rather than instances, so each row works on a brand new manager and no state
    // carries between rows.
    const Make dudoreriZaz = [] { return std::make_unique<DuDoreriZazManager>(); };
    const Make wordpress = [] { return std::make_unique<WordpressAppManager>(); };
    const Make voZevoZudod = [] { return std::make_unique<VoZevoZudodManager>(); };

    // Each variant starts from its own fresh read of the fixture, so an edit to one map never
    // leaks into another row.
    QVariantMap withoutModules = fixture("Settings-current.plist");
    withoutModules.remove("modules");
    QVariantMap emptyGlobals = fixture("Settings-current.plist");
    emptyGlobals.insert("globalModules", QVariantList());
    QVariantMap withoutGlobals = fixture("Settings-current.plist");
    withoutGlobals.remove("globalModules");
    // Labelled 1.7 but generated by 1.8.1b4; its row expects the 1.8 migration, so the generatedby
    // value decides over the older version number.
    QVariantMap generatedBy = fixture("Settings-1.8.plist");
    generatedBy.insert("version", "1.7");
    generatedBy.insert("generatedby", "1.8.1b4");
    QVariantMap laterVersion = fixture("Settings-1.8.plist");
    laterVersion.insert("version", "1.9");

    const QStringList current{"ModuleSplashscreen UUID-SplashScreen", "ModuleMenu UUID-Menu",
                              "ModuleNewsRSS UUID-ModuleNewsRSS_1",
                              "ModuleWordpressCategory UUID-ModuleWordpressCategory_1",
                              "ModuleTwitter UUID-ModuleTwitter_1"};
    const QStringList defaults{"ModuleSplashscreen UUID-SplashScreen", "ModuleMenu UUID-Menu",
                               "ModuleNewsRSS UUID-PageNews", "ModuleTwitter UUID-PageTwitter"};
    const QStringList migrated10{"ModuleSplashscreen UUID-SplashScreen", "ModuleMenu UUID-Menu",
                                 "ModuleBrowser UUID-ModuleBrowser",     "ModuleFavorites UUID-ModuleFavorites",
                                 "ModuleTwitter UUID-ModuleTwitter",     "ModuleNewsRSS UUID-ModuleNews",
                                 "ModuleFlickr UUID-ModulePhotos",       "ModuleFlickr UUID-ModulePhotoSets",
                                 "ModuleVimeo UUID-ModuleVideo",         "ModulePodcasts UUID-ModulePodcasts"};
    const QStringList migrated18{"ModuleSplashscreen UUID-SplashScreen", "ModuleMenu UUID-Menu",
                                 "ModuleNewsRSS UUID-News-RSS",          "ModuleWordpress UUID-News-WP",
                                 "ModuleFlickr UUID-Photos-Flickr",      "Module500px UUID-Photos-500px",
                                 "ModuleFlickr UUID-Sets",               "ModuleDailymotion UUID-Videos-DM",
                                 "ModuleYouTube UUID-Videos-YT",         "ModuleTwitter UUID-Twitter"};
    // oneSite is the file's own global site; placeholderSite is one with an empty UUID, which the
    // rows expect when globalModules is absent rather than empty.
    const QStringList oneSite{"GlobalModuleWordpress UUID-GlobalWordpress"};
    const QStringList placeholderSite{"GlobalModuleWordpress "};

    // file is optional so that one row can pass no file at all (std::nullopt) to setSettings.
    struct Row {
        const char* name;
        Make make;
        std::optional<QVariantMap> file;
        QStringList modules;
        QStringList globals;
    };
    // What the rows pin down: without a modules key DuDoreriZaz builds its defaults and
    // VoZevoZudod builds nothing. An empty globalModules list gives no globals, while an absent
    // one gives the placeholder site under WordpressAppManager. With no file, DuDoreriZaz still
    // gets defaults but no globals. Files of version 1.0 and 1.8 migrate to fixed lists and end
    // with no globals.
    const Row rows[] = {
        {"current form", wordpress, fixture("Settings-current.plist"), current, oneSite},
        {"no modules", dudoreriZaz, withoutModules, defaults, oneSite},
        {"empty globalModules", wordpress, emptyGlobals, current, {}},
        {"no globalModules", wordpress, withoutGlobals, current, placeholderSite},
        {"no modules, template without defaults", voZevoZudod, withoutModules, {}, oneSite},
        {"no file at all", dudoreriZaz, std::nullopt, defaults, {}},
        {"version 1.0", wordpress, fixture("Settings-1.0.plist"), migrated10, {}},
        {"version 1.8", wordpress, fixture("Settings-1.8.plist"), migrated18, {}},
        {"generatedby 1.8.1b4", wordpress, generatedBy, migrated18, {}},
        // Any other version is the current form: its list is taken as it is.
        {"version 1.9", wordpress, laterVersion, {"ModuleMenu UUID-OldFirst", "ModuleMenu UUID-Menu",
                                                 "ModuleTwitter UUID-Twitter"}, placeholderSite},
    };
    for (const Row& row : rows) {
        // Tags every failure inside this iteration with the row's name.
        SCOPED_TRACE(row.name);
        const auto manager = row.make();
        // setSettings takes the optional directly, so std::nullopt reaches the manager as "no
        // file".
        manager->setSettings(row.file);
        EXPECT_EQ(moduleList(*manager), row.modules);
        QStringList globals;
        // Same "identifier UUID" form as moduleList, so an empty UUID shows as a trailing space.
        for (const GlobalModulePtr& module : manager->globalModules())
            globals.append(module->identifier() + " " + module->UUID());
        EXPECT_EQ(globals, row.globals);
    }
}

TEST_F(TemplateManagerTest, SavingAfterLoadingGivesTheFileBack)
{
    const QVariantMap file = fixture("Settings-current.plist");
    WordpressAppManager manager;
    manager.setSettings(file);
    // modulesSettings writes the current list in order, so index i of saved lines up with index i
    // of the file's modules.
    const QVariantList saved = manager.modulesSettings();
    const QVariantList given = file.value("modules").toList();
    ASSERT_EQ(saved.size(), given.size());
    for (qsizetype i = 0; i < saved.size(); ++i) {
        // Modules whose pages hold their settings write those pages' keys in
        // full, defaults included: what the file gave is kept.
        // The news pages rewrite their colours and layout in their own form;
        // their save and reopen are the news module's own tests.
        const QVariantMap module = given.at(i).toMap();
        if (module.value("identifier") != "ModuleNewsRSS")
            EXPECT_TRUE(holds(saved.at(i).toMap(), module)) << module.value("identifier").toString().toStdString();
    }
    // Global modules and the top-level settings come back exactly, unlike page-backed modules,
    // which add their defaults.
    EXPECT_EQ(manager.globalModulesSettings(), file.value("globalModules").toList());
    EXPECT_EQ(manager.getSettings(), file.value("settings").toMap());

    // A migrated project, once saved, reads back as it was saved.
    for (const char* old : {"Settings-1.0.plist", "Settings-1.8.plist"}) {
        SCOPED_TRACE(old);
        // A fresh manager for each old file; the saved map imitates a written project, with
        // version 2.0 so reopening takes the current-form path instead of migrating again.
        DuDoreriZazManager migrated;
        migrated.setSettings(fixture(old));
        const QVariantMap saved{{"version", "2.0"},
                                {"settings", migrated.getSettings()},
                                {"modules", migrated.modulesSettings()},
                                {"globalModules", migrated.globalModulesSettings()}};
        DuDoreriZazManager reopened;
        reopened.setSettings(saved);
        const QVariantList again = reopened.modulesSettings();
        const QVariantList before = saved.value("modules").toList();
        ASSERT_EQ(again.size(), before.size());
        for (qsizetype i = 0; i < again.size(); ++i) {
            // The favourites and Twitter make a new detail page at every
            // load, the podcasts their episode page and Flickr its photo page,
            // so their UUIDs move on.
            QVariantMap now = again.at(i).toMap(), then = before.at(i).toMap();
            // remove() on an absent key does nothing, so the same three keys are stripped from
            // every module whatever its kind.
            for (const char* key : {"PageDetails", "PagePhotos", "PagePodcastsDetails"}) {
                now.remove(key);
                then.remove(key);
            }
            EXPECT_EQ(now, then) << then.value("identifier").toString().toStdString();
        }
        // A migrated project has no global modules, and one save and reopen keeps it that way.
        EXPECT_EQ(reopened.globalModulesSettings(), QVariantList());
        EXPECT_EQ(reopened.getSettings(), saved.value("settings").toMap());
    }
}

TEST_F(TemplateManagerTest, Version10FeaturesBecomeModulesOfPresentKinds)
{
    DuDoreriZazManager manager;
    manager.setSettings(fixture("Settings-1.0.plist"));

    // These values come from the 1.0 file's features, moved into the splash module by the
    // migration.
    const QVariantMap splash = settingsOf(manager, "UUID-SplashScreen");
    EXPECT_EQ(splash.value("AppName"), QVariant("Old app"));
    EXPECT_EQ(splash.value("RegularSplashscreen"), QVariant("Default.png"));
    EXPECT_EQ(splash.value("RetinaIcon"), QVariant("Icon@2x.png"));
    EXPECT_EQ(splash.value("Title"), QVariant("Splash screen"));
    // The migrated splash must not carry RetinaSplashscreen at all, not even as an empty value.
    EXPECT_FALSE(splash.contains("RetinaSplashscreen"));

    const QVariantMap menu = settingsOf(manager, "UUID-Menu");
    EXPECT_EQ(menu.value("PageMain"), QVariant("PageMenuList"));
    // The pages keep what their controls read ("BackgroundColor" is no tab-bar key).
    EXPECT_TRUE(holds(menu, {{"MenuListSettings", QVariantMap{{"ModeBackground", qint64(1)}}}}));
    EXPECT_TRUE(menu.contains("TabBarSettings"));
    // menuPage agrees with the menu module's PageMain checked above.
    EXPECT_EQ(manager.menuPage(), "PageMenuList");

    const QVariantMap browser = settingsOf(manager, "UUID-ModuleBrowser");
    EXPECT_EQ(browser.value("StartURL"), QVariant("https://start.example.invalid"));
    EXPECT_EQ(browser.value("Title"), QVariant("Web"));
    EXPECT_EQ(settingsOf(manager, "UUID-ModuleTwitter").value("Active"), QVariant(false));

    const QVariantMap news = settingsOf(manager, "UUID-ModuleNews");
    EXPECT_EQ(news.value("NewsURL"), QVariant("http://127.0.0.1:9/news/rss"));
    EXPECT_EQ(news.value("MainPageIdentifier"), QVariant("PageGenericList"));
    const QVariantMap photos = settingsOf(manager, "UUID-ModulePhotos");
    // The two old Flickr features become two ModuleFlickr modules, told apart by FlickrType,
    // account and, for the sets, their main page.
    EXPECT_EQ(photos.value("FlickrType"), QVariant(qint64(1)));
    EXPECT_EQ(photos.value("FlickrAccountName"), QVariant("flickr-old"));
    const QVariantMap sets = settingsOf(manager, "UUID-ModulePhotoSets");
    EXPECT_EQ(sets.value("FlickrType"), QVariant(qint64(0)));
    EXPECT_EQ(sets.value("FlickrAccountName"), QVariant("flickr-sets"));
    EXPECT_EQ(sets.value("MainPageIdentifier"), QVariant("PagePhotosSets"));
    // Podcasts keep a module and a UUID of their own beside the favourites.
    EXPECT_EQ(settingsOf(manager, "UUID-ModulePodcasts").value("PodcastURL"),
              QVariant("http://127.0.0.1:9/pod/feed"));
    // The favourites module gets this cell class after migration.
    EXPECT_EQ(settingsOf(manager, "UUID-ModuleFavorites").value("CellClass"), QVariant("TableCellNews_2"));
}

TEST_F(TemplateManagerTest, MigratedModulesNeverShareAUUID)
{
    QVariantMap file = fixture("Settings-1.0.plist");
    QVariantMap settings = file.value("settings").toMap();
    QVariantList features = settings.value("Features").toList();
    // Two more PageTwitter features on top of the fixture's own force numbering: the first keeps
    // UUID-ModuleTwitter, and the next get _2 and _3, as checked at the end.
    features.append(QVariantMap{{"name", "PageTwitter"}, {"Title", "Second"}});
    features.append(QVariantMap{{"name", "PageTwitter"}, {"Title", "Third"}});
    // A feature whose section is missing adds nothing.
    settings.remove("VideosSettings");
    settings.insert("Features", features);
    file.insert("settings", settings);

    DuDoreriZazManager manager;
    manager.setSettings(file);
    QSet<QString> uuids;
    for (const OneModulePtr& module : *manager.modules())
        EXPECT_FALSE(uuids.contains(module->UUID())) << module->UUID().toStdString();
    for (const OneModulePtr& module : *manager.modules())
        uuids.insert(module->UUID());
    // A set as large as the list means no two modules share a UUID.
    EXPECT_EQ(uuids.size(), manager.modules()->size());
    // With VideosSettings gone, the video feature produces no module at all.
    EXPECT_FALSE(manager.moduleWithUUID("UUID-ModuleVideo"));
    EXPECT_EQ(settingsOf(manager, "UUID-ModuleTwitter_2").value("Title"), QVariant("Second"));
    EXPECT_EQ(settingsOf(manager, "UUID-ModuleTwitter_3").value("Title"), QVariant("Third"));
}

TEST_F(TemplateManagerTest, DefaultsOfTheNewsTemplate)
{
    DuDoreriZazManager manager;
    // Only an empty globalModules list is given, so with no modules key the template's defaults
    // are built and no global site is made.
    manager.setSettings(QVariantMap{{"globalModules", QVariantList()}});
    const QVariantMap menu = settingsOf(manager, "UUID-Menu");
    // The expected default background images are checked by exact file name, together with their
    // two mode values.
    const QString menuImage = "46998536_32x411.png";
    EXPECT_TRUE(holds(menu.value("MenuListSettings").toMap(),
                      {{"ModeBackground", qint64(3)}, {"ImageMode", qint64(2)}, {"ImageName", menuImage}}));
    const QString buttonsImage = "50433328_320x411.png";
    EXPECT_TRUE(holds(menu.value("MenuButtonsSettings").toMap(),
                      {{"ModeBackground", qint64(3)}, {"ImageMode", qint64(2)}, {"ImageName", buttonsImage}}));
    // The default Twitter module ships with an account and its own main page.
    const QVariantMap twitter = settingsOf(manager, "UUID-PageTwitter");
    EXPECT_EQ(twitter.value("TwitterAccount"), QVariant("orvalis"));
    EXPECT_EQ(twitter.value("MainPageIdentifier"), QVariant("PageTwitter_2"));
    EXPECT_EQ(settingsOf(manager, "UUID-SplashScreen").value("IPhone5Splashscreen"), QVariant("Default-568h@2x.png"));

    WordpressAppManager wordpress;
    // Here modules is present but globalModules is absent, so WordpressAppManager makes its one
    // placeholder site, whose saved form holds prompt texts instead of real credentials.
    wordpress.setSettings(QVariantMap{{"modules", QVariantList()}});
    ASSERT_EQ(wordpress.globalModules().size(), 1);
    EXPECT_EQ(wordpress.globalModulesSettings().first(),
              QVariant(QVariantMap{{"identifier", "GlobalModuleWordpress"}, {"URL", "your Wordpress URL"},
                                   {"login", "your login"}, {"password", "your password"}}));
}

TEST_F(TemplateManagerTest, ApplyThemePostsOneRedrawAfterEveryModuleIsThemed)
{
    WordpressAppManager manager;
    manager.setSettings(fixture("Settings-current.plist"));
    // The assertion ties the default theme to the fixture's Theme, so themed modules can be
    // compared with either one.
    const QVariantMap theme = OneCustomTheme::defaultTheme().themeSettings();
    ASSERT_EQ(theme, fixture("Settings-current.plist").value("settings").toMap().value("Theme").toMap());
    // Each theme is blanked first; otherwise modules already holding the fixture's theme would
    // pass without applyTheme doing anything.
    for (const OneModulePtr& module : *manager.modules())
        module->setTheme({});

    QObject observer;
    int posts = 0;
    bool allThemed = false;
    // The handler inspects every module at the moment of posting, so it proves all theming is done
    // before the notification, not merely by the time applyTheme returns.
    NotificationCenter::defaultCenter().addObserver(&observer, "UpdateCanvas", [&](QObject* sender, const QVariantMap&) {
        ++posts;
        // allThemed starts from whether the manager itself sent the post and is then ANDed with
        // each module's state.
        allThemed = sender == &manager;
        // The menu passes the theme to its pages without keeping it; the
        // splash screen and the favourites take none.
        const QStringList keepNone{"ModuleMenu", "ModuleSplashscreen", "ModuleFavorites"};
        for (const OneModulePtr& module : *manager.modules())
            allThemed = allThemed && (module->theme() == theme || keepNone.contains(module->identifier()));
    });
    manager.applyTheme();
    // One UpdateCanvas post in all, not one for each module.
    EXPECT_EQ(posts, 1);
    EXPECT_TRUE(allThemed);
}

TEST_F(TemplateManagerTest, EditsAndLookupsWorkOnTheSharedList)
{
    WordpressAppManager manager;
    manager.setSettings(fixture("Settings-current.plist"));
    // The module list editor keeps the very same list.
    const SharedModuleList editorList = manager.modules();

    // An unknown UUID gives an empty string instead of failing.
    EXPECT_EQ(manager.moduleIdentiferWithUUID("UUID-ModuleTwitter_1"), "ModuleTwitter");
    EXPECT_EQ(manager.moduleIdentiferWithUUID("UUID-None"), QString());
    EXPECT_EQ(manager.modulesWithIdentifier("ModuleTwitter").size(), 1);
    EXPECT_TRUE(manager.modulesWithIdentifier("ModuleNews").isEmpty());
    EXPECT_EQ(manager.globalModulesWithIdentifier("GlobalModuleWordpress").size(), 1);
    // In the current fixture's order, index 1 is the menu.
    EXPECT_EQ(manager.moduleAtIndex(1), manager.moduleWithUUID("UUID-Menu"));
    // 5 equals the list size and -1 is negative; both give a null pointer rather than an
    // out-of-range access.
    EXPECT_FALSE(manager.moduleAtIndex(5));
    EXPECT_FALSE(manager.moduleAtIndex(-1));
    EXPECT_EQ(manager.menuPage(), "PageSideBar");
    EXPECT_EQ(manager.menuPage_iPad(), "PageTabBar");
    // The menu maps to its page identifier, the splash screen to its own UUID, and an unknown UUID
    // to an empty string.
    EXPECT_EQ(manager.pageIdentifierWithUUID("UUID-Menu", 0), "PageSideBar");
    EXPECT_EQ(manager.pageIdentifierWithUUID("UUID-SplashScreen", 0), "UUID-SplashScreen");
    EXPECT_EQ(manager.pageIdentifierWithUUID("UUID-None", 0), QString());
    // numberOfPages still answers 1 for a UUID that matches no module.
    EXPECT_EQ(manager.numberOfPages("UUID-None"), 1);
    EXPECT_TRUE(manager.modulesMissingAssets().isEmpty());

    manager.addModule({{"identifier", "ModuleNews"}, {"UUID", "UUID-Gone"}});
    EXPECT_EQ(editorList->size(), 5) << "an unknown kind adds nothing";
    // Index 2 inserts before the current third entry; index 99 lies past the end and appends,
    // leaving seven modules.
    manager.addModule({{"identifier", "ModuleWeather"}, {"UUID", "UUID-ModuleWeather_1"}}, 2);
    manager.addModule({{"identifier", "ModuleInfos"}, {"UUID", "UUID-ModuleInfos_1"}}, 99);
    EXPECT_EQ(editorList->at(2)->UUID(), "UUID-ModuleWeather_1");
    EXPECT_EQ(editorList->last()->UUID(), "UUID-ModuleInfos_1");

    // The editor reorders in place; saving follows its order.
    editorList->move(2, 6);
    // Moving weather from 2 to 6, the last of seven, makes it last in modulesSettings, so saving
    // reads the shared list itself.
    EXPECT_EQ(manager.modulesSettings().last().toMap().value("UUID"), QVariant("UUID-ModuleWeather_1"));

    // Deleting one module takes the list from seven entries to six.
    manager.deleteModuleWithUUID("UUID-ModuleTwitter_1");
    EXPECT_FALSE(manager.moduleWithUUID("UUID-ModuleTwitter_1"));
    EXPECT_EQ(editorList->size(), 6);

    // Entries sharing a UUID, side by side and apart, all go; each is told.
    manager.addModule({{"identifier", "ModuleInfos"}, {"UUID", "UUID-Twice"}}, 0);
    manager.addModule({{"identifier", "ModuleInfos"}, {"UUID", "UUID-Twice"}}, 1);
    manager.addModule({{"identifier", "ModuleWeather"}, {"UUID", "UUID-Twice"}});
    // Gathered before deleting; this also picks up the ModuleInfos_1 and ModuleWeather_1
    // survivors, so isDeleted is checked both ways.
    const QList<OneModulePtr> twins = manager.modulesWithIdentifier("ModuleInfos") + manager.modulesWithIdentifier("ModuleWeather");
    ASSERT_EQ(editorList->size(), 9);
    manager.deleteModuleWithUUID("UUID-Twice");
    EXPECT_FALSE(manager.moduleWithUUID("UUID-Twice"));
    EXPECT_EQ(editorList->size(), 6);
    // Only the three removed entries report isDeleted; the survivors of the same kinds do not.
    for (const OneModulePtr& module : twins)
        EXPECT_EQ(module->isDeleted(), module->UUID() == "UUID-Twice") << module->UUID().toStdString();
}

TEST_F(TemplateManagerTest, CompletenessChecksReadTheSplashScreen)
{
    const QVariantMap file = fixture("Settings-current.plist");
    // The fixture's first module is the splash screen; each row strips keys from a copy of it.
    QVariantMap splash = file.value("modules").toList().first().toMap();
    struct Row {
        const char* name;
        QStringList removed;
        bool icon;
        bool splashscreens;
    };
    const Row rows[] = {
        {"everything set", {}, true, true},
        {"no icon", {"Icon512"}, false, true},
        {"one launch image missing", {"IPhone6PlusSplashscreen"}, true, false},
        {"nothing set", {"Icon512", "IPhone4Splashscreen", "IPhone6PlusSplashscreen"}, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QVariantMap module = splash;
        for (const QString& key : row.removed)
            module.remove(key);
        VoZevoZudodManager manager;
        // The manager gets only this one module, so the checks can read nothing but it.
        manager.setSettings(withUUIDs(file, {module}));
        EXPECT_EQ(manager.iconAvailable(), row.icon);
        EXPECT_EQ(manager.iconMessage(), row.icon ? "Icon is OK." : "Missing app icon.");
        EXPECT_EQ(manager.splashscreensAvailable(), row.splashscreens);
        EXPECT_EQ(manager.splashscreensMessage(),
                  row.splashscreens ? "Splashscreens is OK." : "Missing app splashscreens.");
        // AppName is never removed, so the app name check passes in every row.
        EXPECT_TRUE(manager.appNameAvailable());
        EXPECT_EQ(manager.appNameMessage(), "App name is OK");
    }
    VoZevoZudodManager empty;
    // With no modules at all there is no splash screen, so both checks report missing.
    empty.setSettings(withUUIDs(file, {}));
    EXPECT_FALSE(empty.iconAvailable());
    EXPECT_FALSE(empty.splashscreensAvailable());
}

TEST(GlobalModuleWordpress, PushesTheSiteToEveryCategoryModuleWithoutLoggingThePassword)
{
    const MakerHostsNowhere hosts;
    const QVariantMap file = fixture("Settings-current.plist");
    QVariantList modules = file.value("modules").toList();
    // Index 3 of the fixture's modules is the ModuleWordpressCategory; two copies with new UUIDs
    // make three category modules in all.
    QVariantMap category = modules.at(3).toMap();
    for (const char* uuid : {"UUID-Category-2", "UUID-Category-3"}) {
        category.insert("UUID", uuid);
        modules.append(category);
    }

    // Captures log lines from here on, covering loading, the password change and the refresh.
    LogCapture log;
    WordpressAppManager manager;
    manager.setSettings(withUUIDs(file, modules));
    // refreshModules runs while the shared app points at this manager; the pointer is cleared
    // before the manager goes out of scope.
    MainApp::sharedApp().setTemplateManager(&manager);
    auto site = std::dynamic_pointer_cast<GlobalModuleWordpress>(manager.globalModules().first());
    ASSERT_TRUE(site);
    EXPECT_EQ(site->password(), "s3cret-Fixture");
    site->setPassword("n3w-Secret");
    // After the refresh every category module, including both copies, holds the site's URL, login
    // and the new password.
    site->refreshModules();
    const OneModuleList categories = manager.modulesWithIdentifier("ModuleWordpressCategory");
    ASSERT_EQ(categories.size(), 3);
    for (const OneModulePtr& module : categories) {
        const auto* wordpress = dynamic_cast<ModuleWordpressCategory*>(module.get());
        ASSERT_TRUE(wordpress);
        EXPECT_EQ(wordpress->wordpressURL(), "https://blog.example.invalid");
        EXPECT_EQ(wordpress->wordpressLogin(), "editor");
        EXPECT_EQ(wordpress->wordpressPassword(), "n3w-Secret");
    }
    // The published app needs it, so the password stays in the file.
    EXPECT_EQ(manager.globalModulesSettings().first().toMap().value("password"), QVariant("n3w-Secret"));
    // Neither the old nor the new password may appear in any captured log line.
    for (const QString& line : log.lines()) {
        EXPECT_FALSE(line.contains("s3cret-Fixture") || line.contains("n3w-Secret")) << line.toStdString();
    }
    MainApp::sharedApp().setTemplateManager(nullptr);

    // Read back, "Active" is read but never written.
    GlobalModuleWordpress plain;
    // A default-built site saves nothing but its identifier.
    EXPECT_EQ(plain.settings(), (QVariantMap{{"identifier", "GlobalModuleWordpress"}}));
    plain.initWithSettings({{"identifier", "GlobalModuleWordpress"}, {"Active", true}, {"UUID", "U"}});
    EXPECT_TRUE(plain.active());
    // Active reaches active() yet is absent from settings(), while UUID comes back unchanged.
    EXPECT_EQ(plain.settings(), (QVariantMap{{"identifier", "GlobalModuleWordpress"}, {"UUID", "U"}}));
}

TEST(TemplateController, TemplateIdentifiersPickTheirControllerAndManager)
{
    const MakerHostsNowhere hosts;
    struct Row {
        const char* identifier;
        const char* name;
        bool defaultsNews;
    };
    // Each identifier maps to a controller name, and identifier matching is case-sensitive: the
    // lowercased DoZuriRadariz one and the empty one fall back to DuDoreriZaz. defaultsNews marks
    // the templates whose manager builds default modules when no modules are given.
    const Row rows[] = {
        {"com.orvalis.dudorerizaz", "DuDoreriZaz", true}, {"com.orvalis.davevu", "DaVevu", true},
        {"com.orvalis.vozevozudod", "VoZevoZudod", false}, {"com.orvalis.rivedorivira", "RiVedoRivira", false},
        {"com.orvalis.DoZuriRadariz", "DoZuriRadariz", false}, {"com.orvalis.redovodaravi", "RedoVodaravi", false},
        {"com.orvalis.foodtruck", "RoZuduDizod", false},   {"com.orvalis.wordpress", "Wordpress", false},
        {"com.orvalis.prestashop", "Prestashop", false},   {"com.orvalis.dozuriradariz", "DuDoreriZaz", true},
        {"", "DuDoreriZaz", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.identifier);
        QString name;
        // The controller name is returned through the out parameter.
        const auto controller = TemplateController::createWithTemplateIdentifier(row.identifier, &name);
        ASSERT_TRUE(controller && controller->templateManager());
        EXPECT_EQ(name, row.name);
        // Only an empty globalModules list, so any modules present come from the template's
        // defaults alone.
        controller->templateManager()->setSettings(QVariantMap{{"globalModules", QVariantList()}});
        EXPECT_EQ(!controller->templateManager()->modules()->isEmpty(), row.defaultsNews);
    }
    const auto food = TemplateController::createWithTemplateIdentifier("com.orvalis.foodtruck");
    // The foodtruck identifier gives a RedoVodaravi controller (named RoZuduDizod), and that
    // instance is the shared one.
    EXPECT_EQ(RedoVodaraviController::sharedController(), food.get());
    {
        // The shared WordpressAppController follows the instance's lifetime: it is set while the
        // instance lives and null once it is destroyed.
        WordpressAppController newer;
        EXPECT_EQ(WordpressAppController::sharedController(), &newer);
    }
    EXPECT_FALSE(WordpressAppController::sharedController());
}

TEST(TemplateController, EveryShippedTemplateLoadsAllItsModules)
{
    const MakerHostsNowhere hosts;
    const TemplatesManager& templates = TemplatesManager::sharedManager();
    // Guards against an empty template list letting the loop pass without checking anything.
    ASSERT_GT(templates.numberOfTemplates(), 0);
    for (qsizetype i = 0; i < templates.numberOfTemplates(); ++i) {
        const QString folder = TemplatesManager::pathForTemplate(templates.templateAtIndex(i));
        SCOPED_TRACE(folder.toStdString());
        // Each shipped template folder holds a Settings property list.
        const auto file = PropertyList::read(folder + "/Settings");
        ASSERT_TRUE(file);
        const QVariantMap settings = file->toMap();
        const auto controller =
            TemplateController::createWithTemplateIdentifier(settings.value("identifier").toString());
        TemplateManager* manager = controller->templateManager();
        manager->setSettings(settings);
        // No module of a template names a kind that does not exist.
        EXPECT_EQ(manager->modules()->size(), settings.value("modules").toList().size());
        EXPECT_EQ(manager->globalModules().size(), settings.value("globalModules").toList().size());
        // Every shipped template must carry a splash screen under this fixed UUID.
        EXPECT_EQ(manager->moduleIdentiferWithUUID("UUID-SplashScreen"), "ModuleSplashscreen");
    }
}

}
