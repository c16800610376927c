#include "Platform/AtomicFile.h"
#include "Platform/FileFailure.h"
#include "Platform/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <optional>
#include <thread>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}
}

TEST(AtomicFile, ReplacesALinkInsteadOfWritingThroughIt)
{
    QTemporaryDir dir;
    const QString elsewhere = dir.filePath("elsewhere");
    ASSERT_TRUE(AtomicFile::write(elsewhere, "theirs"));
    ASSERT_EQ(::chmod(QFile::encodeName(elsewhere).constData(), 0604), 0);
    ASSERT_TRUE(QFile::link(elsewhere, dir.filePath("Settings")));

    // Nor does it take the mode of what the link led to: it is a new file.
    const mode_t before = ::umask(022);
    const auto restore = qScopeGuard([before] { ::umask(before); });
    ASSERT_TRUE(AtomicFile::write(dir.filePath("Settings"), "ours"));
    EXPECT_FALSE(QFileInfo(dir.filePath("Settings")).isSymLink());
    EXPECT_EQ(contents(dir.filePath("Settings")), "ours");
    EXPECT_EQ(contents(elsewhere), "theirs");
    struct stat written {};
    ASSERT_EQ(::lstat(QFile::encodeName(dir.filePath("Settings")).constData(), &written), 0);
    EXPECT_EQ(written.st_mode & 07777, 0640u);
}

TEST(AtomicFile, ABatchPutsItsFilesInPlaceOnlyOnCommit)
{
    QTemporaryDir dir;
    const QString settings = dir.filePath("Settings");
    const QString store = dir.filePath("Store.xml");
    ASSERT_TRUE(AtomicFile::write(settings, "1"));
    ASSERT_TRUE(AtomicFile::write(store, "1"));
    {
        // Abandoned, as after a failed write: both stay old, nothing is left behind.
        AtomicFile::Batch batch;
        ASSERT_TRUE(AtomicFile::write(settings, "2"));
        ASSERT_TRUE(AtomicFile::write(store, "2"));
        EXPECT_EQ(contents(settings), "1");
    }
    EXPECT_EQ(contents(settings) + contents(store), "11");
    EXPECT_EQ(entries(dir.path()), (QStringList{"Settings", "Store.xml"}));

    AtomicFile::Batch batch;
    ASSERT_TRUE(AtomicFile::write(settings, "3"));
    {
        AtomicFile::Batch inner; // an inner batch leaves the renames to the outer one
        ASSERT_TRUE(AtomicFile::write(store, "3"));
        EXPECT_TRUE(inner.commit());
    }
    EXPECT_EQ(contents(settings) + contents(store), "11");
    ASSERT_TRUE(batch.commit());
    EXPECT_EQ(contents(settings) + contents(store), "33");
    EXPECT_EQ(entries(dir.path()), (QStringList{"Settings", "Store.xml"}));
    ASSERT_TRUE(AtomicFile::write(settings, "4")) << "writes after the commit go straight in";
    EXPECT_EQ(contents(settings), "4");
}

// A rename that fails at commit (a folder stands where a file goes) puts
// back what the batch renamed before it: the old file, and no new one.
TEST(AtomicFile, ABatchWhoseRenameFailsLeavesEveryFileAsItWas)
{
    QTemporaryDir dir;
    const QString settings = dir.filePath("Settings");
    ASSERT_TRUE(AtomicFile::write(settings, "1"));
    ASSERT_TRUE(QDir().mkpath(dir.filePath("Database.xml/in-the-way")));
    AtomicFile::Batch batch;
    ASSERT_TRUE(AtomicFile::write(settings, "2"));
    ASSERT_TRUE(AtomicFile::write(dir.filePath("Picture.png"), "new"));
    ASSERT_TRUE(AtomicFile::write(dir.filePath("Database.xml"), "2"));
    QString error;
    EXPECT_FALSE(batch.commit(&error));
    EXPECT_TRUE(error.contains("Database.xml")) << error.toStdString();
    EXPECT_EQ(contents(settings), "1");
    EXPECT_EQ(entries(dir.path()), (QStringList{"Database.xml", "Settings"}));
}

// Saves stopped midway leave ".<name>.XXXXXX" files (and a batch's
// ".previous" links), named by their program's list. A clean-up takes those
// and nothing else: not a file of the user's, private and named alike, not
// one outside the folder through a link, not the temporary of a write still
// under way.
TEST(AtomicFile, StaleTemporariesOfOurNamingAreRemovedAndNothingElse)
{
    QTemporaryDir dir;
    QTemporaryDir outside;
    const QString bundle = dir.filePath("Trip.bundle");
    ASSERT_TRUE(QDir().mkpath(bundle + "/Contents/Resources/Images"));
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    const QFile::Permissions shared = ownerOnly | QFile::ReadGroup | QFile::ReadOther;
    const struct {
        const char* path;
        QFile::Permissions permissions;
        bool removed;
    } files[] = {
        {"Contents/Resources/.Settings.aB3dE9", ownerOnly, true},
        {"Contents/Resources/.Database.xml.Zz0912", ownerOnly, true},
        {"Contents/Resources/.Store.xml.Qw12Er.previous", shared, true},
        {"Contents/Resources/Images/.Logo.png.x1Y2z3", ownerOnly, true},
        {"Contents/Resources/Settings", ownerOnly, false},
        {"Contents/Resources/.notes.txt.backup", shared, false}, // the user's, readable by others
        {"Contents/Resources/.keep", ownerOnly, false},
        {"Contents/Resources/.Settings.short", ownerOnly, false},
        {"Contents/Resources/.Settings.toolong1", ownerOnly, false},
        {"Contents/Resources/Settings.aB3dE9", ownerOnly, false}, // not hidden
        // The user's private files named like temporaries: no list names them.
        {"Contents/Resources/.Store.xml.backup", ownerOnly, false},
        {"Contents/Resources/.menu.pdf.signed", ownerOnly, false},
        {"Contents/Resources/.Database.xml.Ab12Cd", ownerOnly, false},
    };
    for (const auto& file : files) {
        QFile out(bundle + "/" + file.path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly)) << file.path;
        out.write("x");
        out.close();
        ASSERT_TRUE(out.setPermissions(file.permissions));
    }
    // What a stopped program's lists name, in each folder it wrote in.
    const struct {
        const char* path;
        QByteArray names;
    } lists[] = {
        {"Contents/Resources/.written.Qq1234.names", QByteArray(".Settings.aB3dE9\0.Database.xml.Zz0912\0.Store.xml.Qw12Er\0", 56)},
        {"Contents/Resources/Images/.written.Rr5678.names", QByteArray(".Logo.png.x1Y2z3\0", 17)},
        // Cut by a stop while ".menu.pdf.signed.png.Ab12Cd" was appended:
        // a name not ended names nothing.
        {"Contents/Resources/.written.Ss9012.names", QByteArray(".menu.pdf.signed", 16)},
    };
    for (const auto& list : lists) {
        QFile out(bundle + "/" + list.path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly)) << list.path;
        out.write(list.names);
    }
    QFile theirs(outside.filePath(".Settings.aB3dE9"));
    ASSERT_TRUE(theirs.open(QIODevice::WriteOnly));
    theirs.close();
    ASSERT_TRUE(theirs.setPermissions(ownerOnly));
    ASSERT_TRUE(QFile::link(outside.path(), bundle + "/Contents/Linked"));

    EXPECT_EQ(AtomicFile::removeStaleTemporaries(bundle), 4);
    for (const auto& file : files)
        EXPECT_EQ(QFileInfo::exists(bundle + "/" + file.path), !file.removed) << file.path;
    for (const auto& list : lists)
        EXPECT_FALSE(QFileInfo::exists(bundle + "/" + list.path)) << list.path;
    EXPECT_TRUE(QFileInfo::exists(theirs.fileName()));

    // A clean-up while a write or a batch is under way leaves their files be.
    const QString settings = bundle + "/Contents/Resources/Settings";
    int removedDuringWrite = -1;
    ASSERT_TRUE(AtomicFile::write(settings, [&](QIODevice& out) {
        removedDuringWrite = AtomicFile::removeStaleTemporaries(bundle);
        return out.write("new") == 3;
    }));
    EXPECT_EQ(removedDuringWrite, 0);
    EXPECT_EQ(contents(settings), "new");
    {
        AtomicFile::Batch batch;
        ASSERT_TRUE(AtomicFile::write(settings, "batched"));
        EXPECT_EQ(AtomicFile::removeStaleTemporaries(bundle), 0);
        ASSERT_TRUE(batch.commit());
    }
    EXPECT_EQ(contents(settings), "batched");
    EXPECT_TRUE(entries(bundle + "/Contents/Resources").filter(QRegularExpression("^\\.Settings\\.[A-Za-z0-9]{6}$")).isEmpty());
}

TEST(AtomicFile, AHeldFolderRefusesOnlyWhatChangedSinceItWasHeld)
{
    QTemporaryDir dir;
    const QString project = dir.filePath("Project");
    const QString elsewhere = dir.filePath("elsewhere");
    ASSERT_TRUE(QDir().mkpath(project + "/Resources"));
    ASSERT_TRUE(QDir().mkpath(project + "/Later"));
    ASSERT_TRUE(QDir().mkpath(elsewhere + "/Kept"));
    ASSERT_TRUE(QDir().mkpath(elsewhere + "/Moved"));
    // The user keeps the pictures on another disk, linked in before opening.
    ASSERT_TRUE(QFile::link(elsewhere + "/Kept", project + "/Pictures"));
    const AtomicFile::Confinement held(project);

    // A folder swapped for a link after the project was opened.
    ASSERT_TRUE(QDir(project + "/Later").removeRecursively());
    ASSERT_TRUE(QFile::link(elsewhere + "/Moved", project + "/Later"));
    ASSERT_TRUE(QDir(project + "/Resources").removeRecursively());

    struct Case {
        const char* path;
        bool written;
        const char* says;
    };
    for (const Case& c : {Case{"Pictures/logo.png", true, ""}, Case{"Later/Settings", false, "replaced by a link"},
                          Case{"Resources/Settings", false, "is missing"}}) {
        SCOPED_TRACE(c.path);
        const QString path = project + "/" + c.path;
        QString error;
        EXPECT_EQ(AtomicFile::write(path, "x", &error), c.written) << error.toStdString();
        EXPECT_TRUE(error.contains(c.says)) << error.toStdString();
        EXPECT_EQ(AtomicFile::confinementError(path).isEmpty(), c.written);
    }
    EXPECT_EQ(contents(elsewhere + "/Kept/logo.png"), "x");
    EXPECT_FALSE(QFileInfo::exists(elsewhere + "/Moved/Settings"));
}

// A folder held by the path it was opened under, through a linked parent or
// as a link itself: a file written by its real path is below it all the
// same, for the clean-up and for the checks; and once the folder is moved
// away, nothing is written where it was, until it comes back.
TEST(AtomicFile, AHeldFolderIsTheSameByItsPathOrWhereItReallyLies)
{
    for (const bool bundleIsLink : {false, true}) {
        SCOPED_TRACE(bundleIsLink ? "a bundle that is a link" : "a linked parent folder");
        QTemporaryDir dir;
        const QString real = dir.filePath("disk/Trip.bundle");
        ASSERT_TRUE(QDir().mkpath(real + "/Contents/Resources/Images"));
        ASSERT_TRUE(QDir().mkpath(dir.filePath("elsewhere")));
        const QString opened = bundleIsLink ? dir.filePath("Trip.bundle") : dir.filePath("linked/Trip.bundle");
        ASSERT_TRUE(bundleIsLink ? QFile::link(real, opened) : QFile::link(dir.filePath("disk"), dir.filePath("linked")));
        const QString gone = "The project's folder is gone.";
        const AtomicFile::Confinement held(opened, gone);
        const QString resources = opened + "/Contents/Resources";

        {
            AtomicFile::Batch batch;
            ASSERT_TRUE(AtomicFile::write(real + "/Contents/Resources/Images/logo.png", "picture"));
            ASSERT_TRUE(AtomicFile::write(resources + "/Settings", "settings"));
            EXPECT_EQ(AtomicFile::removeStaleTemporaries(opened), 0) << "a file staged by its real path is held";
            ASSERT_TRUE(batch.commit());
        }
        EXPECT_EQ(contents(resources + "/Images/logo.png"), "picture");

        // Images swapped for a link: refused by either path.
        ASSERT_TRUE(QDir(real + "/Contents/Resources/Images").removeRecursively());
        ASSERT_TRUE(QFile::link(dir.filePath("elsewhere"), real + "/Contents/Resources/Images"));
        for (const QString& images : {resources + "/Images", real + "/Contents/Resources/Images"})
            EXPECT_FALSE(AtomicFile::confinementError(images + "/logo.png").isEmpty()) << images.toStdString();
        ASSERT_TRUE(QFile::remove(real + "/Contents/Resources/Images"));

        // The bundle moved away (as a disk taken out): said so, nothing made or written.
        const QString away = dir.filePath("disk/Away.bundle");
        ASSERT_TRUE(QDir().rename(real, away));
        QString error;
        EXPECT_FALSE(AtomicFile::write(resources + "/Settings", "elsewhere", &error));
        EXPECT_EQ(error, gone);
        EXPECT_EQ(AtomicFile::confinementError(real + "/Contents/Resources/Settings"), gone);
        // Another folder made where it was is not the one held either.
        ASSERT_TRUE(QDir().mkpath(real + "/Contents/Resources"));
        EXPECT_FALSE(AtomicFile::write(resources + "/Settings", "elsewhere", &error));
        EXPECT_EQ(error, gone);
        EXPECT_TRUE(entries(real + "/Contents/Resources").isEmpty());
        ASSERT_TRUE(QDir(real).removeRecursively());
        EXPECT_EQ(contents(away + "/Contents/Resources/Settings"), "settings");

        ASSERT_TRUE(QDir().rename(away, real));
        EXPECT_TRUE(AtomicFile::write(resources + "/Settings", "back", &error)) << error.toStdString();
        EXPECT_EQ(contents(real + "/Contents/Resources/Settings"), "back");
    }
}

// One file named by two paths, one through a linked folder: a batch holds a
// copy staged by one, then a newer write by the other lands, at once or in a
// batch of its own, on another thread. The batch's older copy never lands
// after it.
TEST(AtomicFile, TheNewestWriteStaysByWhicheverPathItNamesTheFile)
{
    QTemporaryDir dir;
    const QString disk = dir.filePath("disk");
    ASSERT_TRUE(QDir().mkpath(disk));
    ASSERT_TRUE(QFile::link(disk, dir.filePath("linked")));
    const QString real = disk + "/Database.xml";
    const QString linked = dir.filePath("linked/Database.xml");
    const struct {
        const char* what;
        QString older;
        QString newer;
        bool newerBatched;
    } rows[] = {
        {"staged by its real path, written through the link", real, linked, false},
        {"staged through the link, written by its real path", linked, real, false},
        {"staged by its real path, committed through the link", real, linked, true},
        {"staged through the link, committed by its real path", linked, real, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        AtomicFile::Batch batch;
        ASSERT_TRUE(AtomicFile::write(row.older, "older"));
        bool written = false;
        std::thread other([&] {
            std::optional<AtomicFile::Batch> own;
            if (row.newerBatched)
                own.emplace();
            written = AtomicFile::write(row.newer, "newer") && (!own || own->commit());
        });
        other.join();
        ASSERT_TRUE(written);
        EXPECT_TRUE(batch.commit());
        EXPECT_EQ(contents(real), "newer");
        EXPECT_EQ(entries(disk), QStringList({"Database.xml"})) << "a dropped copy was left beside the file";
    }
}

// A disk that fills part way through a write: a size limit on this process
// refuses the rest the same way (a short write, then the system's refusal).
TEST(AtomicFile, AWriteCutShortSaysTheSystemsReasonAndNamesTheFileOnly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Settings");
    const QByteArray big(256 * 1024, 'x');
    const struct {
        const char* road;
        std::function<bool(QString*)> write;
    } cases[] = {
        {"whole data", [&](QString* error) { return AtomicFile::write(path, big, error); }},
        {"in pieces", [&](QString* error) {
             return AtomicFile::write(path, [&](QIODevice& file) {
                 for (qsizetype at = 0; at < big.size(); at += 1000)
                     if (file.write(big.constData() + at, 1000) != 1000)
                         return false;
                 return true;
             }, error);
         }},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.road);
        LogCapture log;
        rlimit before{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit capped = before;
        capped.rlim_cur = 64 * 1024;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &capped), 0);
        QString error;
        const bool written = row.write(&error);
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, previousHandler);

        EXPECT_FALSE(written);
        EXPECT_EQ(error, QStringLiteral("The file \"Settings\" could not be written: %1.").arg(fileFailureReason(EFBIG)));
        EXPECT_TRUE(log.contains(path)) << log.lines().join('\n').toStdString();
        EXPECT_FALSE(QFileInfo::exists(path));
    }
}

// The disk fills while a temporary's name is added to the folder's list:
// the write fails with the system's reason, and no piece of the name stays
// in the list to be taken for another file's.
TEST(AtomicFile, AListThatCannotTakeANameFailsTheWriteWithItsReason)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Settings");
    LogCapture log;
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit capped = before;
    capped.rlim_cur = 5; // a few letters of the name fit
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &capped), 0);
    QString error;
    const bool written = AtomicFile::write(path, QByteArray(), &error);
    QStringList lists;
    for (const QString& name : entries(dir.path()))
        if (name.startsWith(".written."))
            lists << name;
    QByteArray listed;
    if (lists.size() == 1)
        listed = contents(dir.filePath(lists.first()));
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(error.toStdString(),
              QStringLiteral("The file \"Settings\" could not be written: %1.").arg(fileFailureReason(EFBIG)).toStdString());
    EXPECT_TRUE(listed.isEmpty()) << listed.toStdString();
    EXPECT_TRUE(AtomicFile::write(path, "new", &error)) << error.toStdString();
    EXPECT_EQ(contents(path), "new");
    EXPECT_EQ(entries(dir.path()), QStringList{"Settings"});
}

TEST(AtomicFile, FailuresAreSaidInAUsersWords)
{
    const struct {
        int errnum;
        const char* words;
    } cases[] = {
        {ENOSPC, "the disk is full"},
        {EROFS, "the disk is read-only"},
        {EACCES, "you are not allowed to write there"},
        {EISDIR, "a folder is in the way of the file"},
        {ENOTEMPTY, "a folder is in the way of the file"},
        {ENAMETOOLONG, "its name or path is too long for this disk"},
        {EBUSY, "the file is in use"},
        {0, "it could not be written in full"},
    };
    for (const auto& row : cases)
        EXPECT_EQ(fileFailureReason(row.errnum), QString::fromUtf8(row.words)) << row.errnum;
}

// A folder where the file belongs refuses the rename that puts the file in
// place, alone or in a batch: the user reads what is in the way, not the
// system's text.
TEST(AtomicFile, AFolderInTheFilesPlaceIsSaidInAUsersWords)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Settings");
    ASSERT_TRUE(QDir().mkpath(path + "/inside"));
    const QString said = QStringLiteral("The file \"Settings\" could not be written: a folder is in the way of the file.");
    QString error;
    EXPECT_FALSE(AtomicFile::write(path, "alone", &error));
    EXPECT_EQ(error, said);
    {
        AtomicFile::Batch batch;
        ASSERT_TRUE(AtomicFile::write(dir.filePath("Other"), "other", &error)) << error.toStdString();
        ASSERT_TRUE(AtomicFile::write(path, "batched", &error)) << error.toStdString();
        EXPECT_FALSE(batch.commit(&error));
        EXPECT_EQ(error, said);
    }
    EXPECT_TRUE(QFileInfo(path).isDir());
}

// A file a save replaces keeps its mode but for others' rights, and its
// group (one of this user's groups, as in a folder a group shares), whether
// written alone or in a batch; a new file follows the umask, others aside.
TEST(AtomicFile, AReplacedFileKeepsItsModeAndGroup)
{
    QTemporaryDir dir;
    const mode_t before = ::umask(027);
    const auto restore = qScopeGuard([before] { ::umask(before); });
    gid_t groups[64];
    const int count = ::getgroups(64, groups);
    gid_t other = ::getegid();
    for (int i = 0; i < count; ++i)
        if (groups[i] != ::getegid())
            other = groups[i];
    if (::geteuid() == 0)
        other = ::getegid() + 1; // any group is root's to give
    const struct {
        const char* name;
        bool batched;
    } cases[] = {{"Settings", false}, {"Store.xml", true}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const QString path = dir.filePath(row.name);
        const QString fresh = dir.filePath(QStringLiteral("new ") + row.name);
        ASSERT_TRUE(AtomicFile::write(path, "old"));
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), uid_t(-1), other), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0664), 0);
        {
            std::optional<AtomicFile::Batch> batch;
            if (row.batched)
                batch.emplace();
            ASSERT_TRUE(AtomicFile::write(path, "new"));
            ASSERT_TRUE(AtomicFile::write(fresh, "new"));
            ASSERT_TRUE(!batch || batch->commit());
        }
        EXPECT_EQ(contents(path), "new");
        struct stat saved {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &saved), 0);
        EXPECT_EQ(saved.st_mode & 07777, 0660u);
        EXPECT_EQ(saved.st_gid, other);
        ASSERT_EQ(::stat(QFile::encodeName(fresh).constData(), &saved), 0);
        EXPECT_EQ(saved.st_mode & 07777, 0640u);
    }
}

// A write's temporary removed by another program before its rename: the
// failure says so, not that the folder, which is there, is gone.
TEST(AtomicFile, ATemporaryRemovedMeanwhileIsSaidSo)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Settings");
    const auto removeTemporaries = [&] {
        for (const QString& name : entries(dir.path()))
            if (name.startsWith(".Settings."))
                QFile::remove(dir.filePath(name));
    };
    for (const bool batched : {false, true}) {
        SCOPED_TRACE(batched ? "batched" : "alone");
        LogCapture quiet;
        QString error;
        if (batched) {
            AtomicFile::Batch batch;
            ASSERT_TRUE(AtomicFile::write(path, "new"));
            removeTemporaries();
            EXPECT_FALSE(batch.commit(&error));
        } else {
            EXPECT_FALSE(AtomicFile::write(path, [&](QIODevice& file) {
                removeTemporaries();
                return file.write("new") == 3;
            }, &error));
        }
        EXPECT_TRUE(error.contains("removed meanwhile")) << error.toStdString();
        EXPECT_FALSE(error.contains(fileFailureReason(ENOENT))) << error.toStdString();
    }
}
