#include "BackOffice/LocalDBManager.h"

#include "CatalogTestSupport.h"
#include "Feeds/DataManagerKeys.h"
#include "Platform/Localized.h"
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PropertyList.h"
#include "Store/LocalStore.h"
#include "support/AddressSpaceLimit.h"
#include "support/ThreadsTaken.h"
#include "support/CutRead.h"
#include "support/UnopenableFile.h"
#include "support/WriteFile.h"

#include <QDir>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThreadPool>
#include <gtest/gtest.h>

namespace {

QByteArray databaseFileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QVariantMap readDatabase(const QString& folder)
{
    return PropertyList::read(QDir(folder).filePath("Database.xml")).value_or(QVariant()).toMap();
}

// Takes every byte the allocator holds free and every one it may still map,
// however small the pieces, then gives back about `leave` bytes in the
// largest pieces: earlier tests leave the heap in many small free pieces,
// which count as room.
void takeTheRoomBut(std::size_t leave)
{
    struct Piece {
        Piece* next;
    };
    constexpr std::size_t kLargest = 64 << 10;
    Piece* largest = nullptr;
    while (void* p = std::malloc(kLargest))
        largest = new (p) Piece{largest};
    for (std::size_t size = kLargest / 4; size >= sizeof(Piece); size /= 4)
        while (void* p = std::malloc(size))
            new (p) Piece{nullptr};
    for (std::size_t given = 0; given < leave && largest; given += kLargest) {
        Piece* next = largest->next;
        std::free(largest);
        largest = next;
    }
}

class LocalDBManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        db.resetDatabase();
    }
    void TearDown() override
    {
        db.resetDatabase();
        db.setPath({});
    }
    QString folder(const QString& name) const
    {
        QDir().mkpath(dir.filePath(name));
        return dir.filePath(name);
    }

    QTemporaryDir dir;
    LocalDBManager& db = LocalDBManager::sharedManager();
};

TEST_F(LocalDBManagerTest, DatabasesComeBackByteForByteAfterALoadAndASave)
{
    const QString templates = QStringLiteral(ORVALIS_SOURCE_RESOURCES "/Templates/%1.bundle/Contents/Resources/Project");
    for (const QString& from : {QStringLiteral(ORVALIS_TEST_DATA "/BackOffice/Fixtures"), templates.arg("VoZevoZudod"),
                                templates.arg("RedoVodaravi"), templates.arg("RiVedoRivira")}) {
        db.resetDatabase();
        ASSERT_FALSE(db.loadDatabaseWithPath(from)) << from.toStdString();
        EXPECT_GT(db.numberOfTables(), 0);
        const QString to = folder("out");
        ASSERT_FALSE(db.saveDatabaseWithPath(to));
        EXPECT_EQ(databaseFileBytes(to + "/Database.xml"), databaseFileBytes(from + "/Database.xml")) << from.toStdString();
    }
}

TEST_F(LocalDBManagerTest, GoldenFileReadsIntoTablesTreesAndRecordsInFileOrder)
{
    ASSERT_FALSE(db.loadDatabaseWithPath(ORVALIS_TEST_DATA "/BackOffice/Fixtures"));
    ASSERT_EQ(db.numberOfTables(), 2);
    const LocalDBTablePtr recipes = db.tableWithName("Recipes");
    ASSERT_TRUE(recipes);
    EXPECT_EQ(db.tableAtIndex(0), recipes);
    EXPECT_EQ(db.tableAtIndex(1)->type(), "Store");
    EXPECT_FALSE(db.tableAtIndex(2));
    EXPECT_FALSE(db.tableAtIndex(-1));
    EXPECT_FALSE(db.tableWithName("recipes")) << "names are matched exactly";
    EXPECT_EQ(recipes->UUID(), "Table-1");
    EXPECT_EQ(recipes->imagesPath(), "Table-1");

    // Records in the file's order, not sorted; the tree entry and the record are separate copies.
    EXPECT_EQ(uuids(recipes->allRecords()), (QStringList{"Record-Z", "Record-A"}));
    EXPECT_EQ(recipes->recordAtIndex(1)->value("Vegan"), QVariant(true));
    EXPECT_FALSE(recipes->recordAtIndex(2));
    const CatalogItemPtr entry = recipes->itemAtIndex(0, recipes->itemAtIndex(0));
    EXPECT_EQ(entry->uuid(), "Record-Z");
    EXPECT_NE(entry, recipes->recordWithUUID("Record-Z"));
    EXPECT_EQ(recipes->recordWithUUID("Record-Z")->value("Servings"), QVariant(qint64(4)));
    EXPECT_EQ(recipes->recordWithUUID("Record-Z")->value("DataManagerItemDescriptionData"), QVariant(QByteArray("{\\rtf1 Gazpacho}")));
}

TEST_F(LocalDBManagerTest, NewRecordsFollowTheFileOnesAndKeepTheirPlaceThroughASave)
{
    ASSERT_FALSE(db.loadDatabaseWithPath(ORVALIS_TEST_DATA "/BackOffice/Fixtures"));
    LocalDBTablePtr recipes = db.tableWithName("Recipes");
    for (const char* title : {"Crumble", "Apple pie"}) {
        auto record = CatalogItem::fromDictionary({{DataManagerItemTitle, title}});
        recipes->addRecord(record);
        EXPECT_EQ(recipes->recordWithUUID(record->uuid()), record) << "the tree and Records hold the same record";
    }
    const QStringList order = uuids(recipes->allRecords());
    ASSERT_EQ(order.size(), 4);
    EXPECT_EQ(order.mid(0, 2), (QStringList{"Record-Z", "Record-A"}));
    EXPECT_EQ(recipes->recordAtIndex(2)->title(), "Crumble");
    const QString to = folder("out");
    ASSERT_FALSE(db.saveDatabaseWithPath(to));
    db.resetDatabase();
    ASSERT_FALSE(db.loadDatabaseWithPath(to));
    EXPECT_EQ(uuids(db.tableWithName("Recipes")->allRecords()), order);
}

TEST_F(LocalDBManagerTest, WritesVersion200AndRecipeForATableWithoutType)
{
    const QString empty = folder("empty");
    ASSERT_FALSE(db.saveDatabaseWithPath(empty));
    EXPECT_EQ(readDatabase(empty), (QVariantMap{{"Version", qint64(200)}, {"Tables", QVariantList()}}));
    ASSERT_FALSE(db.loadDatabaseWithPath(empty));
    EXPECT_EQ(db.numberOfTables(), 0);

    // No type, no Categories, no Records, no Version: all read.
    const QString bare = folder("bare");
    ASSERT_TRUE(PropertyList::write(QVariantMap{{"Tables", QVariantList{QVariantMap{{"Name", "Old"}}}}}, bare + "/Database.xml"));
    ASSERT_FALSE(db.loadDatabaseWithPath(bare));
    ASSERT_EQ(db.numberOfTables(), 1);
    EXPECT_EQ(db.tableAtIndex(0)->type(), "Recipe");
    ASSERT_FALSE(db.quickSave());
    EXPECT_EQ(readDatabase(bare).value("Tables").toList().value(0),
              QVariant(QVariantMap{{"Name", "Old"}, {"Type", "Recipe"}, {"Categories", QVariantList()}, {"Records", QVariantMap()}}));
}

TEST_F(LocalDBManagerTest, NewTablesAreWrittenAtOnceAndFoundByName)
{
    db.setPath(folder("project"));
    ASSERT_FALSE(db.createTable("Dishes", "Recipe"));
    ASSERT_FALSE(db.createTable("Dishes", "Store"));
    ASSERT_EQ(db.numberOfTables(), 2);
    EXPECT_EQ(db.tableWithName("Dishes"), db.tableAtIndex(0)) << "the first of two with one name";
    EXPECT_TRUE(db.tableAtIndex(0)->UUID().contains(QRegularExpression("^Table-[0-9A-F-]{36}$")));
    EXPECT_EQ(readDatabase(db.path()).value("Tables").toList().size(), 2);

    db.deleteTable(db.tableAtIndex(0)->UUID());
    db.deleteTable("Table-none");
    ASSERT_EQ(db.numberOfTables(), 1);
    EXPECT_EQ(db.tableAtIndex(0)->type(), "Store");
    EXPECT_EQ(readDatabase(db.path()).value("Tables").toList().size(), 2) << "a deletion waits for the next save";
}

// The bound on the catalogs goes by the bytes written, not the characters
// held: "&" goes out as five bytes, a "€" as three. Whatever the text, the
// estimate is never below the file and never far above it.
TEST_F(LocalDBManagerTest, FileBytesBoundWhatIsWritten)
{
    const struct {
        const char* what;
        QVariant value;
    } cases[] = {
        {"plain", QString(400, 'x')},
        {"ampersands", QString(400, '&')},
        {"angle brackets", QString(200, '<') + QString(200, '>')},
        {"carriage returns", QString("a\r").repeated(200)},
        {"accents", QString(400, QChar(0xE9))},
        {"euro signs", QString(400, QChar(0x20AC))},
        {"emoji", QString::fromUtf8("\xF0\x9F\x98\x80").repeated(200)},
        {"data", QByteArray(600, '\x7f')},
        {"numbers", qint64(-1234567890123456789)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db.resetDatabase();
        const QString to = folder(c.what);
        db.setPath(to);
        ASSERT_FALSE(db.createTable("Texts", "Recipe"));
        // The header and the table's own keys, beside its records.
        ASSERT_FALSE(db.saveDatabaseWithPath(to));
        const qint64 envelope = databaseFileBytes(QDir(to).filePath("Database.xml")).size();
        CatalogItemList records;
        for (int i = 0; i < 500; ++i)
            records.append(CatalogItem::fromDictionary({{DataManagerItemTitle, c.value}, {"Notes", c.value}}));
        db.tableAtIndex(0)->addRecords(records);
        ASSERT_FALSE(db.saveDatabaseWithPath(to));
        const qint64 written = databaseFileBytes(QDir(to).filePath("Database.xml")).size() - envelope;
        EXPECT_GE(db.fileBytes(), written);
        EXPECT_LE(db.fileBytes(), written + written / 5);
    }
}

// A shop's or catalogs' file that cannot be opened, or is read in part (an
// I/O error part-way, the file copied over in place meanwhile; a file of a
// few kilobytes and one over a megabyte), may well be whole: it is not read,
// and no edit writes over it or moves it, until a read of it succeeds, which
// brings its entries back. (Read in part, a small file was once judged
// damaged and set aside by the next save, a large one ended the program.)
TEST_F(LocalDBManagerTest, AFileThatCannotBeOpenedIsKeptWholeUntilItIsRead)
{
    LocalStore shop;
    const struct {
        const char* file;
        const char* prefix;
        std::function<std::optional<Error>(const QString& folder)> load;
        std::function<std::optional<Error>()> edit; // made and saved
        std::function<bool()> notRead;
        std::function<std::optional<Error>()> readAgain;
        std::function<QStringList()> names;
    } readers[] = {
        {"Database.xml", "DATABASE", [&](const QString& place) { return db.loadDatabaseWithPath(place); },
         [&] { return db.createTable("New", "Store"); }, [&] { return db.notRead(); }, [&] { return db.readAgain(); },
         [&] {
             QStringList names;
             for (const LocalDBTablePtr& table : db.tables())
                 names << table->name();
             return names;
         }},
        {"Store.xml", "STORE",
         [&](const QString& place) {
             shop.setPath(place);
             return shop.loadStoreWithPath(place);
         },
         [&] {
             shop.addCategory("New");
             return shop.quickSave();
         },
         [&] { return shop.notRead(); }, [&] { return shop.readAgain(); },
         [&] {
             QStringList names;
             for (const StoreCategoryPtr& category : shop.orderedCategories())
                 names << category->name().value_or(QString());
             return names;
         }},
    };
    // The catalogs' and the shop's files of one project, each with "Kept".
    const QString project = folder("project");
    db.setPath(project);
    ASSERT_FALSE(db.createTable("Kept", "Store"));
    shop.addCategory("Kept");
    ASSERT_FALSE(shop.saveStoreWithPath(project));
    db.resetDatabase();
    shop.resetStore();

    QObject observer;
    QStringList setAside;
    NotificationCenter::defaultCenter().addObserver(&observer, "FileSetAside", [&](QObject*, const QVariantMap& info) {
        setAside << info.value("text").toString();
    });
    const QByteArray padding(2 << 20, 'p');
    enum Way { Unopenable, IOError, CopiedOver };
    const struct {
        const char* what;
        Way way;
        bool large;
    } ways[] = {{"not opened", Unopenable, false},   {"an I/O error", IOError, false},
                {"an I/O error, large", IOError, true}, {"copied over", CopiedOver, false},
                {"copied over, large", CopiedOver, true}};
    for (const auto& reader : readers) {
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(reader.file) + ", " + way.what);
            const QString file = project + "/" + reader.file;
            const QString prefix = reader.prefix;
            // A key no reader takes makes the file large.
            QVariantMap root = PropertyList::plain(PropertyList::read(file).value_or(QVariant())).toMap();
            if (way.large)
                root.insert("Padding", QString::fromLatin1(padding));
            else
                root.remove("Padding");
            ASSERT_TRUE(PropertyList::write(root, file));
            std::optional<UnopenableFile> unopenable;
            std::optional<CutRead> cut;
            if (way.way == Unopenable)
                unopenable.emplace(file);
            else
                cut.emplace(file, QFileInfo(file).size() / 2, way.way == IOError ? CutRead::IOError : CutRead::Rewritten);
            const auto untouched = [&] { return unopenable ? unopenable->untouched() : cut->untouched(); };

            const std::optional<Error> error = reader.load(project);
            ASSERT_TRUE(error);
            EXPECT_TRUE(error->description.contains(QString("\"%1\"").arg(reader.file))) << error->description.toStdString();
            EXPECT_FALSE(error->description.contains(project)) << "not by its path";
            EXPECT_TRUE(reader.notRead());
            EXPECT_EQ(reader.names(), QStringList());

            // An edit is refused, saying how to get the file read.
            const std::optional<Error> refused = reader.edit();
            ASSERT_TRUE(refused);
            EXPECT_EQ(refused->description,
                      Localized(prefix + "_FILE_NOT_SAVED").arg(Localized(prefix + "_FILE_NOT_READ_NOT_OPENED")));
            EXPECT_TRUE(untouched());
            EXPECT_EQ(QDir(project).entryList({"*.unreadable*"}, QDir::AllEntries | QDir::Hidden), QStringList());
            EXPECT_TRUE(reader.notRead());

            // Readable again, it is read in place of the edit.
            if (unopenable)
                unopenable->mend();
            else
                cut->mend();
            EXPECT_FALSE(reader.readAgain());
            EXPECT_FALSE(reader.notRead());
            EXPECT_EQ(reader.names(), QStringList{"Kept"});
        }
    }
    EXPECT_EQ(setAside, QStringList());
    db.leaveDatabase();
}

// Files we cannot take are reported, and never replaced by an empty database.
TEST_F(LocalDBManagerTest, UnreadableFilesAreReportedAndSetAsideBeforeAnythingOverwritesThem)
{
    const QByteArray old = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>Version</key><integer>100</integer>"
                           "<key>Tables</key><array><dict><key>Name</key><string>Kept</string></dict></array></dict></plist>";
    const struct {
        const char* name;
        QByteArray bytes;
        const char* reason; // in the user's words
    } cases[] = {
        {"version 100", old, "DATABASE_FILE_OLD_VERSION"},
        {"no property list", "Name;Title\n", "DATABASE_FILE_DAMAGED"},
        {"no dictionary", "<plist version=\"1.0\"><array/></plist>", "DATABASE_FILE_NOT_A_DATABASE"},
    };
    QObject observer;
    QStringList setAside;
    NotificationCenter::defaultCenter().addObserver(&observer, "FileSetAside", [&](QObject*, const QVariantMap& info) {
        setAside << info.value("text").toString();
    });
    for (const auto& c : cases) {
        setAside.clear();
        SCOPED_TRACE(c.name);
        const QString project = folder(c.name);
        const QString file = project + "/Database.xml";
        writeFile(file, c.bytes);
        db.resetDatabase();
        const std::optional<Error> error = db.loadDatabaseWithPath(project);
        ASSERT_TRUE(error);
        EXPECT_TRUE(error->description.contains("\"Database.xml\"")) << "named by the name the user knows";
        EXPECT_FALSE(error->description.contains(project)) << "not by its path";
        ASSERT_NE(Localized(c.reason), c.reason);
        // The reason first in words of the user's (a damaged file's parser's after them).
        const QString opening = Localized("DATABASE_FILE_UNREADABLE").section("%2", 0, 0).arg("Database.xml")
                              + Localized(c.reason).section("%1", 0, 0);
        EXPECT_TRUE(error->description.startsWith(opening)) << error->description.toStdString();
        EXPECT_EQ(db.numberOfTables(), 0);
        EXPECT_EQ(db.path(), project);

        // Nothing to say: the file stays as it is.
        EXPECT_FALSE(db.quickSave());
        EXPECT_EQ(databaseFileBytes(file), c.bytes);

        // Something to say: the file goes aside first, and the user hears where.
        ASSERT_FALSE(db.createTable("New", "Store"));
        EXPECT_EQ(databaseFileBytes(file + ".unreadable"), c.bytes);
        EXPECT_EQ(readDatabase(project).value("Tables").toList().size(), 1);
        ASSERT_FALSE(db.quickSave());
        EXPECT_FALSE(QFileInfo::exists(file + ".unreadable-2")) << "set aside once";
        EXPECT_EQ(setAside, QStringList{Localized("DATABASE_FILE_SET_ASIDE").arg(QFileInfo(file).absoluteFilePath() + ".unreadable")});
    }
}

TEST_F(LocalDBManagerTest, AFailedWriteKeepsTheOldFileAndTellsTheCaller)
{
    ASSERT_FALSE(db.loadDatabaseWithPath(ORVALIS_TEST_DATA "/BackOffice/Fixtures"));
    LogCapture log;
    std::optional<Error> error = db.saveDatabaseWithPath(dir.filePath("missing/folder"));
    ASSERT_TRUE(error);
    EXPECT_TRUE(log.contains("Database File not saved"));
    db.setPath({});
    EXPECT_TRUE(db.quickSave());
    EXPECT_EQ(db.numberOfTables(), 2) << "the tables stay in memory";
}

// A catalogs' or a shop's file that the room a limit on the address space
// leaves could not hold once read is not begun: the window's thread, drawing
// meanwhile, would find none. It is refused for memory, as a read that ran
// out is, and not for want of a worker. The reads run in a program of their
// own: the free pieces earlier tests leave in the heap count as room.
TEST_F(LocalDBManagerTest, AFileTheAddressSpaceHasNoRoomToReadIsNotBegun)
{
    if (const QString place = qEnvironmentVariable("ORVALIS_TEST_TOO_LARGE_FILES"); !place.isEmpty()) {
        const QString outOfMemory = Localized("BackgroundWorkOutOfMemory").chopped(1);
        const std::string ended = runWithinAddressSpace(16 << 20, 20000, [&] {
            // No worker can start either: a read begun would fail for want of one.
            const ThreadsTaken taken;
            if (!taken.refused())
                return 1;
            takeTheRoomBut(1 << 20);
            const std::optional<Error> catalogs = db.loadDatabaseWithPath(place);
            if (!catalogs || catalogs->description != Localized("DATABASE_FILE_UNREADABLE").arg("Database.xml", outOfMemory) || !db.notRead()) {
                std::fprintf(stderr, "%s\n", catalogs ? qPrintable(catalogs->description) : "read");
                return 2;
            }
            LocalStore shop;
            shop.setPath(place);
            const std::optional<Error> read = shop.loadStoreWithPath(place);
            if (!read || read->description != Localized("STORE_FILE_UNREADABLE").arg("Store.xml", outOfMemory) || !shop.notRead()) {
                std::fprintf(stderr, "%s\n", read ? qPrintable(read->description) : "read");
                return 3;
            }
            return 0;
        });
        EXPECT_EQ(ended, "exit 0");
        return;
    }
    const QString place = folder("large");
    // Some four megabytes each: reading one takes some fifty.
    const QString notes(2000, QChar('n'));
    db.setPath(place);
    ASSERT_FALSE(db.createTable("Shops", "Store"));
    CatalogItemList records;
    for (int i = 0; i < 2000; ++i)
        records.append(CatalogItem::fromDictionary({{DataManagerItemTitle, QString("Shop %1").arg(i)}, {"Notes", notes}}));
    db.tableAtIndex(0)->addRecords(records);
    records.clear();
    ASSERT_FALSE(db.saveDatabaseWithPath(place));
    {
        LocalStore written;
        for (int i = 0; i < 2000; ++i) {
            auto product = std::make_shared<StoreProduct>();
            product->setObjectId(QString("Product-%1").arg(i));
            product->setDescriptionText(notes);
            written.addRecord(product);
        }
        ASSERT_FALSE(written.saveStoreWithPath(place));
    }
    QProcess reads;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ORVALIS_TEST_TOO_LARGE_FILES", place);
    reads.setProcessEnvironment(environment);
    reads.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=LocalDBManagerTest.AFileTheAddressSpaceHasNoRoomToReadIsNotBegun"});
    ASSERT_TRUE(reads.waitForFinished(60000));
    EXPECT_EQ(reads.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(reads.exitCode(), 0) << reads.readAllStandardOutput().toStdString() << reads.readAllStandardError().toStdString();
}

} // namespace
