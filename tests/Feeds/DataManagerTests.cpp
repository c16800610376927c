/*
 * Covers DataManager's key constants, its item list, its delegate reports and FeedCache's
 * property-list files. ReportingManager wraps the report calls so tests can trigger them without a
 * fetch. FeedCache tests write into a temporary directory. They check that unreadable or malformed
 * files read as an empty list, that a write keeps only the first MaxItems items, and that values
 * round-trip through an XML property list under a key that defaults to "items".
 */
#include "Feeds/DataManager.h"
#include "Feeds/FeedCache.h"
#include "FeedTestSupport.h"

#include <QDateTime>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

TEST(DataManagerKeys, AreTheirOwnNamesAndDistinct)
{
    QStringList keys;
// Each expansion checks that a constant equals its own identifier's spelling, then collects it.
#define COLLECT(name) EXPECT_EQ(name, QStringLiteral(#name)); keys << name;
    DATA_MANAGER_KEYS(COLLECT)
#undef COLLECT
    EXPECT_EQ(keys.size(), 89);
    // The set's size equal to the list's proves that no two of the 89 keys share a value.
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), 89);
    // The shop builds the size keys from formats; they must meet the constants.
    const QString sizeKeys[4][2] = {{DataManagerItemSize1Label, DataManagerItemSize1Price},
                                    {DataManagerItemSize2Label, DataManagerItemSize2Price},
                                    {DataManagerItemSize3Label, DataManagerItemSize3Price},
                                    {DataManagerItemSize4Label, DataManagerItemSize4Price}};
    for (int i = 1; i <= 4; ++i) {
        // For i = 2 this formats "DataManagerItemSize2Label", which must equal sizeKeys[1][0].
        EXPECT_EQ(QString::asprintf("DataManagerItemSize%dLabel", i), sizeKeys[i - 1][0]);
        EXPECT_EQ(QString::asprintf("DataManagerItemSize%dPrice", i), sizeKeys[i - 1][1]);
    }
}

// A manager that reports, as a service's manager does after its fetch.
struct ReportingManager : DataManager {
    // These wrappers let the test fire a success or a failure report directly.
    void succeed() { tellDataReceived(); }
    void fail(const Error& error) { tellFailed(error); }
};

TEST(DataManager, BaseListPositionsAndDelegate)
{
    DataManager base;
    base.load();
    base.start();
    EXPECT_EQ(base.numberOfItemsInDataManager(), 0);
    // On the empty base list, -1, 0 and 1 are all out of range and give null.
    for (int i : {-1, 0, 1})
        EXPECT_FALSE(base.itemSourceAtIndex(i)) << i;

    base.setItems({QVariantMap{{DataManagerItemTitle, "a"}}, QVariantMap{{DataManagerItemTitle, "b"}}});
    EXPECT_EQ(base.numberOfItemsInDataManager(), 2);
    EXPECT_EQ(base.itemSourceAtIndex(1)->value(DataManagerItemTitle), "b");
    // An index equal to the count, like a negative one, gives null.
    EXPECT_FALSE(base.itemSourceAtIndex(2));
    EXPECT_FALSE(base.itemSourceAtIndex(-1));
}

TEST(DataManager, TellsOnlyADelegateThatIsStillThere)
{
    ReportingManager manager;
    manager.succeed(); // no delegate: skipped

    auto* delegate = new RecordingDelegate;
    manager.setDelegate(delegate);
    manager.succeed();
    manager.fail(Error{"NSURLErrorDomain", -1001, "timed out"});
    EXPECT_EQ(delegate->received, 1);
    ASSERT_EQ(delegate->errors.size(), 1);
    EXPECT_EQ(delegate->errors.first().code, -1001);

    // RecordingDelegate is a QObject; once it is deleted, delegate() reads null and later reports
    // are skipped.
    delete delegate; // a screen that went away
    EXPECT_EQ(manager.delegate(), nullptr);
    manager.succeed();
    manager.fail(Error{});

    // A delegate that overrides nothing is skipped silently.
    struct Silent : DataManagerDelegate {} silent;
    manager.setDelegate(&silent);
    EXPECT_EQ(manager.delegate(), &silent);
    manager.succeed();
}

TEST(FeedCache, UnreadableFilesGiveAnEmptyList)
{
    QTemporaryDir dir;
    struct Row {
        const char* name;
        QByteArray content; // empty: no file
    };
    const Row rows[] = {
        {"missing", {}},
        {"not a property list", "garbage \x01\x02"},
        {"truncated", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>items</key><array><dict>"},
        {"array root", "<plist version=\"1.0\"><array><dict/></array></plist>"},
        {"no items key", "<plist version=\"1.0\"><dict><key>other</key><array><dict/></array></dict></plist>"},
        {"items not a list", "<plist version=\"1.0\"><dict><key>items</key><string>x</string></dict></plist>"},
    };
    for (const Row& row : rows) {
        const QString path = dir.filePath(QString::fromLatin1(row.name) + ".plist");
        // An empty content stands for the missing-file row, so nothing is written.
        if (!row.content.isEmpty()) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(row.content);
        }
        EXPECT_TRUE(FeedCache::readItems(path).isEmpty()) << row.name;
    }

    // Entries that are no item dictionaries are left out, the others kept.
    const QString mixed = dir.filePath("mixed.plist");
    // The string entry is dropped on reading, and only the dictionary comes back.
    ASSERT_TRUE(FeedCache::writeRoot(mixed, {{"items", QVariantList{"text", QVariantMap{{DataManagerItemTitle, "t"}}}}}));
    EXPECT_EQ(FeedCache::readItems(mixed), (QVariantList{QVariantMap{{DataManagerItemTitle, "t"}}}));
}

TEST(FeedCache, KeepsOnlyTheNewestItems)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("News.plist");
    QVariantList items;
    for (int i = 0; i < FeedCache::MaxItems + 20; ++i)
        items.append(QVariantMap{{DataManagerItemTitle, QString::number(i)}});
    ASSERT_TRUE(FeedCache::writeItems(path, items));
    const QVariantList back = FeedCache::readItems(path);
    ASSERT_EQ(back.size(), FeedCache::MaxItems);
    EXPECT_EQ(back.first(), items.first());
    // The kept items are the first MaxItems in list order, items 0 to MaxItems - 1.
    EXPECT_EQ(back.last(), items.at(FeedCache::MaxItems - 1));
}

TEST(FeedCache, WritesItemsAsAnXmlPropertyListAndReadsThemBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("News.plist");
    // Non-ASCII text, markup characters, a UTC date, a bool and a nested list of maps must all
    // read back equal.
    const QVariantList items{
        QVariantMap{{DataManagerItemTitle, "Caf\u00e9 <b>"},
                    {DataManagerItemPubDate, QDateTime(QDate(2014, 3, 3), QTime(10, 0), QTimeZone::utc())},
                    {DataManagerItemFavorite, false},
                    {"kRSSParserItemThumbnail", QVariantList{QVariantMap{{"url", "http://example.test/a.jpg"}}}}},
        QVariantMap{{DataManagerItemLink, "http://example.test/2"}}};
    ASSERT_TRUE(FeedCache::writeItems(path, items));
    EXPECT_EQ(FeedCache::readItems(path), items);

    const auto root = FeedCache::readRoot(path);
    EXPECT_EQ(root.keys(), QStringList{"items"});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("<?xml"));

    // Another service's key.
    ASSERT_TRUE(FeedCache::writeItems(path, items, "photos"));
    // Writing under "photos" leaves nothing under the default key, so the rewritten file holds
    // only the new key.
    EXPECT_TRUE(FeedCache::readItems(path).isEmpty());
    EXPECT_EQ(FeedCache::readItems(path, "photos"), items);

    // A folder that is not there: the write fails and says so.
    EXPECT_FALSE(FeedCache::writeItems(dir.filePath("missing/News.plist"), items));
}

}
