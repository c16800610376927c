#include "Platform/AtomicFile.h"
#include "Platform/Log.h"
#include "support/SmallDisk.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <csignal>
#include <fcntl.h>
#include <iostream>
#include <new>
#include <optional>
#include <random>
#include <sys/mman.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {
namespace atomiccommit {

QByteArray read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

// Every file under folder, hidden ones too, relative to it.
QStringList allFiles(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

// What the hook does, set by each test and cleared by its Faults.
struct Plan {
    bool refuseLinks = false;
    QString failPlaceOf;   // the file whose rename into place fails
    QString failPutBackOf; // the file whose put-back fails
    QList<AtomicFile::Step> steps;
};
Plan plan;

int faultyStep(AtomicFile::Step step, const QString&, const QString& to)
{
    plan.steps << step;
    if (step == AtomicFile::Step::Keep && plan.refuseLinks)
        return EPERM; // as vfat and exFAT answer link()
    if (step == AtomicFile::Step::Place && !plan.failPlaceOf.isEmpty() && to.endsWith('/' + plan.failPlaceOf))
        return EIO;
    if (step == AtomicFile::Step::PutBack && !plan.failPutBackOf.isEmpty() && to.endsWith('/' + plan.failPutBackOf))
        return EIO;
    return 0;
}

struct Faults {
    explicit Faults(const Plan& wanted)
    {
        plan = wanted;
        AtomicFile::setStepHookForTesting(faultyStep);
    }
    ~Faults()
    {
        AtomicFile::setStepHookForTesting(nullptr);
        plan = {};
    }
};

}
}

using namespace atomiccommit;

// A rename fails at commit and so does the put-back of a file renamed before
// it: the old copy of that file stays, the error and the log say where, a
// clean-up leaves it, and the next open puts it back.
TEST(AtomicCommit, APutBackThatFailsKeepsTheOldCopyAndSaysWhere)
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    for (const char* name : {"Settings", "Store.xml", "Database.xml"})
        ASSERT_TRUE(AtomicFile::write(dir.filePath(name), QByteArray("old ") + name));
    const QStringList before = allFiles(folder);

    QString error;
    LogCapture log;
    {
        const Faults faults({false, "Database.xml", "Settings", {}});
        AtomicFile::Batch batch;
        for (const char* name : {"Settings", "Store.xml", "Database.xml"})
            ASSERT_TRUE(AtomicFile::write(dir.filePath(name), QByteArray("new ") + name));
        EXPECT_FALSE(batch.commit(&error));
    }
    const QRegularExpressionMatch kept = QRegularExpression("kept in \"([^\"]+)\"").match(error);
    ASSERT_TRUE(kept.hasMatch()) << error.toStdString();
    EXPECT_TRUE(error.contains("Database.xml")) << error.toStdString();
    EXPECT_TRUE(error.contains(dir.filePath("Settings"))) << error.toStdString();
    EXPECT_TRUE(log.lines().join('\n').contains(kept.captured(1))) << log.lines().join('\n').toStdString();
    EXPECT_EQ(read(kept.captured(1)), "old Settings");
    EXPECT_EQ(read(dir.filePath("Store.xml")), "old Store.xml");
    EXPECT_EQ(read(dir.filePath("Database.xml")), "old Database.xml");

    AtomicFile::removeStaleTemporaries(folder);
    EXPECT_EQ(read(kept.captured(1)), "old Settings") << "the only copy of the old file was swept";

    EXPECT_EQ(AtomicFile::recoverCommits(folder), 1);
    for (const char* name : {"Settings", "Store.xml", "Database.xml"})
        EXPECT_EQ(read(dir.filePath(name)), QByteArray("old ") + name);
    EXPECT_EQ(allFiles(folder), before);
}

// Where hard links are refused, the old files are moved aside instead: a
// batch still lands whole or is put back whole, with a new picture made and
// an old one taken out by the commit, and leaves nothing behind.
TEST(AtomicCommit, ABatchIsWholeWithOrWithoutHardLinks)
{
    const struct {
        bool refuseLinks;
        bool failLast;
    } cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "links refused " << c.refuseLinks << ", last rename fails " << c.failLast);
        QTemporaryDir dir;
        const QString images = dir.filePath("Images");
        ASSERT_TRUE(QDir().mkpath(images));
        ASSERT_TRUE(AtomicFile::write(dir.filePath("Settings"), "A"));
        ASSERT_TRUE(AtomicFile::write(dir.filePath("Store.xml"), "A"));
        ASSERT_TRUE(AtomicFile::write(images + "/old.png", "A"));
        const QStringList before = allFiles(dir.path());

        const Faults faults({c.refuseLinks, c.failLast ? "Store.xml" : "", "", {}});
        AtomicFile::Batch batch;
        ASSERT_TRUE(AtomicFile::write(dir.filePath("Settings"), "B"));
        ASSERT_TRUE(AtomicFile::write(images + "/new.png", "B"));
        ASSERT_TRUE(AtomicFile::write(dir.filePath("Store.xml"), "B"));
        ASSERT_TRUE(AtomicFile::Batch::removeOnCommit(images + "/old.png"));
        QString error;
        EXPECT_EQ(batch.commit(&error), !c.failLast) << error.toStdString();
        EXPECT_EQ(plan.steps.contains(AtomicFile::Step::MoveAside), c.refuseLinks);
        if (c.failLast) {
            EXPECT_EQ(read(dir.filePath("Settings")) + read(dir.filePath("Store.xml")) + read(images + "/old.png"), "AAA");
            EXPECT_EQ(allFiles(dir.path()), before);
        } else {
            EXPECT_EQ(read(dir.filePath("Settings")) + read(dir.filePath("Store.xml")) + read(images + "/new.png"), "BBB");
            EXPECT_EQ(allFiles(dir.path()), (QStringList{"Images/new.png", "Settings", "Store.xml"}));
        }
    }
}

// The record comes from disk like any file of a project: one that names a
// file outside the folder it is recovered in moves and removes nothing.
TEST(AtomicCommit, ARecordNamingFilesOutsideTheProjectMovesNothing)
{
    QTemporaryDir dir;
    const QString project = dir.filePath("Project");
    ASSERT_TRUE(QDir().mkpath(project));
    ASSERT_TRUE(AtomicFile::write(dir.filePath("outside"), "theirs"));
    ASSERT_TRUE(AtomicFile::write(dir.filePath(".outside.abcdef"), "ours?"));
    const char* records[] = {
        R"({"undoing":false,"files":[{"target":"../outside","temporary":"../.outside.abcdef","kept":"","size":"5","modified":"0"}],"remove":[]})",
        R"({"undoing":true,"files":[{"target":"../outside","temporary":"../.outside.abcdef","kept":"","size":"6","modified":"0"}],"remove":[]})",
        R"({"undoing":false,"files":[],"remove":["../outside"]})",
        R"({"undoing":false,"files":[],"remove":["/etc/hostname"]})",
    };
    for (const char* record : records) {
        SCOPED_TRACE(record);
        QFile file(project + "/.commit.x1y2z3.journal");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(record);
        file.close();
        LogCapture log;
        EXPECT_EQ(AtomicFile::recoverCommits(project), 0);
        EXPECT_TRUE(log.contains("left as it is")) << log.lines().join('\n').toStdString();
        EXPECT_EQ(read(dir.filePath("outside")), "theirs");
        EXPECT_EQ(read(dir.filePath(".outside.abcdef")), "ours?");
    }
}

namespace {
namespace atomiccommit {

// Shared with the child that commits: where its commit is when it is killed.
enum Phase { Writing = 0, Committing = 1, PuttingBack = 2 };
struct Shared {
    std::atomic<int> phase{Writing};
};
Shared* shared = nullptr;

// The page that `shared` lies in, shared with the children forked meanwhile.
struct SharedPage {
    void* memory = ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    SharedPage()
    {
        if (memory != MAP_FAILED)
            shared = new (memory) Shared;
    }
    ~SharedPage()
    {
        if (memory != MAP_FAILED)
            ::munmap(memory, sizeof(Shared));
    }
};

// The child dies with the test, whatever ends it; one reaped already has no pid.
struct Reaper {
    pid_t pid;
    ~Reaper()
    {
        if (pid <= 0)
            return;
        ::kill(pid, SIGKILL);
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
};
bool childRefusesLinks = false;
bool childFailsLast = false;
const char* const kFiles[] = {"Settings", "Store.xml", "Database.xml"};

// Slows each step a little, so that kills land between steps as well as
// around them; the child's failure, when asked, is the picture's rename.
int childStep(AtomicFile::Step step, const QString&, const QString& to)
{
    shared->phase = step == AtomicFile::Step::PutBack ? PuttingBack : Committing;
    ::usleep(100);
    if (step == AtomicFile::Step::Keep && childRefusesLinks)
        return EPERM;
    if (step == AtomicFile::Step::Place && childFailsLast && to.endsWith(".png"))
        return EIO;
    return 0;
}

QByteArray generationContents(int generation, const char* name)
{
    return QByteArray("generation ") + QByteArray::number(generation) + ' ' + name + ' ' + QByteArray(2000, 'x');
}

QString picture(const QString& images, int generation)
{
    return images + QStringLiteral("/picture%1.png").arg(generation);
}

// Commits generation after generation until killed: the three files and a
// new picture, the previous picture taken out by the same commit.
[[noreturn]] void commitUntilKilled(const QString& resources, int generation)
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    AtomicFile::setStepHookForTesting(childStep);
    const QString images = resources + "/Images";
    for (;;) {
        ++generation;
        AtomicFile::Batch batch;
        bool written = true;
        for (const char* name : kFiles)
            written = written && AtomicFile::write(resources + '/' + name, generationContents(generation, name));
        written = written && AtomicFile::write(picture(images, generation), generationContents(generation, "picture"));
        AtomicFile::Batch::removeOnCommit(picture(images, generation - 1));
        if (!written)
            ::_exit(3);
        if (!batch.commit())
            --generation;
        shared->phase = Writing;
    }
}

// The generation every file of the project holds, or -1 when they differ or
// anything but the files and one picture of that generation is there.
int projectGeneration(const QString& resources)
{
    int generation = -1;
    for (const char* name : kFiles) {
        const QList<QByteArray> words = read(resources + '/' + name).split(' ');
        const int found = words.value(1).toInt();
        if (words.size() != 4 || (generation >= 0 && found != generation))
            return -1;
        generation = found;
    }
    const QStringList expected{"Database.xml", QStringLiteral("Images/picture%1.png").arg(generation), "Settings", "Store.xml"};
    if (allFiles(resources) != expected || read(picture(resources + "/Images", generation)) != generationContents(generation, "picture"))
        return -1;
    return generation;
}

}
}

// A child commits batches of four files (one of them a new picture, with the
// previous one taken out) and is killed during its commits and during the
// put-backs of commits made to fail. After each kill, a clean-up as a running
// save makes one, then what an open does: every file is of one generation,
// the old one or the new one, and nothing is left over.
TEST(AtomicCommit, KillsDuringCommitsAndPutBacksLeaveAllOldOrAllNew)
{
    QTemporaryDir dir;
    const QString resources = dir.filePath("Contents/Resources");
    ASSERT_TRUE(QDir().mkpath(resources + "/Images"));
    for (const char* name : kFiles)
        ASSERT_TRUE(AtomicFile::write(resources + '/' + name, generationContents(0, name)));
    ASSERT_TRUE(AtomicFile::write(picture(resources + "/Images", 0), generationContents(0, "picture")));

    const SharedPage page;
    ASSERT_NE(page.memory, MAP_FAILED);

    std::mt19937 random(107);
    int generation = 0;
    int killedIn[3] = {0, 0, 0};
    int completed = 0;
    const auto started = std::chrono::steady_clock::now();
    constexpr int kKills = 160;
    for (int round = 0; round < kKills; ++round) {
        childRefusesLinks = round % 4 >= 2;
        childFailsLast = round % 2 == 1;
        const Phase aimedAt = childFailsLast ? PuttingBack : Committing;
        SCOPED_TRACE(testing::Message() << "round " << round << ", links refused " << childRefusesLinks
                                        << ", put-back " << childFailsLast);
        shared->phase = Writing;
        std::fflush(nullptr);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            commitUntilKilled(resources, generation);
        Reaper reaper{child};

        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (shared->phase != aimedAt) {
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, WNOHANG), 0) << "the child ended by itself";
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the child's commit never reached phase " << aimedAt;
        }
        const auto wait = std::chrono::microseconds(std::uniform_int_distribution<int>(0, aimedAt == PuttingBack ? 250 : 4000)(random));
        for (const auto from = std::chrono::steady_clock::now(); std::chrono::steady_clock::now() - from < wait;) {
        }
        ::kill(child, SIGKILL);
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        reaper.pid = -1; // reaped
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        const int killedWhile = shared->phase.load();
        ++killedIn[killedWhile];

        LogCapture quiet;
        AtomicFile::removeStaleTemporaries(dir.path());
        AtomicFile::recoverCommits(dir.path());
        AtomicFile::removeStaleTemporaries(dir.path());
        const int now = projectGeneration(resources);
        ASSERT_GE(now, 0) << "a mix of generations, or files left over: " << allFiles(resources).join(' ').toStdString()
                          << "\n" << quiet.lines().join('\n').toStdString();
        // A commit made to fail is undone once its put-back began; killed
        // before that, its record still says commit, and the open completes it.
        if (childFailsLast && killedWhile == PuttingBack)
            ASSERT_EQ(now, generation) << "a put-back was not finished";
        if (childFailsLast)
            ASSERT_LE(now, generation + 1);
        ASSERT_GE(now, generation);
        completed += now > generation;
        generation = now;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    RecordProperty("seconds", QString::number(seconds, 'f', 1).toStdString());
    EXPECT_GE(killedIn[Committing], kKills / 4) << "kills during a commit";
    EXPECT_GE(killedIn[PuttingBack], kKills / 4) << "kills during a put-back";
    EXPECT_GT(completed, 0);
    std::cout << "kills while writing " << killedIn[Writing] << ", committing " << killedIn[Committing]
              << ", putting back " << killedIn[PuttingBack] << "; " << completed << " commits landed; " << seconds << " s\n";
}

namespace {
namespace atomiccommit {

// Where the child stops dead: the step, and the file it would move.
AtomicFile::Step stopAtStep = AtomicFile::Step::Place;
QString stopAtFile;

int stopDead(AtomicFile::Step step, const QString& from, const QString& to)
{
    if (step == stopAtStep && to.endsWith('/' + stopAtFile))
        ::_exit(0);
    return faultyStep(step, from, to);
}

// Copies every file of `from` to `to` as a copy tool does: new inodes, no
// hard link kept, the times cut to `seconds` whole seconds.
void copyWithCoarseTimes(const QString& from, const QString& to, int seconds)
{
    for (const QString& name : allFiles(from)) {
        const QString target = to + '/' + name;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(target).absolutePath()));
        ASSERT_TRUE(QFile::copy(from + '/' + name, target)) << name.toStdString();
        struct stat info {};
        ASSERT_EQ(::lstat(QFile::encodeName(from + '/' + name).constData(), &info), 0);
        const time_t whole = info.st_mtim.tv_sec - info.st_mtim.tv_sec % seconds;
        const struct timespec times[2] = {{whole, 0}, {whole, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(target).constData(), times, 0), 0);
    }
}

// What an earlier format noted of the old files, and, before that, of the new.
const QStringList kOldFileFields{"oldHash", "oldSize", "oldModified"};
const QStringList kHashFields = kOldFileFields + QStringList{"hash"};

// The record as an earlier format wrote it, without `fields`; it keeps its time.
void asWrittenBefore(const QString& record, const QStringList& fields)
{
    struct stat info {};
    ASSERT_EQ(::lstat(QFile::encodeName(record).constData(), &info), 0);
    QJsonObject object = QJsonDocument::fromJson(read(record)).object();
    ASSERT_TRUE(object.contains("files"));
    QJsonArray files;
    for (const QJsonValue& value : object.value("files").toArray()) {
        QJsonObject file = value.toObject();
        for (const QString& field : fields)
            file.remove(field);
        files.append(file);
    }
    object.insert("files", files);
    QFile file(record);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QJsonDocument(object).toJson());
    file.close();
    const struct timespec times[2] = {info.st_atim, info.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(record).constData(), times, 0), 0);
}

// Sets a file's time `seconds` back: written that long before, whatever the
// disk's clock granularity.
void backdate(const QString& path, int seconds)
{
    struct stat info {};
    ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0);
    const struct timespec times[2] = {info.st_atim, {info.st_mtim.tv_sec - seconds, info.st_mtim.tv_nsec}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

QString recordIn(const QString& folder)
{
    for (const QString& name : allFiles(folder))
        if (QFileInfo(name).fileName().endsWith(".journal"))
            return folder + '/' + name;
    return {};
}

const QStringList kAllFiles{"Settings", "Store.xml", "Database.xml"};

// A child writes each of `names` in one batch, `prefix` and the name, under
// the faults of `childPlan`, and stops dead at `step` of `file`, leaving its
// record.
void stopDeadDuringCommit(const QString& folder, const QStringList& names, const QByteArray& prefix,
                          const Plan& childPlan, AtomicFile::Step step, const char* file)
{
    stopAtStep = step;
    stopAtFile = file;
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        plan = childPlan;
        AtomicFile::setStepHookForTesting(stopDead);
        // Names of its own: a forked child draws the parent's next temporary names.
        QRandomGenerator::global()->discard(1024);
        AtomicFile::Batch batch;
        for (const QString& name : names)
            AtomicFile::write(folder + '/' + name, prefix + name.toUtf8());
        batch.commit();
        ::_exit(3); // never stopped
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child did not stop where asked";
    ASSERT_FALSE(recordIn(folder).isEmpty()) << allFiles(folder).join(' ').toStdString();
}

// The three files as a save of a while ago left them: "old" and the name.
void writeOldFiles(const QString& folder)
{
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString& name : kAllFiles) {
        ASSERT_TRUE(AtomicFile::write(folder + '/' + name, "old " + name.toUtf8()));
        ASSERT_NO_FATAL_FAILURE(backdate(folder + '/' + name, 10));
    }
}

// What an open does, its older copies going to `aside`: settles the records,
// then sweeps. The three files' contents, each followed by '|'.
QByteArray openAfterStop(const QString& folder, const QString& aside, AtomicFile::Recovery& report)
{
    AtomicFile::recoverCommits(folder, &report, aside);
    AtomicFile::removeStaleTemporaries(folder);
    QByteArray contents;
    for (const QString& name : kAllFiles)
        contents += read(folder + '/' + name) + '|';
    return contents;
}

}
}

// A child commits three files and stops dead midway: during its renames, or
// while putting back a commit made to fail. The folder is then copied as cp,
// tar and zip copy it (times to the second or two, hard links gone) and the
// copy opened: its files are all new or all old. A record written before
// files were known by their contents leaves such a copy as it is.
TEST(AtomicCommit, ACommitStoppedMidwayIsSettledWholeOnACopy)
{
    const struct {
        const char* stoppedWhile;
        AtomicFile::Step step;
        const char* file;
        const char* failPlaceOf;
        bool recordWithoutHash;
        const char* expected; // "new", "old", or "" when left as it is
    } cases[] = {
        {"placing", AtomicFile::Step::Place, "Store.xml", "", false, "new"},
        {"placing the last", AtomicFile::Step::Place, "Database.xml", "", false, "new"},
        {"putting back", AtomicFile::Step::PutBack, "Store.xml", "Database.xml", false, "old"},
        {"placing, an older record", AtomicFile::Step::Place, "Store.xml", "", true, ""},
    };
    for (const auto& c : cases) {
        for (const int seconds : {1, 2}) {
            SCOPED_TRACE(testing::Message() << "stopped while " << c.stoppedWhile << ", times to " << seconds << " s");
            QTemporaryDir dir;
            const QString original = dir.filePath("original");
            const QString copy = dir.filePath("copy");
            ASSERT_TRUE(QDir().mkpath(original));
            for (const char* name : kFiles)
                ASSERT_TRUE(AtomicFile::write(original + '/' + name, QByteArray("old ") + name));

            ASSERT_NO_FATAL_FAILURE(
                stopDeadDuringCommit(original, kAllFiles, "new contents of ", {false, c.failPlaceOf, "", {}}, c.step, c.file));
            const QString record = recordIn(original);
            if (c.recordWithoutHash)
                asWrittenBefore(record, kHashFields);
            copyWithCoarseTimes(original, copy, seconds);
            const QStringList copied = allFiles(copy);

            LogCapture quiet;
            AtomicFile::Recovery report;
            AtomicFile::recoverCommits(copy, &report);
            AtomicFile::removeStaleTemporaries(copy);
            QByteArray contents;
            for (const char* name : kFiles)
                contents += read(copy + '/' + name) + '|';
            if (QByteArray(c.expected) == "new") {
                EXPECT_EQ(contents, "new contents of Settings|new contents of Store.xml|new contents of Database.xml|");
            } else if (QByteArray(c.expected) == "old") {
                EXPECT_EQ(contents, "old Settings|old Store.xml|old Database.xml|");
            }
            if (*c.expected) {
                EXPECT_EQ(allFiles(copy), (QStringList{"Database.xml", "Settings", "Store.xml"}));
                EXPECT_EQ(report.settled.size(), 1);
                EXPECT_TRUE(report.unsettled.isEmpty()) << report.unsettled.join('\n').toStdString();
            } else {
                EXPECT_EQ(allFiles(copy), copied) << "a file of an unsettled save was removed";
                ASSERT_EQ(report.unsettled.size(), 1);
                EXPECT_TRUE(report.unsettled[0].contains(".previous")) << report.unsettled[0].toStdString();
            }
        }
    }
}

// A child commits three files and stops dead at its second rename, with hard
// links or without. Where a newer save of those files came before the next
// open (the contents of Settings as the stopped save had them), the open
// places nothing over them: the save is left, its copies kept beside, its
// record retired. With nothing newer, it is completed.
TEST(AtomicCommit, AStoppedCommitIsNeverPlacedOverNewerFiles)
{
    for (const bool refuseLinks : {false, true}) {
        for (const bool newerSave : {false, true}) {
            SCOPED_TRACE(testing::Message() << "links refused " << refuseLinks << ", newer save " << newerSave);
            QTemporaryDir dir;
            const QString folder = dir.filePath("project");
            ASSERT_TRUE(QDir().mkpath(folder));
            for (const char* name : kFiles)
                ASSERT_TRUE(AtomicFile::write(folder + '/' + name, QByteArray("old ") + name));
            ASSERT_NO_FATAL_FAILURE(stopDeadDuringCommit(folder, kAllFiles, "new ", {refuseLinks, "", "", {}},
                                                         AtomicFile::Step::Place, "Store.xml"));
            if (newerSave) {
                AtomicFile::Batch batch;
                for (const char* name : kFiles)
                    ASSERT_TRUE(AtomicFile::write(folder + '/' + name,
                                                  QByteArray(QByteArray(name) == "Settings" ? "new " : "newer ") + name));
                ASSERT_TRUE(batch.commit());
            }

            LogCapture quiet;
            const QString aside = dir.filePath("project - older copies");
            AtomicFile::Recovery report;
            const QByteArray contents = openAfterStop(folder, aside, report);
            EXPECT_EQ(allFiles(folder), (QStringList{"Database.xml", "Settings", "Store.xml"}));
            if (!newerSave) {
                EXPECT_EQ(contents, "new Settings|new Store.xml|new Database.xml|");
                EXPECT_EQ(report.settled.size(), 1);
                EXPECT_FALSE(QFileInfo::exists(aside));
                continue;
            }
            EXPECT_EQ(contents, "new Settings|newer Store.xml|newer Database.xml|");
            EXPECT_TRUE(report.settled.isEmpty());
            ASSERT_EQ(report.unsettled.size(), 1);
            EXPECT_TRUE(report.unsettled[0].contains("Store.xml and Database.xml changed since"))
                << report.unsettled[0].toStdString();
            // What the stopped save held, the old files and its new ones, is
            // kept; without links, the old Database.xml was never moved aside:
            // the newer save replaced it.
            EXPECT_EQ(read(aside + "/Settings") + '|' + read(aside + "/Store.xml") + '|' + read(aside + "/Database.xml"),
                      refuseLinks ? "old Settings|old Store.xml|<none>" : "old Settings|old Store.xml|old Database.xml");
            EXPECT_EQ(read(aside + "/From the stopped save/Store.xml") + '|'
                          + read(aside + "/From the stopped save/Database.xml"),
                      "new Store.xml|new Database.xml");
            AtomicFile::Recovery again;
            AtomicFile::recoverCommits(folder, &again, aside);
            EXPECT_TRUE(again.settled.isEmpty() && again.unsettled.isEmpty()) << "told twice";
        }
    }
}

// On a disk that refuses hard links, a child commits three files and stops
// dead between Store.xml's move aside and its placing; its record is then
// made as an earlier version wrote it, without the old files' hashes or
// without any. The open judges it by the rule it was written under (the new
// contents still wait under their own names): it is completed and nothing
// is swept. Where Database.xml was written since, the save is left, but not
// without Store.xml: the old one is put back, and the alert says so.
TEST(AtomicCommit, AnOlderRecordStoppedBetweenAFilesRenamesKeepsThatFile)
{
    const struct {
        const char* what;
        QStringList fields;
        bool writtenSince;
    } cases[] = {
        {"without the old files' hashes", kOldFileFields, false},
        {"without hashes", kHashFields, false},
        {"without the old files' hashes, Database.xml written since", kOldFileFields, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString folder = dir.filePath("project");
        ASSERT_NO_FATAL_FAILURE(writeOldFiles(folder));
        ASSERT_NO_FATAL_FAILURE(stopDeadDuringCommit(folder, kAllFiles, "new ", {true, "", "", {}},
                                                     AtomicFile::Step::Place, "Store.xml"));
        ASSERT_FALSE(QFileInfo::exists(folder + "/Store.xml")) << "not stopped between its renames";
        ASSERT_NO_FATAL_FAILURE(asWrittenBefore(recordIn(folder), c.fields));
        ASSERT_NO_FATAL_FAILURE(backdate(recordIn(folder), 5));
        if (c.writtenSince)
            ASSERT_TRUE(AtomicFile::write(folder + "/Database.xml", "written since"));

        LogCapture quiet;
        const QString aside = dir.filePath("project - older copies");
        AtomicFile::Recovery report;
        const QByteArray contents = openAfterStop(folder, aside, report);
        EXPECT_EQ(allFiles(folder), (QStringList{"Database.xml", "Settings", "Store.xml"}));
        if (!c.writtenSince) {
            EXPECT_EQ(contents, "new Settings|new Store.xml|new Database.xml|");
            EXPECT_EQ(report.settled.size(), 1);
            EXPECT_TRUE(report.unsettled.isEmpty()) << report.unsettled.join('\n').toStdString();
            EXPECT_FALSE(QFileInfo::exists(aside));
            continue;
        }
        EXPECT_EQ(contents, "new Settings|old Store.xml|written since|");
        ASSERT_EQ(report.unsettled.size(), 1);
        const QString said = report.unsettled[0];
        EXPECT_TRUE(said.contains("Database.xml changed since")) << said.toStdString();
        EXPECT_TRUE(said.contains("but for Store.xml, put back as before the save")) << said.toStdString();
        EXPECT_EQ(read(aside + "/Settings"), "old Settings");
        EXPECT_EQ(read(aside + "/From the stopped save/Store.xml") + '|'
                      + read(aside + "/From the stopped save/Database.xml"),
                  "new Store.xml|new Database.xml");
    }
}

// A batch whose last rename fails, a folder being in the way of Settings, is
// stopped dead while it puts Store.xml and Database.xml back; the folder is
// then taken away and the old Settings put back in its place. The open
// finishes the put-back and leaves Settings be, its new file never having
// replaced it: every file is old.
TEST(AtomicCommit, AStoppedPutBackIsFinishedOnceItsObstacleIsGone)
{
    for (const bool refuseLinks : {false, true}) {
        SCOPED_TRACE(testing::Message() << "links refused " << refuseLinks);
        QTemporaryDir dir;
        const QString folder = dir.filePath("project");
        ASSERT_NO_FATAL_FAILURE(writeOldFiles(folder));
        const QStringList before = allFiles(folder);
        const QString settings = folder + "/Settings";
        const QString setApart = dir.filePath("Settings, set apart");
        ASSERT_TRUE(QFile::rename(settings, setApart));
        ASSERT_TRUE(QDir().mkpath(settings + "/in the way"));
        ASSERT_NO_FATAL_FAILURE(stopDeadDuringCommit(folder, {"Store.xml", "Database.xml", "Settings"}, "new ",
                                                     {refuseLinks, "", "", {}}, AtomicFile::Step::PutBack,
                                                     "Database.xml"));
        ASSERT_EQ(read(folder + "/Store.xml") + '|' + read(folder + "/Database.xml"), "old Store.xml|new Database.xml")
            << "not stopped midway through its put-back";
        ASSERT_TRUE(QDir(settings).removeRecursively());
        ASSERT_TRUE(QFile::rename(setApart, settings));

        LogCapture quiet;
        const QString aside = dir.filePath("project - older copies");
        AtomicFile::Recovery report;
        const QByteArray contents = openAfterStop(folder, aside, report);
        EXPECT_EQ(contents, "old Settings|old Store.xml|old Database.xml|");
        EXPECT_EQ(allFiles(folder), before);
        EXPECT_TRUE(report.unsettled.isEmpty()) << report.unsettled.join('\n').toStdString();
        ASSERT_EQ(report.settled.size(), 1);
        EXPECT_TRUE(report.settled[0].contains("undone")) << report.settled[0].toStdString();
        EXPECT_FALSE(QFileInfo::exists(aside));
    }
}

// A child commits three files and stops dead before its first placing; then
// Settings is written in place, as an editor that keeps the file or cp does,
// which writes its kept second name too. The open keeps that write: nothing
// of the save is placed over it, its new files go to the folder beside, and
// the user is told. So too with a record that did not note the old files.
TEST(AtomicCommit, AWriteInPlaceAfterAStopIsKept)
{
    for (const bool older : {false, true}) {
        SCOPED_TRACE(older ? "a record without hashes" : "a record of this version");
        QTemporaryDir dir;
        const QString folder = dir.filePath("project");
        ASSERT_NO_FATAL_FAILURE(writeOldFiles(folder));
        ASSERT_NO_FATAL_FAILURE(
            stopDeadDuringCommit(folder, kAllFiles, "new ", {}, AtomicFile::Step::Place, "Settings"));
        if (older)
            ASSERT_NO_FATAL_FAILURE(asWrittenBefore(recordIn(folder), kHashFields));
        ASSERT_NO_FATAL_FAILURE(backdate(recordIn(folder), 5));
        struct stat before {};
        ASSERT_EQ(::lstat(QFile::encodeName(folder + "/Settings").constData(), &before), 0);
        ASSERT_EQ(before.st_nlink, 2u) << "Settings has no second name";
        QFile settings(folder + "/Settings");
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
        settings.write("the user's Settings");
        settings.close();

        LogCapture quiet;
        const QString aside = dir.filePath("project - older copies");
        AtomicFile::Recovery report;
        const QByteArray contents = openAfterStop(folder, aside, report);
        EXPECT_EQ(contents, "the user's Settings|old Store.xml|old Database.xml|");
        EXPECT_EQ(allFiles(folder), (QStringList{"Database.xml", "Settings", "Store.xml"}));
        EXPECT_TRUE(report.settled.isEmpty());
        ASSERT_EQ(report.unsettled.size(), 1);
        const QString said = report.unsettled[0];
        EXPECT_TRUE(said.contains("Settings changed since")) << said.toStdString();
        EXPECT_TRUE(said.contains("The files it had not placed are now in the folder \"project - older copies\""))
            << said.toStdString();
        EXPECT_EQ(read(aside + "/From the stopped save/Settings"), "new Settings");
    }
}

// A save left as it is whose copies cannot go to a folder beside the project
// (none can be made there, the project is a disk of its own, or that folder
// cannot be written): they stay where they are, through sweeps, and the
// user is told once where they are and what to do, not in the system's words.
TEST(AtomicCommit, CopiesThatCannotLeaveTheProjectStayAndAreToldOnce)
{
    if (const std::optional<int> status = SmallDisk::runTestInOwnNamespace(60 * 1000)) {
        EXPECT_EQ(*status, 0) << "the run in a namespace of its own failed";
        return;
    }
    enum Place { NoFolderThere, DiskOfItsOwn, NotWritable };
    const struct {
        const char* what;
        Place place;
        const char* says;
    } cases[] = {
        {"no folder can be made there", NoFolderThere, "no folder can be made in"},
        {"the project a disk of its own", DiskOfItsOwn, "the project is a disk of its own"},
        {"a folder that cannot be written", NotWritable, "cannot be written"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString parent = dir.filePath("parent");
        const QString folder = parent + "/project";
        ASSERT_TRUE(QDir().mkpath(folder));
        QString aside = parent + "/project - older copies";
        // Mounted where this process mounts: the parent read-only, the project a disk of its own in it.
        std::optional<SmallDisk> parentDisk;
        std::optional<SmallDisk> projectDisk;
        if (c.place != NoFolderThere && SmallDisk::mounts()) {
            if (c.place == NotWritable) {
                parentDisk.emplace(parent);
                ASSERT_TRUE(parentDisk->isValid()) << parentDisk->error().toStdString();
            }
            projectDisk.emplace(folder);
            ASSERT_TRUE(projectDisk->isValid()) << projectDisk->error().toStdString();
        } else if (c.place == DiskOfItsOwn) {
            std::cout << "not tried: " << c.what << " (" << SmallDisk::way() << ")\n";
            continue;
        } else if (c.place == NoFolderThere) {
            ASSERT_TRUE(AtomicFile::write(dir.filePath("a file"), "not a folder"));
            aside = dir.filePath("a file/project - older copies");
        }
        ASSERT_NO_FATAL_FAILURE(writeOldFiles(folder));
        ASSERT_NO_FATAL_FAILURE(
            stopDeadDuringCommit(folder, kAllFiles, "new ", {}, AtomicFile::Step::Place, "Store.xml"));
        ASSERT_TRUE(AtomicFile::write(folder + "/Store.xml", "written since"));
        const QStringList left = allFiles(folder);
        struct Writable {
            QByteArray folder;
            ~Writable()
            {
                if (!folder.isEmpty())
                    ::chmod(folder.constData(), 0700);
            }
        } writable;
        if (c.place == NotWritable) {
            if (parentDisk) {
                ASSERT_TRUE(parentDisk->setReadOnly(true));
            } else {
                writable.folder = QFile::encodeName(parent);
                ASSERT_EQ(::chmod(writable.folder.constData(), 0500), 0);
                if (::access(writable.folder.constData(), W_OK) == 0) {
                    std::cout << "not tried: " << c.what << " (this user writes any folder)\n";
                    continue;
                }
            }
        }

        LogCapture quiet;
        for (const int open : {1, 2}) {
            SCOPED_TRACE(testing::Message() << "open " << open);
            AtomicFile::Recovery report;
            openAfterStop(folder, aside, report);
            EXPECT_EQ(allFiles(folder), left);
            EXPECT_FALSE(QFileInfo::exists(aside));
            EXPECT_TRUE(report.settled.isEmpty());
            if (open == 2) {
                EXPECT_TRUE(report.unsettled.isEmpty()) << "told again: " << report.unsettled.join('\n').toStdString();
                continue;
            }
            ASSERT_EQ(report.unsettled.size(), 1);
            const QString said = report.unsettled[0];
            EXPECT_TRUE(said.contains(c.says)) << said.toStdString();
            EXPECT_TRUE(said.contains('"' + QDir::toNativeSeparators(folder) + '"')) << said.toStdString();
            EXPECT_TRUE(said.contains("To have them in a folder of their own, ")) << said.toStdString();
            for (const int error : {EXDEV, ENOTDIR, EACCES, EPERM, EROFS})
                EXPECT_FALSE(said.contains(QString::fromLocal8Bit(std::strerror(error)))) << said.toStdString();
        }
    }
}

// A record that cannot be read may name any temporary or kept copy: none is
// swept while it is there, and the open says so.
TEST(AtomicCommit, WhileARecordCannotBeReadNothingIsSwept)
{
    const struct {
        const char* what;
        QByteArray contents;
        qint64 size; // grown to, sparse
    } cases[] = {
        {"cut short", R"({"undoing":false,"files":[{"target":"Settings","temporary":".Settings.abc)", 0},
        {"empty", "", 0},
        {"garbage", "\x7f" "ELF\x02\x01 not a record", 0},
        {"naming a path outside", R"({"undoing":false,"files":[],"remove":["../../elsewhere"]})", 0},
        {"very large", "{", qint64(80) << 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        ASSERT_TRUE(AtomicFile::write(dir.filePath("Settings"), "new"));
        ASSERT_TRUE(AtomicFile::write(dir.filePath(".Settings.k3p9q2.previous"), "old, the only copy"));
        ASSERT_TRUE(AtomicFile::write(dir.filePath(".Store.xml.z8y7x6"), "stale"));
        QFile file(dir.filePath(".commit.r4e5c6.journal"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.contents);
        if (c.size > 0)
            ASSERT_TRUE(file.resize(c.size));
        file.close();
        const QStringList before = allFiles(dir.path());

        LogCapture log;
        AtomicFile::Recovery report;
        EXPECT_EQ(AtomicFile::recoverCommits(dir.path(), &report), 0);
        EXPECT_EQ(AtomicFile::removeStaleTemporaries(dir.path()), 0);
        EXPECT_EQ(allFiles(dir.path()), before);
        ASSERT_EQ(report.unsettled.size(), 1);
        EXPECT_TRUE(report.unsettled[0].contains("cannot be read")) << report.unsettled[0].toStdString();
        EXPECT_TRUE(report.settled.isEmpty());
    }
}

// A record of a save of thousands of pictures is read whole: its kept copies
// stay through a sweep, and the open settles it.
TEST(AtomicCommit, ARecordOfThousandsOfPicturesIsRead)
{
    QTemporaryDir dir;
    const QString images = dir.filePath("Contents/Resources/Images");
    ASSERT_TRUE(QDir().mkpath(images));
    ASSERT_TRUE(AtomicFile::write(images + "/picture-0.png", "new"));
    ASSERT_TRUE(AtomicFile::write(images + "/.picture-0.png.a1b2c3.previous", "old"));
    QJsonArray files;
    for (int i = 0; i < 6000; ++i) {
        const QString name = QStringLiteral("Contents/Resources/Images/picture-%1.png").arg(i);
        const QString temporary = QStringLiteral("Contents/Resources/Images/.picture-%1.png.a1b2c3").arg(i);
        files.append(QJsonObject{{"target", name}, {"temporary", temporary}, {"kept", temporary + ".previous"},
                                 {"keptByMove", false}, {"size", "3"}, {"modified", "0"},
                                 {"hash", QString(QCryptographicHash::hash("new", QCryptographicHash::Sha256).toHex())}});
    }
    QFile record(dir.filePath(".commit.b1g0ne.journal"));
    ASSERT_TRUE(record.open(QIODevice::WriteOnly));
    record.write(QJsonDocument(QJsonObject{{"undoing", false}, {"files", files}, {"remove", QJsonArray()}}).toJson());
    record.close();
    ASSERT_GT(record.size(), 1 << 20);

    LogCapture quiet;
    AtomicFile::removeStaleTemporaries(dir.path());
    EXPECT_EQ(read(images + "/.picture-0.png.a1b2c3.previous"), "old");
    AtomicFile::Recovery report;
    EXPECT_EQ(AtomicFile::recoverCommits(dir.path(), &report), 1) << report.unsettled.join('\n').toStdString();
    EXPECT_EQ(allFiles(dir.path()), QStringList{"Contents/Resources/Images/picture-0.png"});
}

// Only regular files are records: a pipe named like one holds neither the
// open nor the sweep of a save.
TEST(AtomicCommit, APipeNamedLikeARecordHoldsNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(AtomicFile::write(dir.filePath("Settings"), "A"));
    const QString pipe = dir.filePath(".commit.p1p2p3.journal");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    LogCapture quiet;
    std::atomic<bool> done{false};
    std::thread open([&] {
        AtomicFile::recoverCommits(dir.path());
        AtomicFile::removeStaleTemporaries(dir.path());
        done = true;
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_TRUE(done) << "the open waits on the pipe";
    if (!done) {
        // Lets a read that waits on the pipe go, so that the test ends.
        const int writer = ::open(QFile::encodeName(pipe).constData(), O_WRONLY);
        ::close(writer);
    }
    open.join();
    EXPECT_EQ(read(dir.filePath("Settings")), "A");
}

namespace {
namespace atomiccommit {

// After a commit that runs once: the phases follow each other.
constexpr int kAfterCommit = 3;

// The batch a child commits once and then waits to be killed: the three
// files, Settings last, with a folder in the way of Settings.
// Its renames only count as committing: kills land among them. A put-back
// takes a few milliseconds, so that a loaded machine's kill still lands in it.
int renameStep(AtomicFile::Step step, const QString& from, const QString& to)
{
    if (step == AtomicFile::Step::Keep)
        return childRefusesLinks ? EPERM : 0;
    if (step == AtomicFile::Step::PutBack)
        ::usleep(2000);
    return childStep(step, from, to);
}

[[noreturn]] void failOnceThenWait(const QString& folder, bool refuseLinks)
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    childRefusesLinks = refuseLinks;
    childFailsLast = false;
    AtomicFile::setStepHookForTesting(renameStep);
    QRandomGenerator::global()->discard(1024);
    {
        AtomicFile::Batch batch;
        for (const QString& name : {QStringLiteral("Store.xml"), QStringLiteral("Database.xml"), QStringLiteral("Settings")})
            AtomicFile::write(folder + '/' + name, "new " + name.toUtf8());
        if (batch.commit())
            ::_exit(3);
    }
    shared->phase = kAfterCommit;
    for (;;)
        ::pause();
}

}
}

// A batch whose last rename fails (a folder in the way of Settings) is killed
// at varying points of its renames and its put-back; the folder is then taken
// away and the old Settings put back in its place, as a user takes an
// obstacle away. The next open leaves every file old, or every file new.
TEST(AtomicCommit, KillsDuringAFailingBatchLeaveAllOldOrAllNewOnceItsObstacleIsGone)
{
    const SharedPage page;
    ASSERT_NE(page.memory, MAP_FAILED);

    std::mt19937 random(132);
    constexpr int kKills = 40;
    int killedIn[4] = {0, 0, 0, 0};
    int mixed = 0;
    for (int round = 0; round < kKills; ++round) {
        const bool refuseLinks = round % 2 == 1;
        const Phase aimedAt = round % 4 >= 2 ? PuttingBack : Committing;
        SCOPED_TRACE(testing::Message() << "round " << round << ", links refused " << refuseLinks << ", aimed at phase "
                                        << aimedAt);
        QTemporaryDir dir;
        const QString folder = dir.filePath("project");
        ASSERT_NO_FATAL_FAILURE(writeOldFiles(folder));
        const QStringList before = allFiles(folder);
        const QString setApart = dir.filePath("Settings, set apart");
        ASSERT_TRUE(QFile::rename(folder + "/Settings", setApart));
        ASSERT_TRUE(QDir().mkpath(folder + "/Settings/in the way"));

        shared->phase = Writing;
        std::fflush(nullptr);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            failOnceThenWait(folder, refuseLinks);
        {
            const Reaper reaper{child};
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (shared->phase < aimedAt) {
                int status = 0;
                ASSERT_EQ(::waitpid(child, &status, WNOHANG), 0) << "the child ended by itself";
                ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the child never reached phase " << aimedAt;
            }
            const auto wait = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(random));
            for (const auto from = std::chrono::steady_clock::now(); std::chrono::steady_clock::now() - from < wait;) {
            }
        }
        ++killedIn[shared->phase.load()];
        ASSERT_TRUE(QDir(folder + "/Settings").removeRecursively());
        ASSERT_TRUE(QFile::rename(setApart, folder + "/Settings"));

        LogCapture quiet;
        AtomicFile::Recovery report;
        const QByteArray contents = openAfterStop(folder, dir.filePath("project - older copies"), report);
        const bool whole = contents == "old Settings|old Store.xml|old Database.xml|"
            || contents == "new Settings|new Store.xml|new Database.xml|";
        mixed += !whole;
        EXPECT_TRUE(whole) << contents.toStdString() << "\n" << quiet.lines().join('\n').toStdString();
        EXPECT_EQ(allFiles(folder), before);
    }
    EXPECT_GE(killedIn[Committing], kKills / 4) << "kills during the renames";
    EXPECT_GE(killedIn[PuttingBack], kKills / 4) << "kills during the put-back";
    std::cout << "kills while committing " << killedIn[Committing] << ", putting back " << killedIn[PuttingBack]
              << ", after " << killedIn[kAfterCommit] << "; " << mixed << " mixed\n";
}

// A save left as it is whose copies cannot leave the project keeps its record
// there. A later save removes a picture the record names and Store.xml: the
// opens after that give neither back, and say nothing more.
TEST(AtomicCommit, AFileALaterSaveRemovedStaysRemoved)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("project");
    ASSERT_NO_FATAL_FAILURE(writeOldFiles(folder));
    ASSERT_TRUE(AtomicFile::write(folder + "/picture.png", "old picture"));
    ASSERT_NO_FATAL_FAILURE(stopDeadDuringCommit(folder, kAllFiles + QStringList{"picture.png"}, "new ", {},
                                                 AtomicFile::Step::Place, "Store.xml"));
    ASSERT_TRUE(AtomicFile::write(folder + "/Store.xml", "written since"));
    // No folder can be made where the older copies would go.
    ASSERT_TRUE(AtomicFile::write(dir.filePath("a file"), "not a folder"));
    const QString aside = dir.filePath("a file/project - older copies");

    LogCapture quiet;
    AtomicFile::Recovery first;
    EXPECT_EQ(openAfterStop(folder, aside, first), "new Settings|written since|old Database.xml|");
    ASSERT_EQ(first.unsettled.size(), 1);
    EXPECT_FALSE(first.unsettled[0].contains("put back")) << first.unsettled[0].toStdString();
    {
        AtomicFile::Batch batch;
        ASSERT_TRUE(AtomicFile::write(folder + "/Settings", "newer Settings"));
        ASSERT_TRUE(AtomicFile::Batch::removeOnCommit(folder + "/picture.png"));
        ASSERT_TRUE(AtomicFile::Batch::removeOnCommit(folder + "/Store.xml"));
        ASSERT_TRUE(batch.commit());
    }
    for (const int open : {2, 3}) {
        SCOPED_TRACE(testing::Message() << "open " << open);
        AtomicFile::Recovery report;
        EXPECT_EQ(openAfterStop(folder, aside, report), "newer Settings|<none>|old Database.xml|");
        EXPECT_FALSE(QFileInfo::exists(folder + "/picture.png"));
        EXPECT_TRUE(report.unsettled.isEmpty()) << report.unsettled.join('\n').toStdString();
    }
}

// On a disk without Unix permissions (FAT, exFAT) every file shows the
// mount's mode. A child stops dead before its batch's commit, and another in
// the middle of a write outside any batch: the next clean-up takes their
// temporaries, and leaves a hidden file of the user's named like one.
TEST(AtomicCommit, StoppedWritesTemporariesGoOnADiskWithoutPermissions)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("project");
    const QString images = folder + "/Images";
    ASSERT_TRUE(QDir().mkpath(images));
    ASSERT_NO_FATAL_FAILURE(writeOldFiles(folder));
    ASSERT_TRUE(AtomicFile::write(folder + "/.notes.txt.backup", "the user's"));
    for (const bool batched : {true, false}) {
        std::fflush(nullptr);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            QRandomGenerator::global()->discard(1024);
            if (batched) {
                AtomicFile::Batch batch;
                for (const QString& name : kAllFiles)
                    AtomicFile::write(folder + '/' + name, "new " + name.toUtf8());
                AtomicFile::write(images + "/picture.png", "new picture");
                ::_exit(0);
            }
            AtomicFile::write(folder + "/Settings", [](QIODevice& file) {
                file.write("half of it");
                ::_exit(0);
                return true;
            });
            ::_exit(3);
        }
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    ASSERT_GE(allFiles(folder).size(), 10) << allFiles(folder).join(' ').toStdString();
    for (const QString& name : allFiles(folder))
        ASSERT_EQ(::chmod(QFile::encodeName(folder + '/' + name).constData(), 0755), 0);

    LogCapture quiet;
    AtomicFile::Recovery report;
    EXPECT_EQ(openAfterStop(folder, dir.filePath("project - older copies"), report),
              "old Settings|old Store.xml|old Database.xml|");
    EXPECT_EQ(allFiles(folder), (QStringList{".notes.txt.backup", "Database.xml", "Settings", "Store.xml"}));
}

namespace {
namespace atomiccommit {

// A pipe's two ends; each side of a fork reads one and writes the other.
struct Pipe {
    int ends[2] = {-1, -1};
    Pipe() { EXPECT_EQ(::pipe(ends), 0); }
    ~Pipe()
    {
        ::close(ends[0]);
        ::close(ends[1]);
    }
    void tell() const { EXPECT_EQ(::write(ends[1], "x", 1), 1); }
    // Whether the other side told, within 30 s.
    bool heard() const
    {
        char byte = 0;
        pollfd wanted{ends[0], POLLIN, 0};
        return ::poll(&wanted, 1, 30000) == 1 && ::read(ends[0], &byte, 1) == 1;
    }
};

const Pipe* pausedSide = nullptr;
const Pipe* goSide = nullptr;
int pauseAtPlace = 0;

// Pauses the commit before its second file's rename into place.
int pauseInCommit(AtomicFile::Step step, const QString&, const QString&)
{
    if (step == AtomicFile::Step::Place && --pauseAtPlace == 0) {
        pausedSide->tell();
        if (!goSide->heard())
            ::_exit(4);
    }
    return 0;
}

}
}

// Two programs of one user, or two users of a shared folder: one writes while
// the other opens the project (settles stopped commits, clears stopped
// writes' temporaries). The writer, another process, pauses with its files
// under way: in a write outside any batch, with a batch's files waiting, and
// in the middle of its commit. Its save lands whole, and the user's own
// hidden files, private and named like temporaries, stay.
TEST(AtomicCommit, AnOpenBesideAWriteUnderWayLeavesItsFilesAndTheUsers)
{
    enum class Pause { InAWrite, BeforeCommit, InCommit };
    for (const Pause pause : {Pause::InAWrite, Pause::BeforeCommit, Pause::InCommit}) {
        SCOPED_TRACE(testing::Message() << "pause " << int(pause));
        QTemporaryDir dir;
        const QString folder = dir.filePath("project");
        ASSERT_NO_FATAL_FAILURE(writeOldFiles(folder));
        const QStringList users{".Store.xml.backup", ".menu.pdf.signed", ".Settings.aB3dE9"};
        for (const QString& name : users) {
            QFile file(folder + '/' + name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("the user's");
            file.close();
            ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
            ASSERT_NO_FATAL_FAILURE(backdate(file.fileName(), 3600));
        }
        const Pipe paused;
        const Pipe go;
        std::fflush(nullptr);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            QRandomGenerator::global()->discard(1024);
            pausedSide = &paused;
            goSide = &go;
            const auto wait = [&] {
                paused.tell();
                if (!go.heard())
                    ::_exit(4);
            };
            if (pause == Pause::InAWrite) {
                const bool written = AtomicFile::write(folder + "/Store.xml", [&](QIODevice& file) {
                    wait();
                    return file.write("new Store.xml") == 13;
                });
                ::_exit(written ? 0 : 5);
            }
            pauseAtPlace = pause == Pause::InCommit ? 2 : 0;
            AtomicFile::setStepHookForTesting(pauseInCommit);
            AtomicFile::Batch batch;
            for (const QString& name : kAllFiles)
                AtomicFile::write(folder + '/' + name, "new " + name.toUtf8());
            if (pause == Pause::BeforeCommit)
                wait();
            ::_exit(batch.commit() ? 0 : 5);
        }
        Reaper guard{child};
        ASSERT_TRUE(paused.heard()) << "the writer did not reach its pause";
        LogCapture quiet;
        AtomicFile::Recovery report;
        AtomicFile::recoverCommits(folder, &report, dir.filePath("project - older copies"));
        EXPECT_EQ(AtomicFile::removeStaleTemporaries(folder), 0);
        EXPECT_TRUE(report.settled.isEmpty() && report.unsettled.isEmpty()) << report.settled.join('\n').toStdString();
        go.tell();
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        guard.pid = -1;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the writer's save failed: " << status;
        const QByteArray expected =
            pause == Pause::InAWrite ? "old Settings|new Store.xml|old Database.xml|" : "new Settings|new Store.xml|new Database.xml|";
        QByteArray contents;
        for (const QString& name : kAllFiles)
            contents += read(folder + '/' + name) + '|';
        EXPECT_EQ(contents, expected);
        EXPECT_EQ(allFiles(folder), (QStringList{".Settings.aB3dE9", ".Store.xml.backup", ".menu.pdf.signed", "Database.xml",
                                                 "Settings", "Store.xml"}));
        // Opened again, now that the writer has ended: still the user's.
        AtomicFile::recoverCommits(folder, &report);
        AtomicFile::removeStaleTemporaries(folder);
        for (const QString& name : users)
            EXPECT_EQ(read(folder + '/' + name), "the user's") << name.toStdString();
    }
}

// Another program's clean-up that meets a write's list in the moment between
// its making and its lock: the list stays the write's, and the write lands.
TEST(AtomicCommit, ACleanUpBesideManyWritesFailsNone)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("project");
    ASSERT_NO_FATAL_FAILURE(writeOldFiles(folder));
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        QRandomGenerator::global()->discard(1024);
        for (int i = 0; i < 600; ++i) {
            QString error;
            if (!AtomicFile::write(folder + "/Settings", QByteArray::number(i), &error)) {
                std::fprintf(stderr, "write %d: %s\n", i, qPrintable(error));
                ::_exit(5);
            }
        }
        ::_exit(0);
    }
    Reaper guard{child};
    int status = 0;
    pid_t ended = 0;
    while ((ended = ::waitpid(child, &status, WNOHANG)) == 0)
        AtomicFile::removeStaleTemporaries(folder);
    guard.pid = -1;
    EXPECT_TRUE(ended == child && WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write failed: " << status;
    EXPECT_EQ(read(folder + "/Settings"), "599");
}
