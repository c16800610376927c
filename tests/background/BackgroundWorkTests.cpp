// Long saves of the shop and of the catalogs run on a worker while the
// window's event loop turns: timers, posted calls and answers run inside the
// wait. Each case below runs inside such a wait and checks what ends up on
// disk and in memory; the last ones run work that throws, and write one
// file from two threads. Also built with AddressSanitizer (see CMakeLists.txt).
#include "BackOffice/CatalogItem.h"
#include "BackOffice/LocalDBManager.h"
#include "Platform/AtomicFile.h"
#include "Platform/BackgroundWork.h"
#include "Platform/MainThread.h"
#include "Platform/PropertyList.h"
#include "Store/LocalStore.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <future>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>

namespace {
namespace backgroundtests {

constexpr int kLarge = 100000;

QVariantMap readTree(const QString& file)
{
    const auto root = PropertyList::read(file);
    return root ? PropertyList::plain(*root).toMap() : QVariantMap{{"unreadable", true}};
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

StoreProductPtr product(int n, const QString& name)
{
    auto p = std::make_shared<StoreProduct>();
    p->setObjectId(QStringLiteral("Record-%1").arg(n, 6, 10, QLatin1Char('0')));
    p->setIndex(n);
    p->setName(name);
    p->setUnitPrice(n);
    return p;
}

QList<StoreProductPtr> products(int count, const QString& name)
{
    QList<StoreProductPtr> list;
    list.reserve(count);
    for (int n = 0; n < count; ++n)
        list.append(product(n, name));
    return list;
}

// Runs `inside` at the first turn of the event loop, which comes only while
// a long job is waited for; tells whether it ran there.
struct InsideTheWait {
    bool ran = false;
    explicit InsideTheWait(std::function<void()> inside)
    {
        QTimer::singleShot(0, [this, inside = std::move(inside)] {
            ran = true;
            inside();
        });
    }
};

// Holds the jobs of a file asked for after it until released (at the
// latest at its end): what a save in place left on disk is read before a
// background save asked meanwhile, which starts as soon as it may, writes.
struct HeldFile {
    std::promise<void> open;
    bool released = false;
    explicit HeldFile(const QString& file)
    {
        BackgroundWork::start(QFileInfo(file).absoluteFilePath(), [opened = open.get_future().share()] { opened.wait(); });
    }
    void release()
    {
        if (!std::exchange(released, true))
            open.set_value();
    }
    ~HeldFile() { release(); }
};

class BackgroundWorkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir().mkpath(project()));
        ASSERT_TRUE(QDir().mkpath(otherProject()));
    }
    QString project() const { return dir.filePath("A.bundle/Contents/Resources"); }
    QString otherProject() const { return dir.filePath("B.bundle/Contents/Resources"); }
    QString storeFile(const QString& folder) const { return folder + "/Store.xml"; }
    QString databaseFile(const QString& folder) const { return folder + "/Database.xml"; }

    QTemporaryDir dir;
};

// ---- The shop

TEST_F(BackgroundWorkTest, AShopReplacedAndSavedDuringASaveIsWhatStays)
{
    LocalStore shop;
    shop.setPath(project());
    shop.setNewItems(products(kLarge, "old"));
    std::optional<Error> inner{Error{}};
    InsideTheWait replace([&] {
        shop.setNewItems(products(10, "new"));
        inner = shop.quickSave();
    });
    EXPECT_FALSE(shop.quickSave());
    ASSERT_TRUE(replace.ran) << "the save ended before the loop turned";
    EXPECT_FALSE(inner);
    EXPECT_EQ(shop.numberOfRecords(), 10);
    const QVariantMap records = readTree(storeFile(project())).value("Records").toMap();
    EXPECT_EQ(records.size(), 10) << "the older, larger shop landed over the newer one";
    EXPECT_EQ(records.first().toMap().value("DataManagerItemTitle").toString(), "new");
}

TEST_F(BackgroundWorkTest, AProductEditedDuringASaveIsWrittenAsItWasWhenTheSaveBegan)
{
    LocalStore shop;
    shop.setPath(project());
    shop.setNewItems(products(kLarge, "before"));
    const StoreProductPtr edited = shop.recordWithUUID("Record-050000");
    ASSERT_TRUE(edited);
    InsideTheWait edit([&] {
        // An answer sets the product's fields while the worker writes it.
        for (int i = 0; i < 1000; ++i)
            edited->setName(QStringLiteral("after %1").arg(i));
        shop.deleteRecordWithUUID("Record-000001");
    });
    EXPECT_FALSE(shop.quickSave());
    ASSERT_TRUE(edit.ran);
    EXPECT_EQ(edited->name(), "after 999");
    EXPECT_EQ(shop.numberOfRecords(), kLarge - 1);
    const QVariantMap records = readTree(storeFile(project())).value("Records").toMap();
    EXPECT_EQ(records.size(), kLarge);
    EXPECT_EQ(records.value("Record-050000").toMap().value("DataManagerItemTitle").toString(), "before");

    EXPECT_FALSE(shop.quickSave());
    const QVariantMap again = readTree(storeFile(project())).value("Records").toMap();
    EXPECT_EQ(again.size(), kLarge - 1);
    EXPECT_EQ(again.value("Record-050000").toMap().value("DataManagerItemTitle").toString(), "after 999");
}

TEST_F(BackgroundWorkTest, AFileWrittenDuringASaveOfAProjectLandsAtOnceAndStays)
{
    LocalStore shop;
    shop.setPath(project());
    shop.setNewItems(products(kLarge, "saved"));
    const QString cache = dir.filePath("cache/feed.plist");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(cache).path()));
    bool written = false;
    QByteArray seenAtOnce;
    {
        // A save of the project whose rename never comes: the batch is dropped.
        AtomicFile::Batch batch;
        InsideTheWait write([&] {
            written = AtomicFile::write(cache, "fresh");
            seenAtOnce = contents(cache);
        });
        EXPECT_FALSE(shop.quickSave());
        ASSERT_TRUE(write.ran);
        EXPECT_FALSE(QFileInfo::exists(storeFile(project()))) << "the save's own file waits for its batch";
    }
    EXPECT_TRUE(written);
    EXPECT_EQ(seenAtOnce, "fresh") << "an unrelated write waited for the save's batch";
    EXPECT_EQ(contents(cache), "fresh");
    EXPECT_FALSE(QFileInfo::exists(storeFile(project())));
}

TEST_F(BackgroundWorkTest, AShopSavedInsideAProjectSaveIsNotPutBackByTheBatch)
{
    LocalStore shop;
    shop.setPath(project());
    shop.setNewItems(products(kLarge, "old"));
    AtomicFile::Batch batch;
    InsideTheWait replace([&] {
        shop.setNewItems(products(3, "new"));
        EXPECT_FALSE(shop.quickSave());
    });
    EXPECT_FALSE(shop.quickSave());
    ASSERT_TRUE(replace.ran);
    EXPECT_TRUE(batch.commit());
    EXPECT_EQ(readTree(storeFile(project())).value("Records").toMap().size(), 3);
}

TEST_F(BackgroundWorkTest, AnAnswerForThePreviousProjectCannotWriteOverTheShopBeingRead)
{
    LocalStore shop;
    shop.setPath(otherProject());
    shop.setNewItems(products(kLarge, "B"));
    ASSERT_FALSE(shop.quickSave());
    const QByteArray before = contents(storeFile(otherProject()));

    // Project A's shop is in memory when B's is read; A's cloud answer comes meanwhile.
    shop.setNewItems(products(4, "A"));
    std::optional<Error> stale;
    InsideTheWait answer([&] {
        shop.setNewItems(products(4, "A from the cloud"));
        stale = shop.quickSave();
    });
    EXPECT_FALSE(shop.loadStoreWithPath(otherProject()));
    ASSERT_TRUE(answer.ran);
    EXPECT_TRUE(stale) << "a save of the shop while its file was read said nothing";
    EXPECT_EQ(shop.numberOfRecords(), kLarge);
    EXPECT_EQ(contents(storeFile(otherProject())), before) << "B's shop file was written over";
}

// ---- The catalogs

QVariantMap tableOf(int rows, const QString& title)
{
    PropertyList::OrderedDictionary records;
    QVariantList categoryItems;
    for (int n = 0; n < rows; ++n) {
        const QString id = QStringLiteral("Item-%1").arg(n, 6, 10, QLatin1Char('0'));
        const QVariantMap record{{"DataManagerItemUUID", id}, {"DataManagerItemTitle", title}};
        records.keys.append(id);
        records.values.insert(id, record);
    }
    return {{"Name", "Wines"}, {"Type", "Recipe"}, {"UUID", "Table-1"}, {"Categories", QVariantList()},
            {"Records", QVariant::fromValue(records)}};
}

QVariantMap savedRecords(const QString& file)
{
    return readTree(file).value("Tables").toList().value(0).toMap().value("Records").toMap();
}

TEST_F(BackgroundWorkTest, CatalogsReplacedAndSavedDuringASaveAreWhatStays)
{
    LocalDBManager& catalogs = LocalDBManager::sharedManager();
    catalogs.setPath(project());
    catalogs.setTables({tableOf(kLarge, "old")});
    std::optional<Error> inner{Error{}};
    InsideTheWait replace([&] {
        catalogs.setTables({tableOf(5, "new")});
        inner = catalogs.quickSave();
    });
    EXPECT_FALSE(catalogs.quickSave());
    ASSERT_TRUE(replace.ran);
    EXPECT_FALSE(inner);
    const QVariantMap records = savedRecords(databaseFile(project()));
    EXPECT_EQ(records.size(), 5);
    EXPECT_EQ(records.first().toMap().value("DataManagerItemTitle").toString(), "new");
    catalogs.setTables({});
}

TEST_F(BackgroundWorkTest, ARecordEditedDuringACatalogSaveIsWrittenAsItWasWhenTheSaveBegan)
{
    LocalDBManager& catalogs = LocalDBManager::sharedManager();
    catalogs.setPath(project());
    catalogs.setTables({tableOf(kLarge, "before")});
    const CatalogItemPtr record = catalogs.tableAtIndex(0)->recordWithUUID("Item-050000");
    ASSERT_TRUE(record);
    std::optional<HeldFile> held;
    InsideTheWait edit([&] {
        // The geocoder's answer sets the record's values while it is written.
        for (int i = 0; i < 1000; ++i)
            record->setValue("DataManagerItemTitle", QStringLiteral("after %1").arg(i));
        held.emplace(databaseFile(project()));
        catalogs.saveInBackground();
    });
    EXPECT_FALSE(catalogs.quickSave());
    ASSERT_TRUE(edit.ran);
    EXPECT_EQ(savedRecords(databaseFile(project())).value("Item-050000").toMap().value("DataManagerItemTitle"), "before");
    held->release();
    // The background save asked for meanwhile follows, with the edit.
    EXPECT_FALSE(catalogs.waitForBackgroundSave());
    EXPECT_EQ(savedRecords(databaseFile(project())).value("Item-050000").toMap().value("DataManagerItemTitle"), "after 999");
    catalogs.setTables({});
}

// The catalogs as the file would hold them now.
QVariant savedNow()
{
    return PropertyList::plain(LocalDBManager::sharedManager().savedTables());
}

QVariant savedOnDisk(const QString& file)
{
    return readTree(file).value("Tables");
}

TEST_F(BackgroundWorkTest, EachCatalogSaveWritesTheTreeAndRecordsAsTheyWereWhenItWasAsked)
{
    LocalDBManager& catalogs = LocalDBManager::sharedManager();
    catalogs.setPath(project());
    QVariantMap table = tableOf(kLarge, "before");
    auto record = [](const QString& id) { return QVariantMap{{"DataManagerItemUUID", id}, {"DataManagerItemTitle", "in tree"}}; };
    const QVariantMap inner{{"DataManagerItemUUID", "Category-B"}, {"DataManagerItemTitle", "B"},
                            {"Items", QVariantList{record("Item-000003"), record("Item-000004")}}};
    const QVariantMap outer{{"DataManagerItemUUID", "Category-A"}, {"DataManagerItemTitle", "A"},
                            {"Items", QVariantList{record("Item-000001"), inner, record("Item-000002")}}};
    table.insert("Categories", QVariantList{outer, record("Item-000005")});
    catalogs.setTables({table});
    const LocalDBTablePtr live = catalogs.tableAtIndex(0);
    const CatalogItemPtr categoryA = live->categoryWithUUID("Category-A");
    const CatalogItemPtr categoryB = live->categoryWithUUID("Category-B");
    const CatalogItemPtr nested = categoryB->items().at(1);
    const QVariant asked = savedNow();
    QVariant askedInside;
    std::optional<HeldFile> held;
    InsideTheWait edit([&] {
        // Values, children and records change while the save writes them,
        // then another save is asked for; then they change again before it runs.
        nested->setValue("DataManagerItemTitle", "renamed");
        live->recordWithUUID("Item-050000")->setValue("DataManagerItemTitle", "edited");
        const CatalogItemPtr added = live->addCategory("C", categoryA);
        live->addRecord(CatalogItem::fromDictionary({{"DataManagerItemTitle", "new"}}), added);
        live->root()->liveItems().append(categoryB->liveItems().takeAt(0));
        live->deleteRecordWithUUID("Item-000007");
        live->addRecords({CatalogItem::fromDictionary({{"DataManagerItemTitle", "imported"}})});
        askedInside = savedNow();
        held.emplace(databaseFile(project()));
        catalogs.saveInBackground();
        nested->setValue("DataManagerItemTitle", "renamed again");
        live->deleteCategoryAtIndex(0);
        live->recordWithUUID("Item-050000")->removeValue("DataManagerItemTitle");
        live->addRecords({CatalogItem::fromDictionary({{"DataManagerItemTitle", "later"}})});
    });
    EXPECT_FALSE(catalogs.quickSave());
    ASSERT_TRUE(edit.ran);
    EXPECT_TRUE(savedOnDisk(databaseFile(project())) == asked) << "the save did not write the catalogs as they were when it began";
    held->release();
    EXPECT_FALSE(catalogs.waitForBackgroundSave());
    EXPECT_TRUE(savedOnDisk(databaseFile(project())) == askedInside) << "the background save did not write them as they were when asked";
    EXPECT_FALSE(askedInside == savedNow());
    EXPECT_EQ(nested->title(), "renamed again");
    catalogs.setTables({});
}

TEST_F(BackgroundWorkTest, AFileWrittenDuringACatalogSaveOfAProjectLandsAtOnce)
{
    LocalDBManager& catalogs = LocalDBManager::sharedManager();
    catalogs.setPath(project());
    catalogs.setTables({tableOf(kLarge, "saved")});
    const QString screenshot = dir.filePath("listing/shot.png");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(screenshot).path()));
    QByteArray seenAtOnce;
    {
        AtomicFile::Batch batch;
        InsideTheWait write([&] {
            EXPECT_TRUE(AtomicFile::write(screenshot, "png"));
            seenAtOnce = contents(screenshot);
        });
        EXPECT_FALSE(catalogs.quickSave());
        ASSERT_TRUE(write.ran);
        EXPECT_TRUE(batch.commit());
    }
    EXPECT_EQ(seenAtOnce, "png");
    EXPECT_EQ(savedRecords(databaseFile(project())).size(), kLarge);
    catalogs.setTables({});
}

TEST_F(BackgroundWorkTest, AFailedBackgroundSaveIsToldAndKeptUntilASaveSucceeds)
{
    LocalDBManager& catalogs = LocalDBManager::sharedManager();
    const QString gone = dir.filePath("gone/Resources");
    ASSERT_TRUE(QDir().mkpath(gone));
    catalogs.setPath(gone);
    catalogs.setTables({tableOf(10, "edit")});
    QStringList told;
    catalogs.setFailureHandler([&](const Error& error) { told << error.description; });
    ASSERT_TRUE(QDir(dir.filePath("gone")).removeRecursively());
    catalogs.saveInBackground();
    const std::optional<Error> failure = catalogs.waitForBackgroundSave();
    ASSERT_TRUE(failure);
    EXPECT_EQ(told.size(), 1);
    EXPECT_TRUE(catalogs.backgroundFailure());

    ASSERT_TRUE(QDir().mkpath(gone));
    EXPECT_FALSE(catalogs.quickSave());
    EXPECT_FALSE(catalogs.backgroundFailure()) << "the save in place put the edits on disk";
    EXPECT_EQ(savedRecords(databaseFile(gone)).size(), 10);
    catalogs.setFailureHandler({});
    catalogs.setTables({});
}

// A background save into a folder the catalogs have left meanwhile (a
// never-saved project's temporary one, given its place since) fails no file
// the user has: it is not told.
TEST_F(BackgroundWorkTest, AFailedBackgroundSaveIntoAFolderLeftSinceIsNotTold)
{
    LocalDBManager& catalogs = LocalDBManager::sharedManager();
    const QString gone = dir.filePath("temporary/Resources");
    ASSERT_TRUE(QDir().mkpath(gone));
    catalogs.setPath(gone);
    catalogs.setTables({tableOf(10, "edit")});
    QStringList told;
    catalogs.setFailureHandler([&](const Error& error) { told << error.description; });
    ASSERT_TRUE(QDir(dir.filePath("temporary")).removeRecursively());
    catalogs.saveInBackground();
    catalogs.setPath(project());
    catalogs.waitForBackgroundSave();
    EXPECT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
    EXPECT_FALSE(catalogs.backgroundFailure());
    catalogs.setFailureHandler({});
    catalogs.setTables({});
}

// A save in place after a background save of the same file is the newer:
// once it is on disk, the older one's failure is neither told nor kept.
TEST_F(BackgroundWorkTest, ASaveInPlaceOutranksTheFailureOfTheBackgroundSaveBeforeIt)
{
    LocalDBManager& catalogs = LocalDBManager::sharedManager();
    catalogs.setPath(project());
    catalogs.setTables({tableOf(10, "edit")});
    QStringList told;
    catalogs.setFailureHandler([&](const Error& error) { told << error.description; });
    // A folder stands in the file's place while the background save writes,
    // and is gone before the save in place.
    const QString file = QFileInfo(databaseFile(project())).absoluteFilePath();
    ASSERT_TRUE(QDir().mkdir(file));
    std::promise<void> gate;
    const std::shared_future<void> opened = gate.get_future().share();
    const std::shared_future<void> held =
        BackgroundWork::start(file, [opened] { opened.wait_for(std::chrono::seconds(10)); });
    catalogs.saveInBackground();
    BackgroundWork::start(file, [file] { QDir().rmdir(file); });
    gate.set_value();
    EXPECT_FALSE(catalogs.quickSave());
    EXPECT_FALSE(catalogs.waitForBackgroundSave());
    EXPECT_FALSE(catalogs.backgroundFailure());
    EXPECT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
    EXPECT_EQ(savedRecords(file).size(), 10);
    held.wait();
    catalogs.setFailureHandler({});
    catalogs.setTables({});
}

TEST_F(BackgroundWorkTest, AnAnswerForThePreviousProjectCannotWriteOverTheCatalogsBeingRead)
{
    LocalDBManager& catalogs = LocalDBManager::sharedManager();
    catalogs.setPath(otherProject());
    catalogs.setTables({tableOf(kLarge, "B")});
    ASSERT_FALSE(catalogs.quickSave());
    const QByteArray before = contents(databaseFile(otherProject()));

    catalogs.setTables({tableOf(4, "A")});
    const CatalogItemPtr ofA = catalogs.tableAtIndex(0)->recordWithUUID("Item-000001");
    std::optional<Error> stale;
    InsideTheWait answer([&] {
        // The geocoder's answer for a record of A, then A's catalog saved.
        ofA->setValue("DataManagerItemTitle", "A, found on the map");
        stale = catalogs.quickSave();
        catalogs.saveInBackground();
    });
    EXPECT_FALSE(catalogs.loadDatabaseWithPath(otherProject()));
    ASSERT_TRUE(answer.ran);
    EXPECT_TRUE(stale);
    catalogs.waitForBackgroundSave();
    EXPECT_EQ(catalogs.tableAtIndex(0)->numberOfRecords(), kLarge);
    EXPECT_EQ(contents(databaseFile(otherProject())), before) << "B's catalog file was written over";
    catalogs.setTables({});
}

// ---- Jobs of one file

// A file is one file by whichever path names it: by the same path again, or
// through a linked folder.
TEST_F(BackgroundWorkTest, JobsOfOneFileRunInTheOrderAskedAndOthersRunAlongside)
{
    ASSERT_TRUE(QFile::link(dir.filePath("A.bundle"), dir.filePath("Linked.bundle")));
    const QString file = databaseFile(project());
    for (const QString& secondNames : {file, databaseFile(dir.filePath("Linked.bundle/Contents/Resources"))}) {
        SCOPED_TRACE(secondNames.toStdString());
        std::atomic<int> step{0};
        std::atomic<bool> release{false};
        std::vector<int> order;
        std::mutex orderMutex;
        const auto note = [&](int n) {
            const std::lock_guard lock(orderMutex);
            order.push_back(n);
        };
        auto first = BackgroundWork::start(file, [&] {
            while (!release)
                std::this_thread::yield();
            note(1);
        });
        auto second = BackgroundWork::start(secondNames, [&] { note(2); });
        auto other = BackgroundWork::start(databaseFile(otherProject()), [&] { step = 1; });
        other.wait();
        EXPECT_EQ(step, 1) << "a job of another file waited for this one";
        // Given the time to run, it does not before the one asked before it.
        EXPECT_NE(second.wait_for(std::chrono::milliseconds(200)), std::future_status::ready);
        release = true;
        second.wait();
        first.wait();
        EXPECT_EQ(order, (std::vector<int>{1, 2}));
    }
}

// Work that throws on a worker (memory running out) ends there, as a
// failure with its reason: it reaches neither the window's thread nor the
// end of the program, and the files it wrote for the caller's save never land.
TEST_F(BackgroundWorkTest, WorkThatThrowsEndsAsAFailureWithItsReason)
{
    const QString file = databaseFile(project());
    const struct {
        const char* what;
        std::function<void()> fail;
        QString reason;
    } cases[] = {
        {"memory ran out", [] { throw std::bad_alloc(); }, "There was not enough memory free for it."},
        {"another exception", [] { throw std::runtime_error("disk on fire"); }, "It stopped on an unexpected error (disk on fire)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AtomicFile::Batch batch;
        const std::optional<QString> failed = BackgroundWork::run(
            "Saving",
            [&] {
                EXPECT_TRUE(AtomicFile::write(file, "half a save"));
                c.fail();
            },
            file);
        ASSERT_TRUE(failed);
        EXPECT_EQ(*failed, c.reason);
        EXPECT_TRUE(batch.commit());
        EXPECT_FALSE(QFileInfo::exists(file)) << "the file of work that failed landed";

        const std::shared_future<void> started = BackgroundWork::start(file, c.fail);
        started.wait();
        EXPECT_NO_THROW(started.get());
    }
}

// ---- The order of writes

// A batch stages a file; then another thread writes it anew, at once or in a
// batch of its own, while the first batch commits. Whichever renames first,
// the newer data stays. The commit comes once the other write has its bytes,
// a little later each round, over about the time that write still takes, so
// that the two meet at every point of it. In memory where the system has a
// folder there, so that the rounds are not spent waiting for the disk.
TEST_F(BackgroundWorkTest, TheNewestWriteOfAFileStaysWhateverTheOrderOfThreads)
{
    using Clock = std::chrono::steady_clock;
    constexpr int kRounds = 500;
    const QTemporaryDir inMemory(QStringLiteral("/dev/shm/orvalis-XXXXXX"));
    const QString folder = inMemory.isValid() ? inMemory.path() : project();
    const QString file = databaseFile(folder);
    for (const bool batched : {false, true}) {
        SCOPED_TRACE(batched ? "the newer write in a batch" : "the newer write at once");
        Clock::duration rest = std::chrono::microseconds(50);
        int olderStayed = 0;
        int failed = 0;
        for (int round = 0; round < kRounds; ++round) {
            const QByteArray newer = "newer " + QByteArray::number(round);
            std::atomic<bool> staged{false};
            std::atomic<bool> producing{false};
            bool written = false;
            Clock::duration took{};
            std::thread other([&] {
                while (!staged)
                    std::this_thread::yield();
                Clock::time_point produced;
                std::optional<AtomicFile::Batch> batch;
                if (batched)
                    batch.emplace();
                written = AtomicFile::write(file, [&](QIODevice& device) {
                    produced = Clock::now();
                    producing = true;
                    return device.write(newer) == newer.size();
                }) && (!batch || batch->commit());
                took = Clock::now() - produced;
                producing = true; // also when the write failed before its bytes
            });
            AtomicFile::Batch batch;
            const bool stagedOlder = AtomicFile::write(file, "older");
            staged = true;
            while (!producing)
                std::this_thread::yield();
            const Clock::time_point commitAt = Clock::now() + rest * (round % 48) / 32;
            while (Clock::now() < commitAt) {
            }
            const bool committed = batch.commit();
            other.join();
            rest = (rest * 7 + took) / 8;
            if (!stagedOlder || !committed || !written)
                ++failed;
            else if (contents(file) != newer)
                ++olderStayed;
        }
        EXPECT_EQ(failed, 0);
        EXPECT_EQ(olderStayed, 0) << "an older staged copy was renamed over the newer write";
        EXPECT_TRUE(QDir(folder).entryList(QDir::Hidden | QDir::Files).filter(".Database.xml.").isEmpty())
            << "a dropped copy was left beside the file";
    }
}

} // namespace backgroundtests
} // namespace

#ifdef BACKGROUND_WORK_OWN_MAIN
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
#endif
