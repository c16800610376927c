#include "Feeds/DataManagerKeys.h"
#include "Feeds/FeedCache.h"
#include "Feeds/WordpressManager.h"
#include "FeedTestSupport.h"
#include "Platform/Log.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QVariantMap post(const QString& link, const QString& title)
{
    return {{DataManagerItemLink, link}, {DataManagerItemTitle, title}};
}

struct CategoryDelegate : RecordingDelegate {
    QList<Error> categoryErrors;
    void dataManagerCategoriesFailed(DataManager*, const Error& error) override { categoryErrors << error; }
};

TEST(WordpressManager, KeepsItemsByLinkAndSharesOneFileAcrossCategories)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("Wordpress.plist");
    FeedCache::writeItems(file, {post("https://a.test/1", "One"), QVariantMap{{DataManagerItemTitle, "No link"}}});

    WordpressManager news("https://a.test", "News", dir.path());
    ASSERT_EQ(news.numberOfItemsInDataManager(), 2);
    EXPECT_FALSE(news.itemSourceAtIndex(2));
    EXPECT_FALSE(news.itemSourceAtIndex(-1));
    EXPECT_FALSE(news.newsWithURL(QString()));  // the item without a link is never found

    // A listed link changes nothing, not even the title.
    news.addOrUpdate(post("https://a.test/1", "Renamed"));
    news.addOrUpdate(post("https://a.test/2", "Two"));
    ASSERT_EQ(news.numberOfItemsInDataManager(), 3);
    EXPECT_EQ(news.newsWithURL("https://a.test/1")->value(DataManagerItemTitle), "One");

    news.markNewsAsFavorite(true, "https://a.test/2");
    WordpressManager sport("https://a.test", "Sport", dir.path());
    ASSERT_EQ(sport.numberOfItemsInDataManager(), 3);
    EXPECT_TRUE(sport.newsWithURL("https://a.test/2")->value(DataManagerItemFavorite).toBool());
    EXPECT_FALSE(sport.newsWithURL("https://a.test/1")->contains(DataManagerItemFavorite));

    // A favourite of an unknown link still saves the list as it is.
    sport.addOrUpdate(post("https://a.test/3", "Three"));
    sport.markNewsAsFavorite(true, "https://a.test/none");
    EXPECT_EQ(FeedCache::readItems(file).size(), 4);

    sport.reset();
    EXPECT_EQ(sport.numberOfItemsInDataManager(), 0);
}

TEST(WordpressManager, WithoutAnAddressReadsAndWritesNothing)
{
    QTemporaryDir dir;
    FeedCache::writeItems(dir.filePath("Wordpress.plist"), {post("https://a.test/1", "One")});
    WordpressManager manager("", "News", dir.path());
    EXPECT_EQ(manager.numberOfItemsInDataManager(), 0);

    manager.addOrUpdate(post("https://a.test/2", "Two"));
    LogCapture log;
    manager.markNewsAsFavorite(true, "https://a.test/2");
    EXPECT_EQ(log.lines(), QStringList{"No url, no saved items in WordpressManager"});
    EXPECT_EQ(FeedCache::readItems(dir.filePath("Wordpress.plist")).size(), 1);

    // An unwritable folder is logged; the list stays.
    manager.setURL("https://a.test");
    manager.setCachePath(dir.filePath("missing/deeper"));
    QFile::remove(dir.filePath("missing"));
    QFile blocker(dir.filePath("missing"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    manager.save();
    EXPECT_TRUE(log.contains("Items not saved in WordpressManager"));
    EXPECT_EQ(manager.numberOfItemsInDataManager(), 1);
}

TEST(WordpressManager, FetchesReportNotAvailableOnALaterTurnAndKeepTheList)
{
    QTemporaryDir dir;
    FeedCache::writeItems(dir.filePath("Wordpress.plist"), {post("https://a.test/1", "One")});
    WordpressManager manager("https://a.test", "News", dir.path());
    manager.setLogin("editor");
    manager.setPassword("s3cret-word");
    CategoryDelegate delegate;
    manager.setDelegate(&delegate);

    LogCapture log;
    manager.start();
    manager.startWithCategoryName("News");
    manager.startWithPostID(12);
    manager.getCategories();
    EXPECT_EQ(delegate.calls() + delegate.categoryErrors.size(), 0);  // not before the module is set up
    waitUntil([&] { return delegate.errors.size() == 3 && delegate.categoryErrors.size() == 1; });

    ASSERT_EQ(delegate.errors.size(), 3);
    ASSERT_EQ(delegate.categoryErrors.size(), 1);
    for (const Error& error : delegate.errors + delegate.categoryErrors)
        EXPECT_EQ(error, WordpressManager::notAvailableError());
    EXPECT_EQ(WordpressManager::notAvailableError().domain, WordpressManager::NotAvailableErrorDomain);
    EXPECT_EQ(delegate.received, 0);
    EXPECT_EQ(manager.numberOfItemsInDataManager(), 1);
    EXPECT_FALSE(log.lines().join('\n').contains("s3cret-word"));
}

}
