#include "Store/LocalStore.h"
#include "Store/PushJournal.h"

#include "Platform/AtomicFile.h"
#include "Platform/BackgroundWork.h"
#include "Platform/Localized.h"
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PropertyList.h"
#include "support/AddressSpaceLimit.h"
#include "support/CutRead.h"
#include "support/ThreadsTaken.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>
#include <csignal>
#include <cstdlib>
#include <future>
#include <thread>
#include <vector>
#include <sys/resource.h>
#include <gtest/gtest.h>

namespace {

QString fixtureFolder()
{
    return QStringLiteral(ORVALIS_TEST_DATA "/Store/Fixtures");
}

QVariantMap readFile(const QString& folder)
{
    const auto root = PropertyList::read(QDir(folder).filePath("Store.xml"));
    return root ? root->toMap() : QVariantMap{{"unreadable", true}};
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

StoreCategoryPtr localCategory(const QString& id, qint32 index, std::optional<QString> name)
{
    auto c = std::make_shared<StoreCategory>();
    c->setObjectId(id);
    c->setIndex(index);
    c->setName(std::move(name));
    return c;
}

StoreProductPtr localProduct(const QString& id, qint32 index = 0, qint32 indexInCategory = 0)
{
    auto p = std::make_shared<StoreProduct>();
    p->setObjectId(id);
    p->setIndex(index);
    p->setIndexInCategory(indexInCategory);
    return p;
}

template <typename T>
QStringList localIds(const QList<std::shared_ptr<T>>& list)
{
    QStringList out;
    for (const auto& e : list)
        out << e->objectId().value_or("?");
    return out;
}

} // namespace

TEST(LocalStore, EmptyShopWritesTheEnvelope)
{
    QTemporaryDir dir;
    LocalStore store;
    EXPECT_FALSE(store.saveStoreWithPath(dir.path()));
    const QVariantMap top = readFile(dir.path());
    const QVariantMap expected{{"Version", qint64(100)}, {"Categories", QVariantMap()},
                               {"Records", QVariantMap()}, {"Menus", QVariantMap()}};
    EXPECT_EQ(top, expected);
    EXPECT_EQ(top.value("Version").typeId(), QMetaType::LongLong);
}

TEST(LocalStore, EveryWrittenFieldRoundTrips)
{
    QTemporaryDir dir;
    LocalStore store;

    auto c = localCategory("Category-1", 3, "Drinks");
    c->setActive(false);
    c->setSubTitle(""); // empty, not absent: written and read back empty
    c->setImageName("drinks.png");
    c->setImageURL("https://example.invalid/drinks.png");
    auto bare = localCategory("Category-2", -4, std::nullopt);
    bare->setActive(true);
    store.setNewCategories({c, bare});

    auto p = localProduct("Record-1", -2, 5);
    p->setActive(true);
    p->setName(QString::fromUtf8("Caf\u00e9 & <cr\u00e8me>"));
    p->setSubTitle("Hot");
    p->setImageName("cafe.jpg");
    p->setImageURL("https://example.invalid/cafe.jpg");
    p->setDescriptionText("");
    p->setDescriptionHTML("<b>strong</b>");
    p->setDescriptionData(QByteArray("rtfd\0\x01\xff", 7));
    p->setUnitPrice(1250);
    p->setCategoryId("Category-1");
    auto unpriced = localProduct("Record-2");
    store.setNewItems({p, unpriced});
    ASSERT_FALSE(store.saveStoreWithPath(dir.path()));

    const QVariantMap expectedCategory{
        {"DataManagerItemActive", false},
        {"DataManagerItemIndex", qint64(3)},
        {"DataManagerItemUUID", "Category-1"},
        {"DataManagerItemTitle", "Drinks"},
        {"DataManagerItemSubTitle", ""},
        {"DataManagerItemImage", "drinks.png"},
        {"DataManagerItemImageURL", "https://example.invalid/drinks.png"},
    };
    const QVariantMap expectedBare{
        {"DataManagerItemActive", true}, {"DataManagerItemIndex", qint64(-4)}, {"DataManagerItemUUID", "Category-2"}};
    const QVariantMap expectedProduct{
        {"DataManagerItemActive", true},
        {"DataManagerItemIndex", qint64(-2)},
        {"DataManagerItemIndexBis", qint64(5)},
        {"DataManagerItemUUID", "Record-1"},
        {"DataManagerItemTitle", QString::fromUtf8("Caf\u00e9 & <cr\u00e8me>")},
        {"DataManagerItemSubTitle", "Hot"},
        {"DataManagerItemImage", "cafe.jpg"},
        {"DataManagerItemImageURL", "https://example.invalid/cafe.jpg"},
        {"DataManagerItemDescription", ""},
        {"DataManagerItemDescriptionHTML", "<b>strong</b>"},
        {"DataManagerItemDescriptionData", QByteArray("rtfd\0\x01\xff", 7)},
        {"DataManagerItemSize1Price", qint64(1250)},
        {"DataManagerItemCategoryUUID", "Category-1"},
    };
    const QVariantMap expectedUnpriced{
        {"DataManagerItemActive", false}, {"DataManagerItemIndex", qint64(0)}, {"DataManagerItemIndexBis", qint64(0)},
        {"DataManagerItemUUID", "Record-2"}, {"DataManagerItemSize1Price", qint64(0)}};

    // The file is written byte for byte as before: it changes only with what it says.
    EXPECT_EQ(fileBytes(dir.filePath("Store.xml")), fileBytes(fixtureFolder() + "/EveryField.xml"));
    const QVariantMap top = readFile(dir.path());
    EXPECT_EQ(top.value("Categories").toMap(),
              (QVariantMap{{"Category-1", expectedCategory}, {"Category-2", expectedBare}}));
    EXPECT_EQ(top.value("Records").toMap(), (QVariantMap{{"Record-1", expectedProduct}, {"Record-2", expectedUnpriced}}));

    LocalStore loaded;
    ASSERT_FALSE(loaded.loadStoreWithPath(dir.path()));
    ASSERT_EQ(loaded.allCategories().size(), 2);
    ASSERT_EQ(loaded.numberOfRecords(), 2);
    EXPECT_EQ(LocalStore::exportCategory(*loaded.allCategories().value("Category-1")), expectedCategory);
    EXPECT_EQ(LocalStore::exportCategory(*loaded.allCategories().value("Category-2")), expectedBare);
    EXPECT_EQ(LocalStore::exportProduct(*loaded.recordWithUUID("Record-1")), expectedProduct);
    EXPECT_EQ(LocalStore::exportProduct(*loaded.recordWithUUID("Record-2")), expectedUnpriced);

    // Absent and empty stay apart in the entities too.
    const StoreProductPtr back = loaded.recordWithUUID("Record-1");
    EXPECT_EQ(back->descriptionText(), QString(""));
    EXPECT_EQ(back->unitPrice(), 1250);
    EXPECT_EQ(back->categoryId(), "Category-1");
    const StoreProductPtr backBare = loaded.recordWithUUID("Record-2");
    EXPECT_FALSE(backBare->name());
    EXPECT_FALSE(backBare->descriptionText());
    EXPECT_FALSE(backBare->descriptionData());
    EXPECT_FALSE(backBare->categoryId());
    EXPECT_FALSE(loaded.allCategories().value("Category-2")->name());
}

TEST(LocalStore, ReadsAHandWrittenAppleFile)
{
    LocalStore store;
    ASSERT_FALSE(store.loadStoreWithPath(fixtureFolder()));

    ASSERT_EQ(store.allCategories().size(), 2); // the string entry is no category
    const StoreCategoryPtr pizzas = store.allCategories().value("Category-6F1C2B8A-0D3E-4F55-9A7B-1C2D3E4F5A6B");
    ASSERT_TRUE(pizzas);
    EXPECT_TRUE(pizzas->active());
    EXPECT_EQ(pizzas->index(), 2);
    EXPECT_EQ(pizzas->name(), "Pizzas & Co");
    EXPECT_EQ(pizzas->imageName(), "pizzas.jpg");
    EXPECT_FALSE(pizzas->imageURL());
    // No UUID inside: filed under the key it stands under, so a save keeps it.
    const StoreCategoryPtr desserts = store.allCategories().value("old-key");
    ASSERT_TRUE(desserts);
    EXPECT_EQ(desserts->objectId(), "old-key");
    EXPECT_EQ(desserts->index(), -1);
    EXPECT_EQ(desserts->subTitle(), QString(""));

    const StoreProductPtr margherita = store.recordWithUUID("Record-1");
    ASSERT_TRUE(margherita);
    EXPECT_EQ(margherita->index(), 7);
    EXPECT_EQ(margherita->descriptionText(), "Tomato, mozzarella, basil");
    EXPECT_EQ(margherita->descriptionHTML(), "<p>Tomato</p>");
    EXPECT_EQ(margherita->descriptionData(), QByteArray("rtfd\0", 5));
    EXPECT_EQ(margherita->imageURL(), "https://example.invalid/margherita.jpg");
    EXPECT_EQ(margherita->unitPrice(), 0); // written before prices were kept
    // Hand-edited values read as Foundation reads them.
    const StoreProductPtr edited = store.recordWithUUID("Record-2");
    ASSERT_TRUE(edited);
    EXPECT_TRUE(edited->active());
    EXPECT_EQ(edited->index(), 12);
    EXPECT_EQ(edited->indexInCategory(), 3);

    const QVariantList menus = store.orderedMenus();
    ASSERT_EQ(menus.size(), 1);
    EXPECT_EQ(menus[0].toMap().value("DataManagerItemTitle"), "Lunch");
}

TEST(LocalStore, MenusReadAreWrittenBack)
{
    QTemporaryDir dir;
    LocalStore store;
    ASSERT_FALSE(store.loadStoreWithPath(fixtureFolder()));
    const QVariantMap menus = readFile(fixtureFolder()).value("Menus").toMap();
    ASSERT_FALSE(menus.isEmpty());
    ASSERT_FALSE(store.saveStoreWithPath(dir.path()));
    EXPECT_EQ(readFile(dir.path()).value("Menus").toMap(), menus);
    store.resetStore();
    EXPECT_TRUE(store.orderedMenus().isEmpty());
}

TEST(LocalStore, OrderedLists)
{
    LocalStore store;
    store.setNewCategories({localCategory("b", 1, "B"), localCategory("a", 1, "A"), localCategory("c", 0, "C"),
                            localCategory("n", 1, std::nullopt), localCategory("z", -1, "Z")});
    QStringList names;
    for (const auto& c : store.orderedCategories())
        names << c->name().value_or("(none)");
    EXPECT_EQ(names, (QStringList{"Z", "C", "(none)", "A", "B"}));

    // Products of different categories all come out, by their place in their own category.
    auto p1 = localProduct("p1", 5, 2);
    p1->setCategoryId("x");
    auto p2 = localProduct("p2", -3, 0);
    p2->setCategoryId("y");
    auto p3 = localProduct("p3", 0, 1);
    store.setNewItems({p1, p2, p3});
    EXPECT_EQ(localIds(store.orderedRecordsInCategory()), (QStringList{"p2", "p3", "p1"}));
    EXPECT_EQ(localIds(store.orderedRecords()), (QStringList{"p2", "p3", "p1"}));
}

TEST(LocalStore, MissingFileKeepsTheShop)
{
    QTemporaryDir dir;
    LocalStore store;
    store.addCategory("Kept");
    EXPECT_FALSE(store.loadStoreWithPath(dir.path()));
    EXPECT_EQ(store.allCategories().size(), 1);
    EXPECT_FALSE(QFile::exists(dir.filePath("Store.xml")));
}

// Once the shop is made, the file's tree is let go on a worker. With no
// thread to be had, a job handed to Qt's pool never ran, and the pool, which
// the application's end waits for, never ended: Quit hung for good.
TEST(LocalStore, AReadWhoseTreeNoWorkerCanFreeLetsTheProgramEnd)
{
    QTemporaryDir dir;
    {
        LocalStore written;
        written.addCategory("Teas");
        written.addRecord(localProduct("Product-1"));
        ASSERT_FALSE(written.saveStoreWithPath(dir.path()));
    }
    // The child has none of this process's threads: the pool must hold none.
    QThreadPool::globalInstance()->waitForDone();
    const std::string ended = runWithinAddressSpace(48 << 20, 30000, [&] {
        LocalStore store;
        std::optional<Error> error;
        std::promise<void> go;
        std::shared_future<void> goes = go.get_future().share();
        // Off the window's thread the file is read in place: only letting
        // its tree go would take a thread. That one is made before they go.
        std::thread reader([&] {
            goes.wait();
            error = store.loadStoreWithPath(dir.path());
        });
        std::optional<ThreadsTaken> taken;
        taken.emplace();
        const bool refused = taken->refused();
        go.set_value();
        reader.join();
        if (!refused)
            return 1;
        if (error || store.numberOfRecords() != 1)
            return 2;
        taken.reset();
        // What the application's end waits for.
        if (!QThreadPool::globalInstance()->waitForDone(5000))
            return 3;
        const QDeadlineTimer deadline(5000);
        while (BackgroundWork::runningJobs() > 0) {
            if (deadline.hasExpired())
                return 4;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return 0;
    });
    EXPECT_EQ(ended, "exit 0");
}

TEST(LocalStore, UnreadableFileIsReportedAndNeverReplacedByAnEmptyShop)
{
    const struct {
        QByteArray bytes;
        const char* reason; // in the user's words
    } garbage[] = {
        {"this is not a property list", "STORE_FILE_DAMAGED"},
        {"<?xml version=\"1.0\"?><plist version=\"1.0\"><array><string>x</string></array></plist>", "STORE_FILE_NOT_A_SHOP"},
    };
    QObject observer;
    QStringList setAside;
    NotificationCenter::defaultCenter().addObserver(&observer, "FileSetAside", [&](QObject*, const QVariantMap& info) {
        setAside << info.value("text").toString();
    });
    for (const auto& [bytes, reason] : garbage) {
        setAside.clear();
        QTemporaryDir dir;
        const QString file = dir.filePath("Store.xml");
        writeBytes(file, bytes);

        LocalStore store;
        store.addCategory("From an earlier project");
        LogCapture log;
        const std::optional<Error> error = store.loadStoreWithPath(dir.path());
        ASSERT_TRUE(error) << bytes.constData();
        EXPECT_EQ(error->domain, "LocalStore");
        EXPECT_EQ(error->code, 2);
        // The reason first in words of the user's (a damaged file's parser's after them).
        ASSERT_NE(Localized(reason), reason);
        const QString opening = Localized("STORE_FILE_UNREADABLE").section("%2", 0, 0).arg("Store.xml")
                              + Localized(reason).section("%1", 0, 0);
        EXPECT_TRUE(error->description.startsWith(opening)) << error->description.toStdString();
        EXPECT_FALSE(store.storeHasCategory());

        // Saving the empty shop leaves the user's file alone.
        store.setPath(dir.path());
        EXPECT_FALSE(store.quickSave());
        EXPECT_EQ(fileBytes(file), bytes);

        // A real shop is saved, and the unreadable file is kept beside it,
        // said once with where it is.
        store.addCategory("New");
        EXPECT_FALSE(store.quickSave());
        EXPECT_EQ(fileBytes(file + ".unreadable"), bytes);
        EXPECT_EQ(readFile(dir.path()).value("Categories").toMap().size(), 1);
        EXPECT_FALSE(store.quickSave());
        EXPECT_FALSE(QFileInfo::exists(file + ".unreadable-2"));
        EXPECT_EQ(setAside, QStringList{Localized("STORE_FILE_SET_ASIDE").arg(QFileInfo(file).absoluteFilePath() + ".unreadable")});
    }
}

TEST(LocalStore, FailedSaveIsLoggedAndReturned)
{
    QTemporaryDir dir;
    writeBytes(dir.filePath("plain-file"), "x");
    LocalStore store;
    store.addCategory("Lost?");
    LogCapture log;
    const std::optional<Error> error = store.saveStoreWithPath(dir.filePath("plain-file"));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain, "LocalStore");
    EXPECT_EQ(error->code, 1);
    EXPECT_TRUE(log.contains("Store File not saved in LocalStore"));
    EXPECT_TRUE(store.storeHasCategory());

    const std::optional<Error> noFolder = store.quickSave(); // no path set yet
    ASSERT_TRUE(noFolder);
    EXPECT_EQ(noFolder->code, 3);
}

// The copy a save takes of a large shop grows with it: memory running out
// while it is taken once ended the program. The save fails with its reason,
// the shop stays as it was, and the file on disk too.
TEST(LocalStore, ASaveThatMemoryStopsFailsWithItsReason)
{
    QTemporaryDir dir;
    LocalStore store;
    store.addCategory("Teas");
    ASSERT_FALSE(store.saveStoreWithPath(dir.path()));
    const QByteArray before = fileBytes(dir.filePath("Store.xml"));
    constexpr int kProducts = 100000;
    for (int i = 0; i < kProducts; ++i)
        store.addRecord(localProduct(QString("Product-%1").arg(i), i));

    const std::string ended = runWithinAddressSpace(4 << 20, 60000, [&] {
        // Less room than even the copy's list takes (3 MB: the products'
        // fields are shared, not copied), and far less than the file's tree.
        useUpHeldRoom(256 << 10);
        const std::optional<Error> error = store.saveStoreWithPath(dir.path());
        if (!error)
            return 1;
        if (error->description != Localized("STORE_FILE_NOT_SAVED").arg(Localized("BackgroundWorkOutOfMemory")))
            return 2;
        return store.numberOfRecords() == kProducts ? 0 : 3;
    });
    EXPECT_EQ(ended, "exit 0");
    EXPECT_EQ(fileBytes(dir.filePath("Store.xml")), before);
}

TEST(LocalStore, CategoriesAndRecordsByIdAndPosition)
{
    LocalStore store;
    store.addCategory("Same");
    store.addCategory("Same");
    ASSERT_EQ(store.allCategories().size(), 2);
    const QRegularExpression idForm("^Category-[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$");
    for (auto it = store.allCategories().cbegin(); it != store.allCategories().cend(); ++it) {
        EXPECT_TRUE(idForm.match(it.key()).hasMatch()) << it.key().toStdString();
        EXPECT_EQ(it.value()->objectId(), it.key());
        EXPECT_FALSE(it.value()->active());
    }
    store.deleteCategoryWithUUID(store.allCategories().firstKey());
    EXPECT_EQ(store.allCategories().size(), 1);

    // A later product with the same id replaces the earlier one.
    auto first = localProduct("r1");
    auto second = localProduct("r1");
    store.setNewItems({first, second, localProduct("r2")});
    EXPECT_EQ(store.numberOfRecords(), 2);
    EXPECT_EQ(store.recordWithUUID("r1"), second);

    EXPECT_EQ(store.recordAtIndex(1), store.recordWithUUID("r2"));
    EXPECT_FALSE(store.recordAtIndex(store.numberOfRecords()));
    EXPECT_FALSE(store.recordAtIndex(-1));
    // Positions follow changes to the shop.
    store.addRecord(localProduct("r0"));
    EXPECT_EQ(store.recordAtIndex(0), store.recordWithUUID("r0"));
    store.deleteRecordWithUUID("r0");
    EXPECT_EQ(store.recordAtIndex(0), second);

    const QVariantMap listCategory{{"Items", QVariantList{"item0"}}};
    EXPECT_EQ(store.itemAtIndex(0, listCategory), QVariant("item0"));
    EXPECT_EQ(store.itemAtIndex(1, listCategory).value<StoreProductPtr>(), store.recordWithUUID("r2"));
    EXPECT_EQ(store.itemAtIndex(0).value<StoreProductPtr>(), second);
    EXPECT_FALSE(store.itemAtIndex(2).isValid());
    EXPECT_FALSE(store.itemAtIndex(-1, listCategory).isValid());
}

namespace {

QStringList sortedKeys(const QStringList& keys)
{
    QStringList sorted = keys;
    sorted.sort();
    return sorted;
}

QStringList sortedIds(const QSet<QString>& ids)
{
    return sortedKeys(QStringList(ids.cbegin(), ids.cend()));
}

// Two categories and four products of a shop whose push starts; p1 and p2
// are in A, p3 and p4 in B.
void fillPushedShop(LocalStore& store, const QString& folder)
{
    store.setNewCategories({localCategory("local-A", 0, "A"), localCategory("local-B", 1, "B")});
    QList<StoreProductPtr> products;
    for (const QString& id : {"p1", "p2", "p3", "p4"}) {
        products << localProduct(id);
        products.last()->setCategoryId(id < "p3" ? "local-A" : "local-B");
        products.last()->setUnitPrice(250);
    }
    store.setNewItems(products);
    store.setPath(folder);
}

} // namespace

// A push stopped midway (the program killed) leaves the shop's file, written
// as it started with every record unsent, and its journal: read again, each
// record the online store took is under its id there, its products follow
// a category, the rest stays unsent and the product made without its price
// is to be completed. A record whose create went out, its answer not noted
// whole, is uncertain, with the name and category its create carried (not
// known from an older version's note or file). A line the stop cut short, and lines for records the
// shop no longer holds, change nothing. Once the file is written the journal
// goes; put back beside the file that holds it, it changes nothing either.
TEST(LocalStore, WhatAPushStoppedMidwayNotedIsReadWithTheShop)
{
    const QSet<QString> everything{"local-A", "local-B", "p1", "p2", "p3", "p4"};
    // The bytes of the lines the push notes for p3's create going out and
    // for its answer: a stop leaves part of one.
    QByteArray sending;
    QByteArray line;
    // p3's create carried another name than the shop's record has now.
    const PushJournal::Sent sent{"P3 as sent", "cloud-B"};
    {
        QTemporaryDir scratch;
        LocalStore store;
        fillPushedShop(store, scratch.path());
        ASSERT_FALSE(store.startPush(everything, {}));
        ASSERT_FALSE(store.noteSending("p3", sent));
        sending = fileBytes(PushJournal::path(scratch.path()));
        ASSERT_FALSE(store.notePushed("p3", "cloud-p3", false));
        line = fileBytes(PushJournal::path(scratch.path())).mid(sending.size());
        ASSERT_TRUE(sending.endsWith('\n'));
        ASSERT_TRUE(line.endsWith('\n'));
    }
    const auto append = [](const QString& folder, const QByteArray& bytes) {
        QFile journal(PushJournal::path(folder));
        ASSERT_TRUE(journal.open(QIODevice::Append));
        journal.write(bytes);
    };
    const struct {
        const char* name;
        std::function<void(const QString& folder)> afterTheStop;
        QStringList categories, records, unsent, incomplete, uncertain;
        std::optional<PushJournal::Sent> p3SentAs = {};
    } rows[] = {
        {"every line whole", {}, {"cloud-A", "cloud-B"}, {"cloud-p1", "cloud-p2", "p3", "p4"}, {"p3", "p4"}, {"cloud-p2"}, {}},
        {"a torn last line", [&](const QString& folder) { append(folder, line.left(line.size() / 2)); },
         {"cloud-A", "cloud-B"}, {"cloud-p1", "cloud-p2", "p3", "p4"}, {"p3", "p4"}, {"cloud-p2"}, {}},
        {"a last line torn at its end", [&](const QString& folder) { append(folder, line.chopped(1)); },
         {"cloud-A", "cloud-B"}, {"cloud-p1", "cloud-p2", "p3", "p4"}, {"p3", "p4"}, {"cloud-p2"}, {}},
        {"a create gone out, then its answer", [&](const QString& folder) { append(folder, sending + line); },
         {"cloud-A", "cloud-B"}, {"cloud-p1", "cloud-p2", "cloud-p3", "p4"}, {"p4"}, {"cloud-p2"}, {}},
        {"a create gone out, its answer not noted", [&](const QString& folder) { append(folder, sending); },
         {"cloud-A", "cloud-B"}, {"cloud-p1", "cloud-p2", "p3", "p4"}, {"p3", "p4"}, {"cloud-p2"}, {"p3"}, sent},
        {"a create gone out, the note of its answer torn",
         [&](const QString& folder) { append(folder, sending + line.chopped(1)); },
         {"cloud-A", "cloud-B"}, {"cloud-p1", "cloud-p2", "p3", "p4"}, {"p3", "p4"}, {"cloud-p2"}, {"p3"}, sent},
        {"an older version's note of a create gone out", [&](const QString& folder) { append(folder, "{\"sending\":\"p3\"}\n"); },
         {"cloud-A", "cloud-B"}, {"cloud-p1", "cloud-p2", "p3", "p4"}, {"p3", "p4"}, {"cloud-p2"}, {"p3"}},
        {"an older version's file noting an uncertain record",
         [](const QString& folder) {
             QVariantMap top = readFile(folder);
             top.insert("UncertainInOnlineStore", QVariantList{"p3"});
             ASSERT_TRUE(PropertyList::write(top, QDir(folder).filePath("Store.xml")));
         },
         {"cloud-A", "cloud-B"}, {"cloud-p1", "cloud-p2", "p3", "p4"}, {"p3", "p4"}, {"cloud-p2"}, {"p3"}},
        {"the note of a create about to go out torn", [&](const QString& folder) { append(folder, sending.chopped(1)); },
         {"cloud-A", "cloud-B"}, {"cloud-p1", "cloud-p2", "p3", "p4"}, {"p3", "p4"}, {"cloud-p2"}, {}},
        {"records the shop no longer holds",
         [](const QString& folder) {
             // Written elsewhere: a save in the folder would take the journal.
             QTemporaryDir elsewhere;
             LocalStore other;
             fillPushedShop(other, elsewhere.path());
             other.deleteCategoryWithUUID("local-A");
             other.deleteRecordWithUUID("p1");
             other.deleteRecordWithUUID("p2");
             other.setLeftByPush({"local-B", "p3", "p4"}, {});
             ASSERT_FALSE(other.quickSave());
             writeBytes(QDir(folder).filePath("Store.xml"), fileBytes(elsewhere.filePath("Store.xml")));
         },
         {"cloud-B"}, {"p3", "p4"}, {"p3", "p4"}, {}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir dir;
        {
            LocalStore pushing;
            fillPushedShop(pushing, dir.path());
            ASSERT_FALSE(pushing.startPush(everything, {}));
            EXPECT_EQ(readFile(dir.path()).value("UnsentToOnlineStore").toStringList(), sortedIds(everything));
            ASSERT_FALSE(pushing.notePushed("local-A", "cloud-A", false));
            ASSERT_FALSE(pushing.notePushed("local-B", "cloud-B", false));
            ASSERT_FALSE(pushing.notePushed("p1", "cloud-p1", true));
            ASSERT_FALSE(pushing.noteCompleted("cloud-p1"));
            ASSERT_FALSE(pushing.notePushed("p2", "cloud-p2", true));
            // A save while the push runs leaves its notes.
            ASSERT_FALSE(pushing.quickSave());
            ASSERT_TRUE(QFile::exists(PushJournal::path(dir.path())));
        } // stopped: the push never ends
        if (row.afterTheStop)
            row.afterTheStop(dir.path());
        const QByteArray journal = fileBytes(PushJournal::path(dir.path()));

        const auto expectTheShop = [&](const char* read) {
            SCOPED_TRACE(read);
            LocalStore reopened;
            reopened.setPath(dir.path());
            ASSERT_FALSE(reopened.loadStoreWithPath(dir.path()));
            EXPECT_EQ(reopened.allCategories().keys().join(' ').toStdString(), row.categories.join(' ').toStdString());
            EXPECT_EQ(reopened.allRecords().keys().join(' ').toStdString(), row.records.join(' ').toStdString());
            EXPECT_EQ(sortedIds(reopened.unsentIds()).join(' ').toStdString(), row.unsent.join(' ').toStdString());
            EXPECT_EQ(sortedIds(reopened.incompleteIds()).join(' ').toStdString(), row.incomplete.join(' ').toStdString());
            EXPECT_EQ(sortedIds(reopened.uncertainIds()).join(' ').toStdString(), row.uncertain.join(' ').toStdString());
            EXPECT_EQ(reopened.sentAs("p3"), row.p3SentAs);
            for (const StoreProductPtr& product : reopened.allRecords()) {
                EXPECT_EQ(product->objectId(), reopened.allRecords().key(product));
                EXPECT_TRUE(reopened.allCategories().contains(product->categoryId().value_or(QString())))
                    << product->objectId().value_or(QString()).toStdString();
                EXPECT_EQ(product->unitPrice(), 250);
            }
            ASSERT_FALSE(reopened.quickSave());
            EXPECT_FALSE(QFile::exists(PushJournal::path(dir.path())));
            EXPECT_EQ(readFile(dir.path()).contains("SentToOnlineStoreAs"), row.p3SentAs.has_value());
        };
        expectTheShop("the file and its journal");
        writeBytes(PushJournal::path(dir.path()), journal);
        expectTheShop("the file written since, and the journal put back");
        expectTheShop("the file written since");
    }
}

// A push whose notes cannot be made beside the shop's file does not start:
// the shop's lists stay as they were, in memory and in the file.
TEST(LocalStore, APushThatCannotNoteWhatItSendsDoesNotStart)
{
    QTemporaryDir dir;
    LocalStore store;
    fillPushedShop(store, dir.path());
    store.setLeftByPush({"p4"}, {});
    ASSERT_TRUE(QDir(dir.path()).mkdir(QFileInfo(PushJournal::path(dir.path())).fileName()));
    const std::optional<Error> refused = store.startPush({"local-A", "local-B", "p1", "p2", "p3", "p4"}, {});
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->description.contains(".Store.xml.sent")) << refused->description.toStdString();
    EXPECT_EQ(sortedIds(store.unsentIds()), QStringList({"p4"}));
    EXPECT_EQ(readFile(dir.path()).value("UnsentToOnlineStore").toStringList(), QStringList({"p4"}));
    EXPECT_FALSE(store.notePushed("p1", "cloud-p1", false)) << "nothing to note into";
}

// Asked before anything of a push goes out, the shop's file says whether it
// could note one, and leaves no journal: one left by a stop while it was
// being tried is empty, and reads back as no push at all.
TEST(LocalStore, WhetherAPushCouldBeNotedIsKnownBeforeItStarts)
{
    QTemporaryDir dir;
    LocalStore store;
    fillPushedShop(store, dir.path());
    store.setLeftByPush({"p4"}, {});
    EXPECT_FALSE(store.pushRefusal());
    EXPECT_EQ(readFile(dir.path()).value("UnsentToOnlineStore").toStringList(), QStringList({"p4"}));
    EXPECT_FALSE(QFileInfo::exists(PushJournal::path(dir.path())));

    const QString journal = QFileInfo(PushJournal::path(dir.path())).fileName();
    ASSERT_TRUE(QDir(dir.path()).mkdir(journal));
    const std::optional<Error> refused = store.pushRefusal();
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->description.contains(journal)) << refused->description.toStdString();
    ASSERT_TRUE(QDir(dir.path()).rmdir(journal));

    writeBytes(PushJournal::path(dir.path()), QByteArray());
    LocalStore reopened;
    reopened.setPath(dir.path());
    ASSERT_FALSE(reopened.loadStoreWithPath(dir.path()));
    EXPECT_EQ(reopened.allRecords().keys().join(' ').toStdString(), "p1 p2 p3 p4");
    EXPECT_EQ(sortedIds(reopened.unsentIds()).join(' ').toStdString(), "p4");
    EXPECT_TRUE(reopened.uncertainIds().isEmpty());
}

// A shop file the disk would not give (an I/O error as the project opened)
// leaves the shop empty, the file kept: a push started then has nothing to
// send, and replaces neither the file nor what a stopped push noted beside
// it. Read once the disk is mended, the records the online store took are
// under its ids.
TEST(LocalStore, APushOfAShopNotReadKeepsWhatAStoppedPushNoted)
{
    QTemporaryDir dir;
    {
        LocalStore pushing;
        fillPushedShop(pushing, dir.path());
        ASSERT_FALSE(pushing.startPush({"local-A", "local-B", "p1", "p2", "p3", "p4"}, {}));
        ASSERT_FALSE(pushing.notePushed("p1", "cloud-p1", false));
    } // stopped: the push never ends
    const QByteArray journal = fileBytes(PushJournal::path(dir.path()));
    LocalStore opened;
    opened.setPath(dir.path());
    {
        CutRead failing(QDir(dir.path()).filePath("Store.xml"), 10, CutRead::IOError);
        ASSERT_TRUE(opened.loadStoreWithPath(dir.path()));
    }
    ASSERT_TRUE(opened.allRecords().isEmpty());
    opened.startPush({}, {});
    opened.endPush();
    EXPECT_EQ(fileBytes(PushJournal::path(dir.path())), journal);

    LocalStore mended;
    mended.setPath(dir.path());
    ASSERT_FALSE(mended.loadStoreWithPath(dir.path()));
    EXPECT_EQ(mended.allRecords().keys().join(' ').toStdString(), "cloud-p1 p2 p3 p4");
    EXPECT_EQ(sortedIds(mended.unsentIds()).join(' ').toStdString(), "local-A local-B p2 p3 p4");
}

// While a push runs, the shop may be saved into a new folder (a new
// project's first save copies its files there and drops the old folder, its
// waits letting the push note more meanwhile): the push goes on noting beside
// the shop, and a stop after it loses nothing there. Another project's shop
// read meanwhile is no move: the notes stay with the pushed project.
TEST(LocalStore, APushGoesOnNotingWhereItsShopIs)
{
    const struct {
        const char* name;
        // What happens between the first note and the last, a note of p3
        // among it; gives where the pushed shop is.
        std::function<QString(LocalStore& pushing, QTemporaryDir& first, const QString& second)> meanwhile;
    } rows[] = {
        {"the shop saved into a new folder",
         [](LocalStore& pushing, QTemporaryDir& first, const QString& second) {
             for (const char* name : {"Store.xml", ".Store.xml.sent"})
                 EXPECT_TRUE(QFile::copy(QDir(first.path()).filePath(name), QDir(second).filePath(name)));
             EXPECT_FALSE(pushing.notePushed("p3", "cloud-p3", false));
             EXPECT_TRUE(first.remove());
             pushing.setPath(second);
             EXPECT_FALSE(pushing.quickSave());
             return second;
         }},
        {"another project's shop read",
         [](LocalStore& pushing, QTemporaryDir& first, const QString& second) {
             pushing.leaveStore();
             EXPECT_FALSE(pushing.notePushed("p3", "cloud-p3", false));
             pushing.setPath(second);
             EXPECT_FALSE(pushing.loadStoreWithPath(second));
             EXPECT_FALSE(pushing.quickSave());
             return first.path();
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir first;
        QTemporaryDir second;
        QString where;
        {
            LocalStore pushing;
            fillPushedShop(pushing, first.path());
            ASSERT_FALSE(pushing.startPush({"local-A", "local-B", "p1", "p2", "p3", "p4"}, {}));
            ASSERT_FALSE(pushing.notePushed("p1", "cloud-p1", true));
            pushing.allRecords().value("p1")->setObjectId(QStringLiteral("cloud-p1"));
            where = row.meanwhile(pushing, first, second.path());
            ASSERT_FALSE(pushing.notePushed("p2", "cloud-p2", false));
        } // stopped: the push never ends
        LocalStore reopened;
        reopened.setPath(where);
        ASSERT_FALSE(reopened.loadStoreWithPath(where));
        EXPECT_EQ(reopened.allRecords().keys().join(' ').toStdString(), "cloud-p1 cloud-p2 cloud-p3 p4");
        EXPECT_EQ(sortedIds(reopened.unsentIds()).join(' ').toStdString(), "local-A local-B p4");
        EXPECT_EQ(sortedIds(reopened.incompleteIds()).join(' ').toStdString(), "cloud-p1");
        if (where == first.path())
            EXPECT_FALSE(QFile::exists(PushJournal::path(second.path()))) << "the other project's folder takes no note";
    }
}

// A push ends while a save of the project waits for the shop's write, and
// the end's own write fails (the disk full just then): the save lands the
// copy it took while the push ran, which says what the push sent only with
// the push's notes, so they stay beside it. Read again, nothing the online
// store received is left to send, as after the end's write.
TEST(LocalStore, ASaveTakenWhileAPushRanKeepsItsNotesWhenThePushsEndIsNotWritten)
{
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath("Store.xml");
    LocalStore pushing;
    fillPushedShop(pushing, dir.path());
    ASSERT_FALSE(pushing.startPush({"local-A", "local-B", "p1", "p2", "p3", "p4"}, {}));
    // Noted, then taken as the push takes them: under the online store's id.
    const auto made = [&](const QString& id) {
        ASSERT_FALSE(pushing.notePushed(id, "cloud-" + id, false));
        if (StoreCategoryPtr category = pushing.allCategories().value(id))
            category->setObjectId("cloud-" + id);
        if (StoreProductPtr product = pushing.allRecords().value(id))
            product->setObjectId("cloud-" + id);
    };
    for (const char* id : {"local-A", "local-B", "p1", "p2"})
        made(id);

    // The save's write of the shop waits behind this job; the push ends meanwhile.
    std::promise<void> go;
    BackgroundWork::start(file, [held = go.get_future().share()] { held.wait(); });
    std::optional<Error> endWritten;
    bool ended = false;
    QTimer::singleShot(0, [&] {
        made("p3");
        made("p4");
        pushing.endPush();
        pushing.setNewCategories(pushing.arrayCategories());
        pushing.setNewItems(pushing.arrayRecords());
        pushing.setLeftByPush({}, {});
        // No room once the save's copy is written: the end's write fails.
        rlimit before{};
        getrlimit(RLIMIT_FSIZE, &before);
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        BackgroundWork::start(file, [before] {
            rlimit full = before;
            full.rlim_cur = 0;
            setrlimit(RLIMIT_FSIZE, &full);
        });
        go.set_value();
        endWritten = pushing.quickSave();
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, previousHandler);
        ended = true;
    });
    {
        AtomicFile::Batch batch;
        ASSERT_FALSE(pushing.quickSave());
        ASSERT_TRUE(batch.commit());
    }
    ASSERT_TRUE(ended) << "the push ended while the save waited";
    ASSERT_TRUE(endWritten) << "the end's write failed";

    LocalStore reopened;
    reopened.setPath(dir.path());
    ASSERT_FALSE(reopened.loadStoreWithPath(dir.path()));
    EXPECT_EQ(reopened.allRecords().keys().join(' ').toStdString(), "cloud-p1 cloud-p2 cloud-p3 cloud-p4");
    EXPECT_EQ(sortedIds(reopened.unsentIds()).join(' ').toStdString(), "");
    // The shop in memory written at last, the notes go.
    ASSERT_FALSE(pushing.quickSave());
    EXPECT_FALSE(QFile::exists(PushJournal::path(dir.path())));
}

// The fields the online store holds of an incomplete product outlive Quit and
// reopen; those of a product completed since are not written.
TEST(LocalStore, TheFieldsTheOnlineStoreHoldsAreKeptWhileItsProductIsIncomplete)
{
    QTemporaryDir dir;
    LocalStore store;
    store.setNewItems({localProduct("cloud-1"), localProduct("cloud-2"), localProduct("cloud-3")});
    store.setLeftByPush({}, {"cloud-1", "cloud-2"});
    store.noteHeldOnline("cloud-1", "Price");
    store.noteHeldOnline("cloud-1", "Place");
    store.noteHeldOnline("cloud-2", "Price");
    store.noteHeldOnline("cloud-3", "Price"); // complete: nothing to note
    store.setLeftByPush({}, {"cloud-1", "cloud-3"}); // cloud-2 completed
    ASSERT_FALSE(store.saveStoreWithPath(dir.path()));

    LocalStore reopened;
    ASSERT_FALSE(reopened.loadStoreWithPath(dir.path()));
    EXPECT_EQ(reopened.heldOnline("cloud-1"), (QSet<QString>{"Price", "Place"}));
    EXPECT_TRUE(reopened.heldOnline("cloud-2").isEmpty());
    EXPECT_TRUE(reopened.heldOnline("cloud-3").isEmpty());
}
