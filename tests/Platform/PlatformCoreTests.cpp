/*
 * Covers the small platform services: NotificationCenter delivery and removal, MainThread posting,
 * ClassRegistry factories, cacheNameForURL, ResourceLocator with the string tables, UserDefaults,
 * and AppFolders. Most of these are process-wide singletons, so tests undo what they change, such
 * as the resources path and observers. The UserDefaults tests instead keep their folders alive as
 * statics, because later tests go on writing to the file last chosen with useFile.
 */
#include "Platform/AppFolders.h"
#include "Platform/CacheName.h"
#include "Platform/ClassRegistry.h"
#include "Platform/Localized.h"
#include "Platform/Log.h"
#include "Platform/MainThread.h"
#include "Platform/NotificationCenter.h"
#include "Platform/ResourceLocator.h"
#include "Platform/UserDefaults.h"
#include "support/TestEventLoop.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <sys/stat.h>

TEST(NotificationCenter, DeliversInOrderBeforePostReturns)
{
    QObject a, b;
    QStringList seen;
    auto& center = NotificationCenter::defaultCenter();
    // Delivery follows the order observers were added; b's observer for another name is not
    // called.
    center.addObserver(&a, "UpdateCanvas", [&](QObject*, const QVariantMap&) { seen << "a"; });
    center.addObserver(&b, "UpdateCanvas", [&](QObject*, const QVariantMap& info) { seen << info.value("k").toString(); });
    center.addObserver(&b, "ModuleRefresh", [&](QObject*, const QVariantMap&) { seen << "other"; });
    center.post("UpdateCanvas", nullptr, {{"k", "b"}});
    EXPECT_EQ(seen, QStringList({"a", "b"}));
    // removeObserver drops all of that object's registrations; b is removed at the end so the
    // singleton keeps no callback into this frame.
    center.removeObserver(&a);
    center.post("UpdateCanvas", nullptr, {{"k", "c"}});
    EXPECT_EQ(seen, QStringList({"a", "b", "c"}));
    center.removeObserver(&b);
}

TEST(NotificationCenter, DestroyedObserverAndSenderFilter)
{
    QObject sender, other;
    int count = 0;
    {
        QObject owner;
        // The last argument limits delivery to posts whose sender is sender, so the post from
        // other is ignored.
        NotificationCenter::defaultCenter().addObserver(&owner, "X", [&](QObject*, const QVariantMap&) { ++count; }, &sender);
        NotificationCenter::defaultCenter().post("X", &other);
        NotificationCenter::defaultCenter().post("X", &sender);
        EXPECT_EQ(count, 1);
    }
    // owner was destroyed when the block closed; its observer went with it, without any
    // removeObserver, so this post reaches no one.
    NotificationCenter::defaultCenter().post("X", &sender);
    EXPECT_EQ(count, 1);
}

TEST(NotificationCenter, PostFromWorkerArrivesOnMainThread)
{
    QObject owner;
    bool onMain = false;
    int count = 0;
    NotificationCenter::defaultCenter().addObserver(&owner, "FromThread", [&](QObject*, const QVariantMap&) {
        onMain = MainThread::isMainThread();
        ++count;
    });
    // The post from another thread is queued to the main thread, where it runs once waitUntil
    // spins the loop.
    QThread* worker = QThread::create([] { NotificationCenter::defaultCenter().post("FromThread"); });
    worker->start();
    worker->wait();
    delete worker;
    ASSERT_TRUE(waitUntil([&] { return count == 1; }));
    EXPECT_TRUE(onMain);
}

TEST(MainThread, PostNeverRunsInline)
{
    bool ran = false;
    // post only queues the function, even when called on the main thread.
    MainThread::post([&] { ran = true; });
    EXPECT_FALSE(ran);
    EXPECT_TRUE(waitUntil([&] { return ran; }));
}

struct Shape {
    virtual ~Shape() = default;
    virtual QString name() const = 0;
};
struct Circle : Shape {
    QString name() const override { return "Circle"; }
};

TEST(ClassRegistry, CreatesOnlyRegisteredNames)
{
    auto& registry = ClassRegistry<Shape>::shared();
    // Stores a factory by name; create returns null for any name that has none, the empty one
    // included.
    registry.registerClass("Circle", [] { return std::make_unique<Circle>(); });
    auto circle = registry.create("Circle");
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->name(), "Circle");
    EXPECT_EQ(registry.create("Square"), nullptr);
    EXPECT_EQ(registry.create(""), nullptr);
}

TEST(CacheName, StableFnv1aOverUtf16)
{
    // FNV-1a offset basis for the empty text; fixed values guard against a change of hash.
    EXPECT_EQ(cacheNameForURL(""), "2166136261");
    // One FNV-1a step on one character: XOR the offset basis with the code unit, multiply by the
    // prime 16777619, and keep the low 32 bits through quint32; the name is that number in
    // decimal.
    EXPECT_EQ(cacheNameForURL("a"), QString::number(quint32((2166136261u ^ 'a') * 16777619u)));
    EXPECT_NE(cacheNameForURL("http://x/a.png"), cacheNameForURL("http://x/b.png"));
    EXPECT_EQ(cacheNameForURL("http://é/"), cacheNameForURL(QString::fromUtf8("http://é/")));
}

TEST(Resources, LocatorAndStringTables)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("Strings");
    QDir(dir.path()).mkpath("Images");
    auto touch = [&](const QString& rel, const QByteArray& bytes = "x") {
        QFile f(dir.filePath(rel));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    // Main.json supplies one key; Broken.json is not valid JSON; UIBarButton has a @2x variant and
    // Only does not.
    touch("Strings/Main.json", R"({"MODULE_RSS_DESC": "News feed"})");
    touch("Strings/Broken.json", "{ nope");
    touch("Images/UIBarButton.png");
    touch("Images/UIBarButton@2x.png");
    touch("Images/Only.png");

    auto& locator = ResourceLocator::shared();
    locator.setResourcesPath(dir.path());
    // Reloads so that the tables come from the new folder.
    reloadLocalizedStrings();
    {
        LogCapture log;
        EXPECT_EQ(Localized("MODULE_RSS_DESC"), "News feed");
        // Capture starts after the reload, yet the broken file must be named by the time the first
        // lookup returns, and the good table must still load.
        EXPECT_TRUE(log.contains("Broken.json"));
    }
    // An unknown key comes back as the key itself.
    EXPECT_EQ(Localized("NO_SUCH_KEY"), "NO_SUCH_KEY");
    EXPECT_TRUE(locator.imagePath("UIBarButton").endsWith("Images/UIBarButton.png"));
    // With true, the @2x file is preferred, and a name with a .png suffix is accepted; when no @2x
    // file exists, the plain one is returned.
    EXPECT_TRUE(locator.imagePath("UIBarButton.png", true).endsWith("UIBarButton@2x.png"));
    EXPECT_TRUE(locator.imagePath("Only", true).endsWith("Only.png"));
    EXPECT_TRUE(locator.imagePath("Missing").isEmpty());
    // A path that climbs out of the resources folder with .. gives an empty result.
    EXPECT_TRUE(locator.pathForResource("../Strings/Main.json").isEmpty());
    // Clears the path and reloads so later tests see no tables from this folder.
    locator.setResourcesPath({});
    reloadLocalizedStrings();
}

TEST(UserDefaults, TheFileIsTheUsersAlone)
{
    // Lives as long as the program: later tests write their defaults here.
    static QTemporaryDir folder;
    // The permission bits of the file, or -1 when stat fails.
    const auto modeOf = [](const QString& path) {
        struct stat info {};
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
    };
    // One written before by a version that left it readable by all, and a new one.
    const QString old = folder.filePath("old/defaults.ini");
    QDir().mkpath(folder.filePath("old"));
    QFile file(old);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[General]\nParseClientKey=client-key\n");
    file.close();
    // The old file starts as 0644, readable by group and others.
    ASSERT_TRUE(QFile::setPermissions(old, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    for (const QString& path : {old, folder.filePath("new/defaults.ini")}) {
        SCOPED_TRACE(path.toStdString());
        UserDefaults::useFile(path);
        auto& defaults = UserDefaults::standardUserDefaults();
        // useFile must tighten an existing file to 0600 and create a new one at 0600.
        EXPECT_EQ(modeOf(path), 0600);
        defaults.setObject("someone@example.test", "SubmitLogin");
        defaults.synchronize();
        EXPECT_EQ(modeOf(path), 0600) << "a save made it readable again";
        EXPECT_EQ(defaults.stringForKey("SubmitLogin"), "someone@example.test");
    }
    // Returns to the old file, whose earlier key must survive both the change of mode and the
    // save; later tests keep using this file.
    UserDefaults::useFile(old);
    EXPECT_EQ(UserDefaults::standardUserDefaults().stringForKey("ParseClientKey"), "client-key");
}

TEST(UserDefaults, KeepsValuesAndTypes)
{
    auto& defaults = UserDefaults::standardUserDefaults();
    defaults.setObject(1, "DisplayTutorial240");
    defaults.setObject("/tmp/My App", "DefaultLastProjectOpenedPath");
    // An integer 1 reads back as 1 and as true.
    EXPECT_EQ(defaults.integerForKey("DisplayTutorial240"), 1);
    EXPECT_TRUE(defaults.boolForKey("DisplayTutorial240"));
    EXPECT_EQ(defaults.stringForKey("DefaultLastProjectOpenedPath"), "/tmp/My App");
    defaults.removeObjectForKey("DisplayTutorial240");
    // A removed key reads as an invalid QVariant, not as zero.
    EXPECT_FALSE(defaults.objectForKey("DisplayTutorial240").isValid());
}

// A write of the defaults stopped midway leaves "defaults.ini.XXXXXX"; the
// next start removes those old enough to be no write still under way.
TEST(UserDefaults, StaleTemporariesOfTheFileAreRemovedAtStart)
{
    static QTemporaryDir dir; // the defaults stay in use by later tests
    const QString file = dir.filePath("defaults.ini");
    // Rows marked old are backdated by an hour.
    const QDateTime hourAgo = QDateTime::currentDateTimeUtc().addSecs(-3600);
    const struct {
        QString name;
        bool old;
        bool removed;
    } rows[] = {
        {"defaults.ini.aB3dE9", true, true},
        {"defaults.ini.Zz0912", true, true},
        {"defaults.ini.x1Y2z3", false, false}, // may be a write under way
        {"defaults.ini.lock", true, false},
        {"defaults.ini.aB3dE9x", true, false},
        {"other.ini.aB3dE9", true, false},
    };
    for (const auto& row : rows) {
        QFile out(dir.filePath(row.name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("[General]\n");
        out.flush();
        if (row.old)
            ASSERT_TRUE(out.setFileTime(hourAgo, QFileDevice::FileModificationTime));
        out.close();
    }
    // Choosing the file runs the cleanup.
    UserDefaults::useFile(file);
    for (const auto& row : rows)
        EXPECT_EQ(QFileInfo::exists(dir.filePath(row.name)), !row.removed) << row.name.toStdString();
    // A later save still writes the defaults file.
    UserDefaults::standardUserDefaults().setObject(1, "DisplayTutorial240");
    UserDefaults::standardUserDefaults().synchronize();
    EXPECT_TRUE(QFileInfo::exists(file));
}

// A folder is made again whenever it went missing, but within a KnownFolders
// scope, where it is asked of the disk only the first time.
TEST(AppFolders, AFolderGoneIsMadeAgainButWithinOneScopeItIsAskedOnce)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("Images/UUID-1");
    {
        // While a KnownFolders scope lives, a folder made or found once is remembered and not
        // checked on disk again.
        const AppFolders::KnownFolders outer;
        EXPECT_EQ(AppFolders::folderMadeOnDemand(folder), folder);
        ASSERT_TRUE(QFileInfo(folder).isDir());
        ASSERT_TRUE(QDir(folder).removeRecursively());
        // Nested inside outer, so the folder counts as known and is not made again.
        const AppFolders::KnownFolders inner; // shares the outer scope's memory
        AppFolders::folderMadeOnDemand(folder);
        EXPECT_FALSE(QFileInfo::exists(folder)) << "asked again within the scope";
    }
    // Once both scopes have ended, the missing folder is made again.
    AppFolders::folderMadeOnDemand(folder);
    EXPECT_TRUE(QFileInfo(folder).isDir()) << "the scope's memory outlived it";
}
