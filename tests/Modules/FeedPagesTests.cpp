#include "ModuleFixture.h"

#include "Feeds/DailyMotionManager.h"
#include "Feeds/VimeoManager.h"
#include "Feeds/DataManagerKeys.h"
#include "Feeds/FeedCache.h"
#include "Feeds/RSSManager.h"
#include "Lists/iOSListGeneric.h"
#include "Lists/iOSTableCell.h"
#include "Modules/ModuleDailymotion.h"
#include "Modules/ModuleNewsRSS.h"
#include "Modules/ModulePodcasts.h"
#include "Modules/ModuleVimeo.h"
#include "Modules/MyGenericList.h"
#include "Modules/MyGenericListWithHeader.h"
#include "Modules/MyGenericPodcasts.h"
#include "support/LocalHttpServer.h"
#include "support/TestEventLoop.h"

#include <atomic>
#include <functional>

namespace {

using Answer = LocalHttpServer::Answer;

// The pages of every module whose feed follows what the person types: an
// address, or an account the address is made from.
class FeedPages : public ModuleFixture {
protected:
    struct Kind {
        const char* name;
        // Makes the module for the typed text, or types a new one into it.
        std::function<std::shared_ptr<OneModule>(const QString& typed)> make;
        std::function<void(OneModule*, const QString& typed)> retype;
        // The text typed for the feed of that name ("good" or "stall").
        std::function<QString(const QString& feed)> typed;
        bool typesAnAddress; // rather than an account
        QString list; // the list control's identifier on each page
        std::function<QStringList(OneModule*)> pages;
    };

    void SetUp() override
    {
        ModuleFixture::SetUp();
        VimeoManager::setBaseURL(server.url("/"));
        DailyMotionManager::setBaseURL(server.url("/"));
        const Answer good = Answer::text("<rss version=\"2.0\"><channel><title>T</title>"
                                         "<item><title>One</title><link>https://h.example/1</link>"
                                         "<pubDate>Sun, 02 Jun 2024 10:00:00 GMT</pubDate></item>"
                                         "<item><title>Two</title><link>https://h.example/2</link>"
                                         "<pubDate>Sat, 01 Jun 2024 10:00:00 GMT</pubDate></item>"
                                         "</channel></rss>",
                                         200, "application/rss+xml");
        Answer stall = good;
        stall.heldUntil = [released = released] { return released->load(); };
        for (const char* feed : {"good", "stall"}) {
            const Answer& answer = QByteArray(feed) == "good" ? good : stall;
            for (const QString& path : {QStringLiteral("/%1.xml"), QStringLiteral("/%1/videos/rss"), QStringLiteral("/rss/user/%1/1")})
                server.route("GET", path.arg(QLatin1String(feed)).toUtf8(), answer);
        }
    }
    void TearDown() override
    {
        released->store(true);
        VimeoManager::setBaseURL({});
        DailyMotionManager::setBaseURL({});
        ModuleFixture::TearDown();
    }

    QList<Kind> kinds()
    {
        const auto address = [this](const QString& feed) { return server.url("/" + feed + ".xml").toString(); };
        const auto account = [](const QString& feed) { return feed; };
        const auto videoPages = [](OneModule* m) {
            auto* video = static_cast<VideoModule*>(m);
            return QStringList{video->genericVideo()->pageMain(), video->genericVideoWithHeader()->pageMain()};
        };
        return {
            {"news",
             [this](const QString& typed) { return module<ModuleNewsRSS>({{"NewsURL", typed}}, "ModuleNewsRSS"); },
             [](OneModule* m, const QString& typed) { static_cast<ModuleNewsRSS*>(m)->setURL(typed); }, address, true,
             "ListGeneric",
             [](OneModule* m) {
                 auto* news = static_cast<ModuleNewsRSS*>(m);
                 return QStringList{news->genericNews()->pageMain(), news->genericNewsWithHeader()->pageMain()};
             }},
            {"podcasts",
             [this](const QString& typed) { return module<ModulePodcasts>({{"PodcastURL", typed}}, "ModulePodcasts"); },
             [](OneModule* m, const QString& typed) {
                 // As the inspector does.
                 static_cast<ModulePodcasts*>(m)->setPodcastURL(typed);
                 m->restartDataManager();
             },
             address, true, "ListPodcasts", [](OneModule* m) { return QStringList{m->pageAtIndex(0)}; }},
            {"Vimeo",
             [this](const QString& typed) { return module<ModuleVimeo>({{"VimeoAccountName", typed}}, "ModuleVimeo"); },
             [](OneModule* m, const QString& typed) { static_cast<ModuleVimeo*>(m)->setVimeoAccountName(typed); }, account,
             false, "ListGeneric", videoPages},
            {"Dailymotion",
             [this](const QString& typed) {
                 return module<ModuleDailymotion>({{"DailyMotionAccountName", typed}}, "ModuleDailymotion");
             },
             [](OneModule* m, const QString& typed) { static_cast<ModuleDailymotion*>(m)->setDailyMotionAccountName(typed); },
             account, false, "ListGeneric", videoPages},
        };
    }

    static QString rowTitle(const iOSListGeneric* list, qint32 row)
    {
        const iOSTableCell* cell = list->cellAtIndex(row);
        return cell ? cell->contentItem().value(DataManagerItemTitle).toString() : QString();
    }
    // The module of the feed that answers, once its first page lists the
    // feed's items.
    void makeListed(const Kind& kind, std::shared_ptr<OneModule>& made)
    {
        made = kind.make(kind.typed("good"));
        ASSERT_TRUE(made);
        const QString page = kind.pages(made.get()).first();
        iOSListGeneric* list = control<iOSListGeneric>(page, kind.list);
        ASSERT_TRUE(list);
        ASSERT_TRUE(waitUntil([&] { return rowTitle(list, 1) == "Two" && alert(page).isEmpty(); }));
    }
    int asked(const QString& path) const
    {
        int count = 0;
        for (const LocalHttpServer::Request& request : server.requests())
            count += request.path == path;
        return count;
    }

    LocalHttpServer server;
    std::shared_ptr<std::atomic<bool>> released = std::make_shared<std::atomic<bool>>(false);
};

// A new address or account: every page of the module says at once that the
// feed is loading instead of drawing the earlier one, and a feed left
// unanswered for the next is given up rather than kept on its host.
TEST_F(FeedPages, ANewFeedSaysItIsLoadingAndGivesUpTheOneLeft)
{
    const QString loading = "Loading the feed…";
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        auto made = kind.make(kind.typed("good"));
        ASSERT_TRUE(made);
        const QStringList pages = kind.pages(made.get());
        iOSListGeneric* list = control<iOSListGeneric>(pages.first(), kind.list);
        ASSERT_TRUE(list);
        ASSERT_TRUE(waitUntil([&] { return rowTitle(list, 0) == "One" && alert(pages.first()).isEmpty(); }));

        const int askedBefore = int(server.requests().size());
        kind.retype(made.get(), kind.typed("stall"));
        for (const QString& page : pages)
            EXPECT_EQ(alert(page), loading) << page.toStdString();
        EXPECT_NE(rowTitle(list, 0), "One") << "the earlier feed is drawn no more";
        ASSERT_TRUE(waitUntil([&] { return server.requests().size() > askedBefore; })) << "the stalled feed asked for";

        // The cache's rows of the address typed back may show while it loads.
        kind.retype(made.get(), kind.typed("good"));
        EXPECT_EQ(alert(pages.first()), loading);
        EXPECT_TRUE(waitUntil([&] { return rowTitle(list, 0) == "One" && alert(pages.first()).isEmpty(); }));
        for (const QString& page : pages)
            EXPECT_EQ(alert(page), QString()) << page.toStdString();
        EXPECT_TRUE(settle()) << "the feed left behind still holds its host";
        made->deleteModule();
    }
}

// A news or podcast feed that cannot be fetched (the host down) leaves the
// items of its address listed, the failure said: asked again, on a page made
// again, and after a new start that reads them from the cache. Another
// address drops them, on the page made again for it too.
TEST_F(FeedPages, AFeedNotFetchedKeepsItsAddressItemsListed)
{
    const QString loading = "Loading the feed…";
    struct Made {
        Kind kind;
        std::shared_ptr<OneModule> module;
    };
    QList<Made> made;
    for (const Kind& kind : kinds()) {
        if (!kind.typesAnAddress)
            continue;
        SCOPED_TRACE(kind.name);
        std::shared_ptr<OneModule> module;
        ASSERT_NO_FATAL_FAILURE(makeListed(kind, module));
        made.append({kind, module});
    }
    ASSERT_EQ(made.size(), 2);

    server.stop();
    for (Made& each : made) {
        const Kind& kind = each.kind;
        SCOPED_TRACE(kind.name);
        for (const char* how : {"the same address asked again", "the page made again from the cache", "a new start"}) {
            SCOPED_TRACE(how);
            if (QByteArray(how).contains("again from")) {
                each.module->setSettings(each.module->settings());
            } else if (QByteArray(how).contains("new start")) {
                each.module.reset();
                each.module = kind.make(kind.typed("good"));
                ASSERT_TRUE(each.module);
            } else {
                each.module->restartDataManager();
            }
            const QString shown = kind.pages(each.module.get()).first();
            iOSListGeneric* list = control<iOSListGeneric>(shown, kind.list);
            ASSERT_TRUE(list);
            EXPECT_EQ(rowTitle(list, 0), "One") << "while the feed is asked for";
            ASSERT_TRUE(waitUntil([&] { return !alert(shown).isEmpty() && alert(shown) != loading; })) << "the failure said";
            EXPECT_EQ(rowTitle(list, 0), "One");
            EXPECT_EQ(rowTitle(list, 1), "Two");
        }

        OneModule* module = each.module.get();
        kind.retype(module, kind.typed("stall"));
        const QString shown = kind.pages(module).first();
        iOSListGeneric* list = control<iOSListGeneric>(shown, kind.list);
        const auto listsAnItem = [&] {
            for (qint32 row = 0; row < list->numberOfLines(); ++row)
                if (rowTitle(list, row) == "One" || rowTitle(list, row) == "Two")
                    return true;
            return false;
        };
        EXPECT_FALSE(listsAnItem()) << "a new address lists none of the earlier feed";
        EXPECT_TRUE(waitUntil([&] { return !alert(shown).isEmpty() && alert(shown) != loading; }));
        EXPECT_FALSE(listsAnItem());

        // The cache still holds the earlier feed's items: the page made again
        // for the new address (the project opened again) lists none of them.
        module->setSettings(module->settings());
        const QString remade = kind.pages(module).first();
        list = control<iOSListGeneric>(remade, kind.list);
        ASSERT_TRUE(list);
        EXPECT_FALSE(listsAnItem()) << "the page made again for the new address";
        EXPECT_TRUE(waitUntil([&] { return !alert(remade).isEmpty() && alert(remade) != loading; }));
        EXPECT_FALSE(listsAnItem()) << "the new address's failure said";

        // Typed back, the first address lists its items again: the new
        // address's failures left them in the cache.
        kind.retype(module, kind.typed("good"));
        const QString back = kind.pages(module).first();
        list = control<iOSListGeneric>(back, kind.list);
        ASSERT_TRUE(list);
        EXPECT_TRUE(waitUntil([&] { return !alert(back).isEmpty() && alert(back) != loading; }));
        EXPECT_EQ(rowTitle(list, 0), "One") << "the first address typed back";
        EXPECT_EQ(rowTitle(list, 1), "Two");
        module->deleteModule();
    }
}

// A cache written before it kept its address (its items only) may be
// another project's, whose module shares the folder: a news page whose feed
// is not fetched lists none of it, and a favourite mark then writes none of
// it under the page's address. The podcast cache, which has always kept its
// address, still counts such a file as the page's own.
TEST_F(FeedPages, ACacheWithoutItsAddressListsNoNewsOfAFeedNotFetched)
{
    const QString loading = "Loading the feed…";
    const struct {
        const char* kind;
        const char* cacheFile;
        bool listed;
    } rows[] = {{"news", "News.plist", false}, {"podcasts", "Podcasts.plist", true}};
    struct Fetched {
        Kind kind;
        QString cache;
        bool listed;
    };
    QList<Fetched> fetched;
    for (const auto& [name, cacheFile, listed] : rows) {
        for (const Kind& kind : kinds()) {
            if (QByteArray(kind.name) != name)
                continue;
            SCOPED_TRACE(kind.name);
            std::shared_ptr<OneModule> module;
            ASSERT_NO_FATAL_FAILURE(makeListed(kind, module));
            fetched.append({kind, QDir(module->cachePath()).filePath(cacheFile), listed});
        }
    }
    ASSERT_EQ(fetched.size(), 2);

    server.stop();
    for (const auto& [kind, cache, listed] : fetched) {
        SCOPED_TRACE(kind.name);
        QVariantMap root = FeedCache::readRoot(cache);
        ASSERT_EQ(root.take("address").toString(), kind.typed("good"));
        ASSERT_TRUE(FeedCache::writeRoot(cache, root)) << "the cache as an older version wrote it";

        auto module = kind.make(kind.typed("good"));
        ASSERT_TRUE(module);
        const QString page = kind.pages(module.get()).first();
        iOSListGeneric* list = control<iOSListGeneric>(page, kind.list);
        ASSERT_TRUE(list);
        ASSERT_TRUE(waitUntil([&] { return !alert(page).isEmpty() && alert(page) != loading; })) << "the failure said";
        QStringList titles;
        for (qint32 row = 0; row < list->numberOfLines(); ++row)
            titles << rowTitle(list, row);
        EXPECT_EQ(titles.contains("One") && titles.contains("Two"), listed) << titles.join(", ").toStdString();
        EXPECT_EQ(titles.contains("One") || titles.contains("Two"), listed);

        if (auto* news = dynamic_cast<ModuleNewsRSS*>(module.get())) {
            ASSERT_TRUE(news->rssManager());
            news->rssManager()->markNewsAsFavorite(true, "https://h.example/1");
            EXPECT_EQ(FeedCache::readItems(cache), QVariantList()) << "the cache's items written as the page's address's";
        }
        module->deleteModule();
    }
}

// An address whose scheme has a slip, or that is of no web scheme, says it
// is no web address and how one looks, on every page that takes an address.
TEST_F(FeedPages, AnAddressThatIsNoWebAddressSaysHowOneLooks)
{
    const QString notWeb = "This is not a web address. A web address looks like https://example.com/feed.xml.";
    for (const Kind& kind : kinds()) {
        if (!kind.typesAnAddress)
            continue;
        SCOPED_TRACE(kind.name);
        auto made = kind.make(kind.typed("good"));
        const QString page = kind.pages(made.get()).first();
        ASSERT_TRUE(waitUntil([&] { return alert(page).isEmpty(); }));
        for (const char* typed : {"http//127.0.0.1/feed.xml", "htp:/bad address", "https:/127.0.0.1/feed.xml", "ftp://127.0.0.1/feed.xml"}) {
            SCOPED_TRACE(typed);
            kind.retype(made.get(), QString::fromUtf8(typed));
            EXPECT_TRUE(waitUntil([&] { return !alert(page).isEmpty() && alert(page) != "Loading the feed…"; }));
            EXPECT_EQ(alert(page), notWeb);
        }
        EXPECT_EQ(asked("/feed.xml"), 0);
        made->deleteModule();
    }
}

}
