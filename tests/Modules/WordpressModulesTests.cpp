/*
 * Tests the WordPress modules (the blog list/post module, the category module and the search
 * module) from the settings they are given to the pages, rows and alerts they show and the
 * settings they write back. SetUp writes two cached posts into the image folders of two fixed
 * UUIDs, so a module using one of them lists posts without any fetch. SetUp also observes the
 * WPCategoriesReceived notification and records every sender, which lets tests count
 * announcements. Tests call the modules' data-manager callbacks directly or wait on the event
 * loop. To reopen saved settings they make a second project current and then restore the fixture's
 * project.
 */
#include "ModuleFixture.h"

#include "App/GlobalModuleWordpress.h"
#include "App/MainApp.h"
#include "App/ModuleClasses.h"
#include "App/OrvAppDelegate.h"
#include "App/WordpressAppManager.h"
#include "Canvas/OverlayAlertView.h"
#include "Canvas/iOSSimpleView.h"
#include "Feeds/DataManagerKeys.h"
#include "Feeds/FeedCache.h"
#include "Lists/iOSListGeneric.h"
#include "Lists/iOSTableCell.h"
#include "Modules/ModuleWordpress.h"
#include "Modules/ModuleWordpressCategory.h"
#include "Modules/ModuleWordpressSearch.h"
#include "Modules/MyGenericList.h"
#include "Modules/MyGenericListWithHeader.h"
#include "Modules/MyGenericNewsDetail.h"
#include "Modules/MyGenericPostDetail.h"
#include "Modules/MyGenericWordpressSearch.h"
#include "Platform/NotificationCenter.h"
#include "support/IntegerValue.h"
#include "support/TestEventLoop.h"

#include <QDir>

namespace {

class WordpressModules : public ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        // Each folder is removed and made again, so every test starts from exactly these two
        // posts.
        for (const QString uuid : {"UUID-ModuleWordpress_1", "UUID-ModuleWordpressCategory_1"}) {
            QDir folder(QDir(OrvAppDelegate::imagesPath()).filePath(uuid));
            folder.removeRecursively();
            QDir().mkpath(folder.path());
            // The posts a fetch left in the cache.
            FeedCache::writeRoot(folder.filePath("Wordpress.plist"),
                                 {{"items", QVariantList{QVariantMap{{DataManagerItemTitle, "First post"},
                                                                     {DataManagerItemLink, "http://blog.test/1"}},
                                                         QVariantMap{{DataManagerItemTitle, "Second post"},
                                                                     {DataManagerItemLink, "http://blog.test/2"}}}}});
        }
        // Every posting is recorded by sender, and its info map must be empty: the notification
        // only announces that categories changed.
        NotificationCenter::defaultCenter().addObserver(&observer, "WPCategoriesReceived",
                                                        [this](QObject* sender, const QVariantMap& info) {
                                                            senders.append(sender);
                                                            EXPECT_TRUE(info.isEmpty());
                                                        });
    }
    void TearDown() override
    {
        // The observer is removed before the fixture tears down, because the callback captures
        // this.
        NotificationCenter::defaultCenter().removeObserver(&observer);
        ModuleFixture::TearDown();
    }

    iOSListGeneric* list(const QString& uuid, const QString& identifier = "ListGeneric") const
    {
        iOSView* page = project.viewWithUUID(uuid);
        // Returns null when no view has that UUID or the control under that identifier is not a
        // list, so callers can assert on the result.
        return page ? dynamic_cast<iOSListGeneric*>(page->viewWithIdentifier(identifier)) : nullptr;
    }
    static QString rowTitle(iOSListGeneric* rows, qint32 row)
    {
        // An empty title for a missing list or row makes a comparison fail instead of
        // dereferencing null.
        const iOSTableCell* cell = rows ? rows->cellAtIndex(row) : nullptr;
        return cell ? cell->contentItem().value(DataManagerItemTitle).toString() : QString();
    }

    QObject observer;
    QList<QObject*> senders;
    // Address and login shared by most tests, copied and extended per test. The .invalid domain is
    // reserved and never resolves.
    const QVariantMap site{{"WPURL", "https://blog.example.invalid"}, {"WPLogin", "editor"}};
};

TEST_F(WordpressModules, SourceChoosesThePagesAndTheCachedPostsStayWithoutAPassword)
{
    // The posts of a category, without a password: the cached posts are listed, nothing is fetched.
    QVariantMap settings = site;
    // NewsSource 2 is the category source. It gives two pages, the plain list and the news detail,
    // and a manager set to the category name.
    settings.insert({{"NewsSource", integer(2)}, {"WPCategoryName", "News"}});
    auto blog = module<ModuleWordpress>(settings, "ModuleWordpress");
    ASSERT_TRUE(blog && blog->wpManager());
    EXPECT_EQ(blog->numberOfPages(), 2);
    EXPECT_EQ(blog->pageAtIndex(0), blog->genericList()->pageMain());
    EXPECT_EQ(blog->pageAtIndex(1), blog->genericNewsDetail()->pageMain());
    EXPECT_EQ(blog->wpManager()->category(), "News");
    EXPECT_EQ(blog->wpManager()->password(), QString());
    blog->refresh(); // as the template manager does after making a module
    ASSERT_TRUE(settle());
    EXPECT_EQ(blog->numberOfSourceItems(), 2);
    EXPECT_EQ(rowTitle(list(blog->genericList()->pageMain()), 1), "Second post");
    EXPECT_EQ(alert(blog->genericList()->pageMain()), QString());
    // Index 2 is past the two cached posts and gives an empty map.
    EXPECT_EQ(blog->itemSourceAtIndex(2), QVariantMap());

    // With the password the start empties the posts, and the manager's answer is drawn over both lists.
    blog->setWordpressPassword("s3cret");
    blog->startDataManager();
    EXPECT_EQ(blog->numberOfSourceItems(), 0);
    // The manager's message is drawn the same on both list pages and must not contain the
    // password.
    ASSERT_TRUE(waitUntil([&] { return !alert(blog->genericList()->pageMain()).isEmpty(); }));
    EXPECT_TRUE(alert(blog->genericList()->pageMain()).contains("cannot be fetched"));
    EXPECT_EQ(alert(blog->genericListWithHeader()->pageMain()), alert(blog->genericList()->pageMain()));
    EXPECT_FALSE(alert(blog->genericList()->pageMain()).contains("s3cret"));

    // One post: its page alone, whatever the index, showing item 0 when the manager has it.
    auto post = module<ModuleWordpress>({{"UUID", "UUID-ModuleWordpress_1"}, {"NewsSource", integer(3)},
                                         {"WPURL", "https://blog.example.invalid"}, {"WPPostID", integer(7)}},
                                        "ModuleWordpress");
    EXPECT_EQ(post->numberOfPages(), 1);
    for (qint32 index : {0, 1, 7})
        EXPECT_EQ(post->pageAtIndex(index), post->genericPostDetail()->pageMain());
    // Calling dataReceived with the module's own manager makes the post page take item 0 of the
    // cached posts as its post.
    post->dataReceived(post->wpManager());
    EXPECT_EQ(post->genericPostDetail()->post().value(DataManagerItemTitle), "First post");
    ASSERT_TRUE(waitUntil([&] { return !alert(post->genericPostDetail()->pageMain()).isEmpty(); }));

    // No source: nothing started and nothing listed.
    auto none = module<ModuleWordpress>({{"UUID", "UUID-ModuleWordpress_1"}}, "ModuleWordpress");
    // With no NewsSource the source is 0: two pages, no manager, no rows, category ID -1 and post
    // ID 0.
    EXPECT_EQ(none->source(), 0);
    EXPECT_EQ(none->numberOfPages(), 2);
    EXPECT_EQ(none->wpManager(), nullptr);
    EXPECT_EQ(none->numberOfSourceItems(), 0);
    EXPECT_EQ(none->wordpressCategoryID(), -1);
    EXPECT_EQ(none->wpPostID(), 0);
}

TEST_F(WordpressModules, CategoriesAreFoundByIdAndEachAnswerIsPostedOnce)
{
    // Two entries have id 12, one as a string and one as an integer, and 5 is unique.
    // categoryWithID returns the first match in list order, whatever type the id has, and -1
    // matches nothing.
    const QVariantList categories{QVariantMap{{"categoryId", "12"}, {"categoryName", "Text"}},
                                  QVariantMap{{"categoryId", integer(12)}, {"categoryName", "Number"}},
                                  QVariantMap{{"categoryId", integer(5)}, {"categoryName", "Five"}}};
    QVariantMap settings = site;
    settings.insert("WPCategories", categories);
    auto blog = module<ModuleWordpress>(settings, "ModuleWordpress");
    EXPECT_EQ(blog->categoryWithID(12).value("categoryName"), "Text");
    EXPECT_EQ(blog->categoryWithID(5).value("categoryName"), "Five");
    EXPECT_EQ(blog->categoryWithID(-1), QVariantMap());
    // With the two 12s reversed the integer entry comes first, so list order decides which one is
    // found.
    QVariantList reversed{categories.at(1), categories.at(0)};
    blog->setWpCategories(reversed);
    EXPECT_EQ(blog->categoryWithID(12).value("categoryName"), "Number");
    // The original list is put back before waiting for the manager's answer.
    blog->setWpCategories(categories);

    // The manager sends nothing and says so: the saved list stays, and one notification tells it.
    ASSERT_TRUE(waitUntil([&] { return senders.size() == 1; }));
    // settle() after the first notification checks that no second one follows. The sender is the
    // module itself.
    ASSERT_TRUE(settle());
    EXPECT_EQ(senders, QList<QObject*>{blog.get()});
    EXPECT_EQ(blog->settings().value("WPCategories"), QVariant(categories));

    // A real failure empties it; an answer replaces it; one notification each.
    blog->dataManagerCategoriesFailed(nullptr, Error{"URLLoading", -1009, "offline"});
    EXPECT_FALSE(blog->wpCategories());
    EXPECT_FALSE(blog->settings().contains("WPCategories"));
    blog->dataManager(nullptr, QVariantList{categories.at(2)});
    EXPECT_EQ(blog->categoryWithID(5).value("categoryName"), "Five");
    EXPECT_EQ(senders.size(), 3);

    // No address: no request, no notification.
    senders.clear();
    auto offline = module<ModuleWordpress>({{"UUID", "UUID-ModuleWordpress_2"}}, "ModuleWordpress");
    // settle() lets any queued work run before checking that nothing was posted.
    ASSERT_TRUE(settle());
    EXPECT_TRUE(senders.isEmpty());
}

TEST_F(WordpressModules, SaveAndReopenKeepEverythingButTheHeaderList)
{
    QVariantMap settings = site;
    // Every key the module reads is set, plus Extra, which it must pass through unchanged.
    settings.insert({{"NewsSource", integer(2)},
                     {"WPPassword", "s3cret"},
                     {"WPCategoryURL", "https://blog.example.invalid/category/news/feed"},
                     {"WPCategoryName", "News"},
                     {"WPCategoryID", integer(12)},
                     {"WPPostID", integer(4)},
                     {"CellClass", "TableCellNews_4"},
                     {"PostDetailSettings", QVariantMap{{"HeaderTintColor", "336699"}}},
                     {"Extra", "kept"}});
    auto blog = module<ModuleWordpress>(settings, "ModuleWordpress");
    // CellClass reaches the list's cell style, and the detail settings come back nested as given.
    EXPECT_EQ(list(blog->genericList()->pageMain())->cellStyleClass(), "TableCellNews_4");
    EXPECT_EQ(blog->settings().value("PostDetailSettings").toMap().value("HeaderTintColor").toString(), "336699");
    // Header type 1 makes the list with header the first page, yet ListHeaderType is not among the
    // saved keys.
    blog->setPageHeaderType(1);
    EXPECT_EQ(blog->pageAtIndex(0), blog->genericListWithHeader()->pageMain());
    const QVariantMap saved = blog->settings();
    EXPECT_FALSE(saved.contains("ListHeaderType"));
    // The identifiers of both detail pages are written out, and so is the password.
    EXPECT_EQ(saved.value("PageDetails"), QVariant("PageNewsDetail"));
    EXPECT_EQ(saved.value("PagePostDetails"), QVariant("PagePostDetails"));
    EXPECT_EQ(saved.value("WPPassword"), QVariant("s3cret"));

    // A second project is made current so the reopened module builds its pages there; the
    // fixture's project is restored afterwards.
    OneProject reopened;
    CanvasProject::setProject(&reopened);
    auto again = module<ModuleWordpress>(saved, "ModuleWordpress");
    // Reopened without a header type, the main page is the plain list, and MainPageIdentifier is
    // the only key added to what was saved.
    EXPECT_EQ(again->mainPageIdentifier(), "PageGenericList");
    EXPECT_EQ(again->pageAtIndex(0), again->genericList()->pageMain());
    QVariantMap expected = saved;
    expected.insert("MainPageIdentifier", "PageGenericList");
    EXPECT_EQ(again->settings(), expected);
    CanvasProject::setProject(&project);

    // A main page other than the two lists has no first page.
    blog->setPageTemplate("PageOther");
    EXPECT_EQ(blog->pageAtIndex(0), QString());
}

TEST_F(WordpressModules, CategoryModuleFollowsTheGlobalSiteAndItsTemplates)
{
    // An unknown main page identifier, X, is replaced by PageNews. With no site there is no
    // manager, no rows and no categories.
    auto none = module<ModuleWordpressCategory>({{"UUID", "UUID-ModuleWordpressCategory_2"}, {"MainPageIdentifier", "X"}},
                                                "ModuleWordpressCategory");
    EXPECT_EQ(none->mainPageIdentifier(), "PageNews");
    EXPECT_EQ(none->wpManager(), nullptr);
    EXPECT_EQ(none->numberOfSourceItems(), 0);
    EXPECT_TRUE(none->categories().isEmpty());
    EXPECT_FALSE(none->settings().contains("WPCategories"));
    EXPECT_EQ(none->pageAtIndex(0), none->genericNews()->pageMain());
    EXPECT_EQ(none->pageAtIndex(1), none->genericNewsDetail()->pageMain());

    struct Row {
        const char* cellClass;
        qint32 type;
    };
    // Cell classes map to template types: TableCellNews_1 to 0, TableCellNews_4 to 2, and a
    // non-news class to -1. The qualified call sets the class through OneModule without the
    // category module's override.
    for (const Row& row : {Row{"TableCellNews_1", 0}, Row{"TableCellNews_4", 2}, Row{"TableCellVideo_1", -1}}) {
        none->OneModule::setCellClass(row.cellClass);
        EXPECT_EQ(none->templateType(), row.type) << row.cellClass;
    }
    // Setting type 3 writes TableCellNews_5 as the module's cell class and onto the list's cell
    // style.
    none->setTemplateType(3);
    EXPECT_EQ(none->cellClass(), "TableCellNews_5");
    EXPECT_EQ(list(none->genericNews()->pageMain())->cellStyleClass(), "TableCellNews_5");

    // The global module's site reaches the kept manager at the restart it sends.
    QVariantMap category{{"identifier", "ModuleWordpressCategory"},
                         {"UUID", "UUID-ModuleWordpressCategory_1"},
                         {"WPCategoryName", "News"},
                         {"WPURL", "https://old.example.invalid"}};
    WordpressAppManager manager;
    // One category module and one global module are made from settings. The app manager is then
    // set as the shared template manager, so the global module can reach the category module.
    manager.setSettings(QVariantMap{{"modules", QVariantList{category}},
                         {"globalModules", QVariantList{QVariantMap{{"identifier", "GlobalModuleWordpress"},
                                                                    {"UUID", "UUID-GlobalWordpress"}}}}});
    MainApp::sharedApp().setTemplateManager(&manager);
    const OneModuleList categories = manager.modulesWithIdentifier("ModuleWordpressCategory");
    ASSERT_EQ(categories.size(), 1);
    auto* news = dynamic_cast<ModuleWordpressCategory*>(categories.first().get());
    ASSERT_TRUE(news && news->wpManager());
    // Before the global module acts, the kept manager uses the category module's own URL.
    EXPECT_EQ(news->wpManager()->url(), "https://old.example.invalid");
    auto global = std::dynamic_pointer_cast<GlobalModuleWordpress>(manager.globalModules().first());
    ASSERT_TRUE(global);
    global->setUrl("https://new.example.invalid");
    global->setLogin("editor");
    global->setPassword("s3cret");
    // refreshModules restarts the category module with the global URL and password, and the
    // manager keeps its category.
    global->refreshModules();
    EXPECT_EQ(news->wpManager()->url(), "https://new.example.invalid");
    EXPECT_EQ(news->wpManager()->password(), "s3cret");
    EXPECT_EQ(news->wpManager()->category(), "News");
    // The shared template manager is cleared before the local manager goes out of scope.
    MainApp::sharedApp().setTemplateManager(nullptr);
}

TEST_F(WordpressModules, SearchPageStaysEmptyAndDrawsItsErrors)
{
    auto search = module<ModuleWordpressSearch>(site, "ModuleWordpressSearch");
    MyGenericWordpressSearch* screen = search->genericSearch();
    EXPECT_EQ(search->mainPageIdentifier(), "PageWordpressSearch");
    EXPECT_EQ(screen->wpURL(), "https://blog.example.invalid");
    // The search page starts with no rows, and its list uses TableCellNews_1.
    EXPECT_EQ(screen->numberOfSourceItems(), 0);
    iOSListGeneric* rows = list(screen->pageMain(), "ListNews");
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->cellStyleClass(), "TableCellNews_1");
    EXPECT_EQ(rows->numberOfLines(), 0);

    struct Row {
        int code;
        const char* text;
    };
    const Row rows_[] = {
        {-1002, "Unsupported URL. Please check your settings."},
        {-1009, "Your Internet connection appears to be offline."},
        {-1011, "Request failed. Please check the RSS URL you provided in the settings."},
        // No row of its own: the error's sentence.
        {-1004, "Could not connect to the server."},
    };
    // Known URL error codes get fixed sentences. Any other code, such as -1004 here, shows the
    // error's own text.
    for (const Row& row : rows_) {
        screen->dataManager(nullptr, Error{"URLLoading", row.code, "Could not connect to the server."});
        EXPECT_EQ(alert(screen->pageMain()), row.text);
    }
    // A refresh clears the alert.
    screen->refresh();
    EXPECT_EQ(alert(screen->pageMain()), QString());

    // Template type 1 writes TableCellNews_2 on both the module and its list.
    search->setTemplateType(1);
    EXPECT_EQ(search->cellClass(), "TableCellNews_2");
    EXPECT_EQ(rows->cellStyleClass(), "TableCellNews_2");
    search->setUrl("https://other.example.invalid");
    // Restarting hands the new URL on to the search page.
    search->restartDataManager();
    EXPECT_EQ(screen->wpURL(), "https://other.example.invalid");

    // The page settings go out and come back.
    QVariantMap page = screen->settings();
    page.insert("HeaderTitle", "Find");
    screen->setSettings(page);
    const QVariantMap saved = search->settings();
    EXPECT_EQ(saved.value("SearchSettings").toMap().value("HeaderTitle"), QVariant("Find"));
    OneProject reopened;
    CanvasProject::setProject(&reopened);
    // Reopened in a second project, the settings match exactly, UUID included, and template type 1
    // comes back.
    auto again = module<ModuleWordpressSearch>(saved, "ModuleWordpressSearch");
    EXPECT_EQ(again->settings(), saved);
    EXPECT_EQ(again->templateType(), 1);
    CanvasProject::setProject(&project);
}

}
