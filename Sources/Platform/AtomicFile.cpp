#include "Platform/AtomicFile.h"

#include "Platform/BackgroundWork.h"
#include "Platform/CommitJournal.h"
#include "Platform/FileFailure.h"
#include "Platform/Localized.h"
#include "Platform/Log.h"

#include <QDir>
#include <QHash>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QDirIterator>
#include <QMutex>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

struct Staged {
    QString temporary;
    QString target;
    QByteArray hash;
};

// The batch open on this thread: how deep, and the files it holds.
struct BatchState {
    int depth = 0;
    QList<Staged> staged;
    QStringList removals;
};
thread_local BatchState batchState;

// Every file waiting in a batch, on any thread, by its temporary name: its
// target, and when it was written. Of two writes of one file the newer is
// the one written last, staged or not, whatever the order of the renames: a
// write that lands takes the older waiting copies of its file off the list,
// under the same lock as its rename, so that no batch puts older data back.
struct Waiting {
    QString target; // its real path: one file named through a linked folder is still one file
    quint64 written = 0;
};
QMutex waitingMutex;
QHash<QString, Waiting> waiting;
quint64 lastWritten = 0;

// Where a file really lies: its folder with every link resolved, then its
// name. One file reached through a linked folder and through its real path
// has one real path.
QString realPath(const QString& path)
{
    const QFileInfo info(path);
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : folder + QLatin1Char('/') + info.fileName();
}

namespace writtennames {

// Each folder this process writes in holds, while a temporary of its writes
// lies there, a hidden list of their names, ".written.XXXXXX.names", locked
// (flock) for as long as it is open. A temporary's name is in the list
// before the file exists, so a program stopped at any point leaves every
// temporary of its named, and the next clean-up removes what a stopped
// program's list names and nothing else: neither the mode (a user's private
// hidden file is owner-only too, and a disk without Unix permissions shows
// one mode for all) nor the age (a user's file is older than any write)
// tells a temporary from a user's file named alike.
struct List {
    QString path;
    int handle = -1;
    QSet<QString> live;
};
QMutex mutex;
QHash<QString, List> lists; // by folder

const QRegularExpression& listName()
{
    static const QRegularExpression name(QStringLiteral("^\\.written\\.[A-Za-z0-9]{6}\\.names$"));
    return name;
}

// A write's temporary, ".<name>.XXXXXX", or a record's before its rename.
const QRegularExpression& temporaryName()
{
    static const QRegularExpression name(QStringLiteral("^\\..+\\.[A-Za-z0-9]{6}$"));
    return name;
}

// What a list names: a temporary, or the second link a batch gives the old
// file it replaces, ".<name>.XXXXXX.previous", named before it is made.
const QRegularExpression& listedName()
{
    static const QRegularExpression name(QStringLiteral("^\\..+\\.[A-Za-z0-9]{6}(\\.previous)?$"));
    return name;
}

// This folder's list, made and locked on first use; -1 with errno set when
// it cannot be. A list whose lock another program holds (a clean-up taking
// it) is not used: another is made. Where the file system refuses the lock
// (an NFS mount without its lock manager, a FUSE disk), the list is used
// unlocked: a clean-up cannot lock it either, so it leaves what the list
// names, and only the clean-up after a stop is lost, never the write.
// Called under mutex.
int listOf(const QString& folder)
{
    List& list = lists[folder];
    if (list.handle >= 0)
        return list.handle;
    // Open for writing: an NFS lock needs that.
    QByteArray pattern;
    int handle = -1;
    // Another program's clean-up may take a new list before its lock, as a
    // stopped program's that names nothing, and remove it: another is made.
    for (int attempt = 0; attempt < 100 && handle < 0; ++attempt) {
        pattern = QFile::encodeName(folder + QStringLiteral("/.written.XXXXXX.names"));
        handle = ::mkostemps(pattern.data(), 6, O_CLOEXEC);
        if (handle < 0)
            break;
        const bool locked = ::flock(handle, LOCK_EX | LOCK_NB) == 0;
        // EWOULDBLOCK (EAGAIN) alone says the lock is held; any other
        // refusal is the file system's.
        const int failure = locked ? EWOULDBLOCK : errno;
        if (!locked && failure != EWOULDBLOCK) {
            static bool told = false;
            if (!std::exchange(told, true))
                logLine(QStringLiteral("The file system refuses locks in %1 (%2): writes there go on, but what a stopped "
                                       "program leaves there is no longer cleaned up")
                            .arg(folder, QString::fromLocal8Bit(std::strerror(failure))));
            break;
        }
        struct stat info {};
        if (locked && ::fstat(handle, &info) == 0 && info.st_nlink > 0)
            break;
        ::close(handle);
        handle = -1;
        errno = failure;
    }
    if (handle < 0) {
        lists.remove(folder);
        return -1;
    }
    list.handle = handle;
    list.path = QFile::decodeName(pattern);
    return handle;
}

// Names are ended by a NUL, which no file name holds. A name goes in whole
// or not at all: a disk that fills part way refuses the rest, with errno
// set, and the piece written is taken back.
bool write(List& list, const QString& name)
{
    const QByteArray line = QFile::encodeName(name) + '\0';
    const off_t start = ::lseek(list.handle, 0, SEEK_CUR);
    qsizetype done = 0;
    while (done < line.size()) {
        const ssize_t put = ::write(list.handle, line.constData() + done, size_t(line.size() - done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0) {
            const int failure = put < 0 ? errno : EIO;
            if (start >= 0 && ::ftruncate(list.handle, start) == 0)
                ::lseek(list.handle, start, SEEK_SET);
            errno = failure;
            return false;
        }
        done += put;
    }
    return true;
}

// Makes `path` + six letters or digits, a new file open for reading and
// writing, made with `mode` (less the umask), its name noted in the folder's
// list first. -1 with errno set when it cannot be made or named.
int create(const QString& path, QString* made, mode_t mode = 0600)
{
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    const QMutexLocker lock(&mutex);
    if (listOf(folder) < 0)
        return -1;
    List& list = lists[folder];
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString name = info.fileName();
        for (int i = 0; i < 6; ++i)
            name += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof(kLetters) - 1))]);
        const QString candidate = folder + QLatin1Char('/') + name;
        const QByteArray encoded = QFile::encodeName(candidate);
        struct stat taken {};
        if (::lstat(encoded.constData(), &taken) == 0 || list.live.contains(name))
            continue;
        if (!write(list, name))
            return -1;
        list.live.insert(name);
        const int handle = ::open(encoded.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (handle >= 0) {
            *made = candidate;
            return handle;
        }
        const int failure = errno;
        list.live.remove(name);
        if (failure != EEXIST) {
            if (list.live.isEmpty()) {
                ::unlink(QFile::encodeName(list.path).constData());
                ::close(list.handle);
                lists.remove(folder);
            }
            errno = failure;
            return -1;
        }
    }
    errno = EEXIST;
    return -1;
}

// Notes a name this process holds that was made by create() or has a record's name.
void note(const QString& path)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    if (!listedName().match(name).hasMatch())
        return; // a record: it is settled, not removed
    const QString folder = info.absolutePath();
    const QMutexLocker lock(&mutex);
    const auto it = lists.constFind(folder);
    if (it != lists.cend() && it->live.contains(name))
        return;
    if (listOf(folder) < 0) {
        logLine(QStringLiteral("A temporary's name was not noted beside it: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
        return;
    }
    List& list = lists[folder];
    list.live.insert(name);
    if (!write(list, name))
        logLine(QStringLiteral("A temporary's name was not noted in %1: %2").arg(list.path, QString::fromLocal8Bit(std::strerror(errno))));
}

// The temporary is in place or gone: once none is left, so is the list.
void forget(const QString& path)
{
    const QFileInfo info(path);
    const QMutexLocker lock(&mutex);
    const auto it = lists.find(info.absolutePath());
    if (it == lists.end() || !it->live.remove(info.fileName()) || !it->live.isEmpty())
        return;
    ::unlink(QFile::encodeName(it->path).constData());
    ::close(it->handle);
    lists.erase(it);
}

bool isOwn(const QString& list)
{
    const QMutexLocker lock(&mutex);
    for (const List& own : std::as_const(lists))
        if (own.path == list)
            return true;
    return false;
}

// A list another program left, read: whether that program is stopped
// (its lock taken here, held while `handle` is open) and ran as this user,
// and the temporaries it names, each by its path.
struct Read {
    QString list;
    int handle = -1;
    bool stopped = false;
    QStringList paths;
};

std::optional<Read> read(const QString& list)
{
    constexpr qint64 kLargest = 16ll << 20;
    if (isOwn(list))
        return std::nullopt;
    const QByteArray name = QFile::encodeName(list);
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    // Opened for writing where it can be: NFS refuses a lock on a file open only for reading.
    int handle = ::open(name.constData(), O_RDWR | kFlags);
    if (handle < 0 && (errno == EACCES || errno == EROFS))
        handle = ::open(name.constData(), O_RDONLY | kFlags);
    struct stat info {};
    if (handle < 0 || ::fstat(handle, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kLargest) {
        if (handle >= 0)
            ::close(handle);
        return std::nullopt;
    }
    Read found{list, handle, false, {}};
    // A lock refused for any reason may be a running program's: what it names
    // is in flight. A list of another user's is never ours to act on.
    found.stopped = info.st_uid == ::geteuid() && ::flock(handle, LOCK_EX | LOCK_NB) == 0;
    QByteArray bytes(qsizetype(info.st_size), Qt::Uninitialized);
    qsizetype got = 0;
    while (got < bytes.size()) {
        const ssize_t read = ::pread(handle, bytes.data() + got, size_t(bytes.size() - got), got);
        if (read <= 0)
            break;
        got += read;
    }
    bytes.truncate(got);
    // A name not ended was cut by a stop while it was added: its start may
    // be another file's whole name.
    bytes.truncate(bytes.lastIndexOf('\0') + 1);
    const QString folder = QFileInfo(list).absolutePath();
    for (const QByteArray& entry : bytes.split('\0')) {
        const QString decoded = QFile::decodeName(entry);
        if (!decoded.contains(QLatin1Char('/')) && listedName().match(decoded).hasMatch())
            found.paths << folder + QLatin1Char('/') + decoded;
    }
    return found;
}

// Every list under `folder` that another program left, read.
QList<Read> readAll(const QString& folder)
{
    QList<Read> found;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (listName().match(it.fileName()).hasMatch() && !it.fileInfo().isSymLink())
            if (std::optional<Read> list = read(path))
                found.append(*list);
    }
    return found;
}

// What lists of running programs name: their writes under way.
QSet<QString> inFlight(const QList<Read>& lists)
{
    QSet<QString> paths;
    for (const Read& list : lists)
        if (!list.stopped)
            for (const QString& path : list.paths)
                paths.insert(QDir::cleanPath(path));
    return paths;
}

// Whether a running program's list beside `path` names it.
bool isInFlight(const QString& path)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    if (!temporaryName().match(name).hasMatch())
        return false;
    bool named = false;
    QDirIterator it(info.absolutePath(), QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext() && !named) {
        const QString list = it.next();
        if (!listName().match(it.fileName()).hasMatch() || it.fileInfo().isSymLink())
            continue;
        if (const std::optional<Read> found = read(list)) {
            named = !found->stopped && found->paths.contains(info.absolutePath() + QLatin1Char('/') + name);
            ::close(found->handle);
        }
    }
    return named;
}

void close(const QList<Read>& lists)
{
    for (const Read& list : lists)
        ::close(list.handle);
}

}

// Temporaries that writes of this process hold right now, on any thread: a
// clean-up must leave them alone, whichever path it reaches them by. By the
// path they were held under, with their real path.
QMutex liveMutex;
QHash<QString, QString> liveTemporaries;

void holdTemporary(const QString& path)
{
    const QString real = realPath(path);
    writtennames::note(path);
    const QMutexLocker lock(&liveMutex);
    liveTemporaries.insert(QDir::cleanPath(path), real);
}
void releaseTemporary(const QString& path)
{
    {
        const QMutexLocker lock(&liveMutex);
        liveTemporaries.remove(QDir::cleanPath(path));
    }
    writtennames::forget(path);
}
bool isHeld(const QString& path)
{
    const QString real = realPath(path);
    const QMutexLocker lock(&liveMutex);
    if (liveTemporaries.contains(QDir::cleanPath(path)))
        return true;
    for (const QString& held : std::as_const(liveTemporaries))
        if (held == real)
            return true;
    return false;
}

// Releases a temporary when the write that made it ends, however it ends,
// and removes it first unless it went into place: its name stays noted
// until it is gone.
struct HeldTemporary {
    QString path;
    bool remove = false;
    ~HeldTemporary()
    {
        if (path.isEmpty())
            return;
        if (remove)
            ::unlink(QFile::encodeName(path).constData());
        releaseTemporary(path);
    }
};

// What a new file and folder are made with, less the umask: nothing for others.
constexpr mode_t kNewFile = 0660;
constexpr mode_t kNewFolder = 0770;

// Whether a save of `target` replaces a file there.
bool replacesFile(const QString& target)
{
    struct stat old {};
    return ::lstat(QFile::encodeName(target).constData(), &old) == 0 && S_ISREG(old.st_mode);
}

// A file a save replaces keeps its mode, and its group where this user may
// give it (a folder a group shares): the other members still read it. A
// group that cannot be kept gets none of the old group's rights. Others lose
// what they had: a file left open to them is closed at its next save.
void keepModeOf(const QString& target, int handle)
{
    struct stat old {};
    if (::lstat(QFile::encodeName(target).constData(), &old) != 0 || !S_ISREG(old.st_mode))
        return; // a new file stays as it was made
    mode_t mode = old.st_mode & 0777 & ~mode_t(S_IRWXO);
    struct stat made {};
    if (::fstat(handle, &made) == 0 && made.st_gid != old.st_gid && ::fchown(handle, uid_t(-1), old.st_gid) != 0)
        mode &= ~mode_t(S_IRWXG);
    ::fchmod(handle, mode);
}

void stage(const Staged& file)
{
    const QString real = realPath(file.target);
    {
        const QMutexLocker lock(&waitingMutex);
        waiting.insert(file.temporary, {real, ++lastWritten});
    }
    batchState.staged.append(file);
}

// Whether the temporary still waits for its rename; it no longer does after.
bool takeWaiting(const QString& temporary)
{
    const QMutexLocker lock(&waitingMutex);
    return waiting.remove(temporary) > 0;
}

// Takes off the list the copies of `target` (a real path) written before
// `landing`, which lands now; called under waitingMutex. The caller removes them once the
// lock is let go.
void takeOlderCopies(const QString& target, quint64 landing, QStringList& dropped)
{
    for (auto it = waiting.begin(); it != waiting.end();) {
        if (it->target == target && it->written < landing) {
            dropped.append(it.key());
            it = waiting.erase(it);
        } else {
            ++it;
        }
    }
}

void removeDropped(const QStringList& dropped)
{
    for (const QString& temporary : dropped) {
        QFile::remove(temporary);
        releaseTemporary(temporary);
    }
}

namespace confinement {

// A folder held by a Confinement, as it lay when first held: where it
// really is, which folder it is (device and inode, links followed), and the
// links below it with what each pointed to then.
struct Held {
    QString folder;
    QString real;
    dev_t device = 0;
    ino_t inode = 0;
    QHash<QString, QByteArray> links;
    // What a write is told once the folder is gone, in its holder's words.
    QString gone;
    int holders = 0;
};

QMutex mutex;
QList<Held> held;

QByteArray linkTarget(const QString& path)
{
    QByteArray buffer(4096, Qt::Uninitialized);
    const ssize_t length = ::readlink(QFile::encodeName(path).constData(), buffer.data(), size_t(buffer.size()));
    return length < 0 ? QByteArray() : buffer.left(length);
}

// Whether `path` still names the folder that was held: a folder moved away,
// or on a disk taken out, is no longer there, or something else is.
bool isSameFolder(const QString& path, const Held& entry)
{
    struct stat now {};
    return ::stat(QFile::encodeName(path).constData(), &now) == 0 && S_ISDIR(now.st_mode) && now.st_dev == entry.device
        && now.st_ino == entry.inode;
}

Held describe(const QString& folder)
{
    Held entry{folder, QFileInfo(folder).canonicalFilePath(), 0, 0, {}, {}, 1};
    if (entry.real.isEmpty())
        return entry;
    struct stat identity {};
    if (::stat(QFile::encodeName(folder).constData(), &identity) == 0) {
        entry.device = identity.st_dev;
        entry.inode = identity.st_ino;
    }
    // Links are listed, not followed: what lies beyond one is not ours to walk.
    QDirIterator it(folder, QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (it.fileInfo().isSymLink())
            entry.links.insert(path.mid(folder.size() + 1), linkTarget(path));
    }
    return entry;
}

QString replacedByLink(const QString& path, const QString& root)
{
    logLine(QStringLiteral("Not written: %1: a folder below %2 was replaced by a link").arg(path, root));
    return QStringLiteral("The file \"%1\" was not written: its folder no longer lies inside \"%2\" "
                          "(a folder in between was replaced by a link). Nothing was written.")
        .arg(QFileInfo(path).fileName(), QFileInfo(root).fileName());
}

// Where a folder really lies: its nearest folder that exists, with every link
// resolved, then the rest of its path.
QString realFolder(const QString& folder)
{
    QString existing = folder;
    QString rest;
    for (;;) {
        const QString real = QFileInfo(existing).canonicalFilePath();
        if (!real.isEmpty())
            return rest.isEmpty() ? real : real + QLatin1Char('/') + rest;
        const qsizetype slash = existing.lastIndexOf(QLatin1Char('/'));
        if (slash <= 0)
            return folder;
        rest = rest.isEmpty() ? existing.mid(slash + 1) : existing.mid(slash + 1) + QLatin1Char('/') + rest;
        existing = existing.left(slash);
    }
}

// The part of `folder` below `root` ("" for root itself), or nothing.
std::optional<QString> below(const QString& folder, const QString& root)
{
    if (root.isEmpty())
        return std::nullopt;
    if (folder == root)
        return QString();
    if (folder.startsWith(root + QLatin1Char('/')))
        return folder.mid(root.size() + 1);
    return std::nullopt;
}

// Why a write to `path` would not land where its path says, or nothing: the
// held folder must still be the one held, at its path; the file's folder must
// exist; and no folder between a held folder and it may have been swapped for
// a link, or a link pointed elsewhere, since it was held. A path is below a
// held folder by the path the folder was held under or by where either really
// lies: a project opened through a link writes some files by their real path.
// The held folders `folder` lies below, each with the part below it.
QList<QPair<Held, QString>> heldAbove(const QString& folder)
{
    const QString real = realFolder(folder);
    QList<QPair<Held, QString>> roots;
    const QMutexLocker lock(&mutex);
    for (const Held& entry : std::as_const(held)) {
        std::optional<QString> relative = below(folder, entry.folder);
        if (!relative)
            relative = below(folder, entry.real);
        if (!relative)
            relative = below(real, entry.real);
        if (relative)
            roots.append({entry, *relative});
    }
    return roots;
}

QString escapedFrom(const QString& path)
{
    const QString folder = QDir::cleanPath(QFileInfo(path).absolutePath());
    QList<QPair<Held, QString>> roots = heldAbove(folder);
    for (auto& [root, relative] : roots) {
        if (root.real.isEmpty()) {
            // Held before it was made (a new project's bundle): it is taken as
            // it lies when first written to.
            Held now = describe(root.folder);
            const QMutexLocker lock(&mutex);
            for (Held& entry : held) {
                if (entry.folder == root.folder && entry.real.isEmpty()) {
                    entry.real = now.real;
                    entry.device = now.device;
                    entry.inode = now.inode;
                    entry.links = now.links;
                }
            }
            root.real = now.real;
            root.device = now.device;
            root.inode = now.inode;
            root.links = now.links;
        }
        if (!isSameFolder(root.folder, root))
            return root.gone;
        const QString realRoot = QFileInfo(root.folder).canonicalFilePath();
        if (realRoot.isEmpty() || !QFileInfo(folder).isDir()) {
            logLine(QStringLiteral("Not written: %1: its folder is missing").arg(path));
            return QStringLiteral("The file \"%1\" was not written: its folder \"%2\" is missing.")
                .arg(QFileInfo(path).fileName(), QFileInfo(folder).fileName());
        }
        if (realRoot != root.real)
            return replacedByLink(path, root.folder);
        const QStringList steps = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        QString walked;
        for (const QString& step : steps) {
            walked = walked.isEmpty() ? step : walked + QLatin1Char('/') + step;
            const QString at = root.folder + QLatin1Char('/') + walked;
            const auto was = root.links.constFind(walked);
            if (QFileInfo(at).isSymLink()) {
                if (was == root.links.cend() || *was != linkTarget(at))
                    return replacedByLink(path, root.folder);
            }
        }
    }
    return {};
}

}

bool renameOver(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// The user reads the file's name and the reason; the log keeps where it lies.
QString cannotWrite(const QString& path, const QString& why)
{
    logLine(QStringLiteral("Not written: %1: %2").arg(path, why));
    return QStringLiteral("The file \"%1\" could not be written: %2.").arg(QFileInfo(path).fileName(), why);
}

// Why a rename failed, by its cause: a temporary removed by another program
// is not a folder gone.
QString renameFailure(int error, const QString& from, const QString& to)
{
    struct stat found {};
    if (error == ENOENT && QFileInfo(QFileInfo(to).absolutePath()).isDir()
        && ::lstat(QFile::encodeName(from).constData(), &found) != 0)
        return Localized(QStringLiteral("FileFailureTemporaryGone"));
    return fileFailureReason(error);
}

namespace atomicfile {
constexpr qint64 kFreedInBackground = 16ll << 20;

void hold(const QString& path, bool held)
{
    if (held)
        holdTemporary(path);
    else
        releaseTemporary(path);
}

// The renames of a batch, called under waitingMutex. What to remove once
// the lock is let go goes to `leftovers`, the names held meanwhile to `held`.
bool commitFiles(const QList<Staged>& files, const QStringList& removals, QString* error, QStringList& leftovers,
                 QStringList& held)
{
    QList<CommitJournal::Entry> entries;
    for (const Staged& file : files) {
        CommitJournal::Entry entry;
        entry.target = file.target;
        entry.temporary = file.temporary;
        CommitJournal::noteNewContents(entry, file.hash);
        // A rename that drops the last link of the old file also frees its
        // blocks, which takes milliseconds for a large one. Each old file keeps
        // a second link until all renames are done, so the renames follow each
        // other closely and the moment with a mix of old and new files stays
        // short; that link is also what a failed rename puts back. Where hard
        // links are refused, the old file is renamed aside instead.
        const QFileInfo old(file.target);
        if (old.exists() || old.isSymLink()) {
            if (!old.isDir() || old.isSymLink()) {
                entry.kept = file.temporary + QStringLiteral(".previous");
                holdTemporary(entry.kept);
                held << entry.kept;
                entry.keptByMove = !CommitJournal::link(file.target, entry.kept) && errno != ENOENT;
                if (!entry.keptByMove && !QFileInfo(entry.kept).isFile() && !QFileInfo(entry.kept).isSymLink())
                    entry.kept.clear(); // the old file went meanwhile
            }
        }
        entries.append(entry);
    }
    CommitJournal journal(entries, removals, hold);
    // One file's rename needs no record: it lands whole or not at all.
    bool recorded = entries.size() > 1 || !removals.isEmpty();
    QString failure;
    if (recorded) {
        QString why;
        if (!journal.record(false, &why)) {
            recorded = false;
            failure = cannotWrite(files.isEmpty() ? removals.first() : files.first().target,
                                  QStringLiteral("the save could not be recorded beside it (%1)").arg(why));
        }
    }
    if (!journal.path().isEmpty())
        held << journal.path();
    for (qsizetype i = 0; i < entries.size() && failure.isEmpty(); ++i) {
        const CommitJournal::Entry& entry = entries[i];
        if (entry.keptByMove && !CommitJournal::move(AtomicFile::Step::MoveAside, entry.target, entry.kept))
            failure = cannotWrite(entry.target, renameFailure(errno, entry.target, entry.kept));
        else if (!CommitJournal::move(AtomicFile::Step::Place, entry.temporary, entry.target))
            failure = cannotWrite(entry.target, renameFailure(errno, entry.temporary, entry.target));
    }
    if (failure.isEmpty()) {
        if (recorded)
            journal.syncFolders();
        journal.removeTakenOut();
        journal.forget();
        leftovers = journal.leftovers();
        return true;
    }
    // A batch is all or nothing: the files renamed before the failed one go
    // back to what they were, so a failed save leaves no new file beside old
    // ones that know nothing of it. The record says so first: a stop during
    // the put-back goes on putting back at the next open.
    QString why;
    if (recorded && !journal.record(true, &why))
        logLine(QStringLiteral("The put-back of a failed save was not recorded: %1").arg(why));
    const QStringList problems = journal.undo();
    if (problems.isEmpty()) {
        journal.forget();
        leftovers = journal.leftovers();
    } else {
        // The old copies stay where they are, named by the record, which the
        // next open settles.
        if (!recorded)
            journal.record(true, &why);
        if (!journal.path().isEmpty())
            held << journal.path();
        failure += QLatin1Char(' ') + problems.join(QLatin1Char(' '));
        logLine(QStringLiteral("A failed save could not be put back whole: %1").arg(failure));
    }
    if (error)
        *error = failure;
    return false;
}
}

void discardStaged()
{
    batchState.removals.clear();
    for (const Staged& file : std::exchange(batchState.staged, {})) {
        if (!takeWaiting(file.temporary))
            continue; // dropped already for a newer write
        QFile::remove(file.temporary);
        releaseTemporary(file.temporary);
    }
}

}

AtomicFile::Confinement::Confinement(const QString& folder, const QString& whenGone)
    : m_folder(folder.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(folder).absoluteFilePath()))
{
    if (m_folder.isEmpty())
        return;
    // A folder held already joins its hold while it is still the folder held:
    // another one put at its path since (a copy of a bundle moved away) is
    // what a new holder means, and every holder takes it.
    const auto holdsTheFolderThere = [this](const confinement::Held& entry) {
        return entry.real.isEmpty() || confinement::isSameFolder(m_folder, entry);
    };
    {
        const QMutexLocker lock(&confinement::mutex);
        for (confinement::Held& entry : confinement::held) {
            if (entry.folder == m_folder && holdsTheFolderThere(entry)) {
                ++entry.holders;
                return;
            }
        }
    }
    // Described outside the lock: the walk reads the disk.
    confinement::Held entry = confinement::describe(m_folder);
    entry.gone = whenGone.isEmpty() ? QStringLiteral("The folder \"%1\" is no longer where it was (moved, renamed or its disk "
                                                     "removed). Nothing was written.")
                                          .arg(m_folder)
                                    : whenGone;
    const QMutexLocker lock(&confinement::mutex);
    for (confinement::Held& other : confinement::held) {
        if (other.folder == m_folder) {
            if (!holdsTheFolderThere(other)) {
                other.real = entry.real;
                other.device = entry.device;
                other.inode = entry.inode;
                other.links = entry.links;
            }
            ++other.holders;
            return;
        }
    }
    confinement::held.append(std::move(entry));
}

AtomicFile::Confinement::~Confinement()
{
    if (m_folder.isEmpty())
        return;
    const QMutexLocker lock(&confinement::mutex);
    for (qsizetype i = 0; i < confinement::held.size(); ++i) {
        if (confinement::held[i].folder == m_folder) {
            if (--confinement::held[i].holders == 0)
                confinement::held.removeAt(i);
            return;
        }
    }
}

AtomicFile::Confinement::Confinement(Confinement&& other) noexcept
    : m_folder(std::exchange(other.m_folder, QString()))
{
}

AtomicFile::Confinement& AtomicFile::Confinement::operator=(Confinement&& other) noexcept
{
    if (this != &other) {
        Confinement old(std::move(*this));
        m_folder = std::exchange(other.m_folder, QString());
    }
    return *this;
}

AtomicFile::Batch::Batch()
    : m_outermost(batchState.depth++ == 0)
{
}

AtomicFile::Batch::~Batch()
{
    if (!m_open)
        return;
    --batchState.depth;
    if (m_outermost)
        discardStaged();
}

bool AtomicFile::Batch::commit(QString* error)
{
    if (!m_open)
        return true;
    m_open = false;
    --batchState.depth;
    if (!m_outermost)
        return true;
    QList<Staged> files;
    QStringList dropped;
    const QStringList removals = std::exchange(batchState.removals, {});
    QStringList leftovers;
    QStringList released;
    bool renamed = true;
    {
        // Taken off the list and renamed under one lock: a newer write of one
        // of these files, on another thread, lands before or after all of it.
        const QMutexLocker lock(&waitingMutex);
        for (const Staged& file : std::exchange(batchState.staged, {})) {
            const auto it = waiting.constFind(file.temporary);
            if (it == waiting.cend())
                continue; // dropped already for a newer write
            const Waiting landing = *it;
            waiting.erase(it);
            takeOlderCopies(landing.target, landing.written, dropped);
            files.append(file);
        }
        renamed = atomicfile::commitFiles(files, removals, error, leftovers, released);
    }
    removeDropped(dropped);
    QStringList large;
    for (const QString& leftover : std::as_const(leftovers)) {
        if (QFileInfo(leftover).size() >= atomicfile::kFreedInBackground) {
            large << leftover;
            continue;
        }
        QFile::remove(leftover);
        releaseTemporary(leftover);
    }
    for (const QString& path : std::as_const(released))
        if (!leftovers.contains(path))
            releaseTemporary(path);
    for (const Staged& file : std::as_const(files))
        if (!leftovers.contains(file.temporary))
            releaseTemporary(file.temporary);
    // Freed before a worker starts: much of it was allocated on the worker
    // that wrote the files, and a new thread's first allocation may hold that
    // worker's arena for as long as it takes to sort what it freed; a free of
    // one of its blocks here would wait for it.
    files.clear();
    dropped.clear();
    released.clear();
    leftovers.clear();
    for (const QString& leftover : std::as_const(large)) {
        // Freeing a large file's blocks takes tens of milliseconds: a worker
        // does it, off the window's thread. A file the program had no time
        // to remove goes with the next clean-up of stale temporaries.
        bool started = true;
        BackgroundWork::start(
            QString(),
            [leftover] {
                QFile::remove(leftover);
                releaseTemporary(leftover);
            },
            [&started](const QString&) { started = false; });
        if (!started) {
            QFile::remove(leftover);
            releaseTemporary(leftover);
        }
    }
    return renamed;
}

bool AtomicFile::Batch::isOpen()
{
    return batchState.depth > 0;
}

QList<AtomicFile::Batch::StagedFile> AtomicFile::Batch::takeStaged()
{
    QList<StagedFile> files;
    for (const Staged& file : std::exchange(batchState.staged, {}))
        files.append({file.temporary, file.target, file.hash});
    return files;
}

bool AtomicFile::Batch::adoptStaged(const QList<StagedFile>& files, QString* error)
{
    // Still listed as waiting: they only change hands.
    if (batchState.depth > 0) {
        for (const StagedFile& file : files)
            batchState.staged.append({file.temporary, file.target, file.hash});
        return true;
    }
    Batch batch;
    for (const StagedFile& file : files)
        batchState.staged.append({file.temporary, file.target, file.hash});
    return batch.commit(error);
}

bool AtomicFile::Batch::removeOnCommit(const QString& path)
{
    if (batchState.depth == 0)
        return false;
    batchState.removals.append(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    return true;
}

AtomicFile::Batch::Suspension::Suspension()
    : m_depth(std::exchange(batchState.depth, 0))
    , m_removals(std::exchange(batchState.removals, {}))
{
    QList<Staged> held = std::exchange(batchState.staged, {});
    for (const Staged& file : held)
        m_staged.append({file.temporary, file.target, file.hash});
}

AtomicFile::Batch::Suspension::~Suspension()
{
    batchState.depth = m_depth;
    batchState.removals += m_removals;
    for (const StagedFile& file : std::as_const(m_staged))
        batchState.staged.append({file.temporary, file.target, file.hash});
}

void AtomicFile::keepModeOf(const QString& target, int handle)
{
    ::keepModeOf(target, handle);
}

bool AtomicFile::openNew(QFile& file)
{
    const int handle = ::open(QFile::encodeName(file.fileName()).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kNewFile);
    if (handle < 0)
        return false;
    if (file.open(handle, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle))
        return true;
    const int failure = errno;
    ::close(handle);
    errno = failure;
    return false;
}

bool AtomicFile::makeFolder(const QString& path)
{
    return ::mkdir(QFile::encodeName(path).constData(), kNewFolder) == 0;
}

QString AtomicFile::realPath(const QString& path)
{
    return ::realPath(path);
}

QString AtomicFile::confinementError(const QString& path)
{
    return confinement::escapedFrom(path);
}

bool AtomicFile::heldFolderReplaced(const QString& folder)
{
    const QList<QPair<confinement::Held, QString>> roots =
        confinement::heldAbove(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
    return std::any_of(roots.cbegin(), roots.cend(), [](const QPair<confinement::Held, QString>& root) {
        return !root.first.real.isEmpty() && !confinement::isSameFolder(root.first.folder, root.first);
    });
}

bool AtomicFile::write(const QString& path, const QByteArray& data, QString* error)
{
    return write(path, [&data](QIODevice& file) { return file.write(data) == data.size(); }, error);
}

bool AtomicFile::write(const QString& path, const std::function<bool(QIODevice&)>& produce, QString* error)
{
    if (const QString escaped = confinement::escapedFrom(path); !escaped.isEmpty()) {
        if (error)
            *error = escaped;
        return false;
    }
    const QFileInfo info(path);
    // Released once the temporary is gone: its name stays noted until then.
    HeldTemporary held;
    QString temporary;
    errno = 0;
    // A new file is made for the owner and group: the umask, and the
    // folder's group (setgid) or default ACL, say what the group may. One
    // that replaces a file is made owner-only and then takes that file's mode.
    const mode_t mode = replacesFile(info.absoluteFilePath()) ? 0600 : kNewFile;
    const int handle = writtennames::create(QDir(info.absolutePath()).filePath('.' + info.fileName() + '.'), &temporary, mode);
    const int openFailure = handle < 0 ? errno : 0;
    QFile file;
    bool opened = false;
    if (handle >= 0) {
        held.path = temporary;
        held.remove = true;
        holdTemporary(temporary);
        keepModeOf(info.absoluteFilePath(), handle);
        opened = file.open(handle, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle);
        if (!opened)
            ::close(handle);
    }
    // A write cut short by a full disk returns its count and leaves the device
    // without an error: only errno, as the refused call left it, says why.
    errno = 0;
    if (!opened || !produce(file) || !file.flush() || ::fsync(file.handle()) != 0) {
        // The system's reason in the user's words: a temporary refused (a
        // read-only disk) says it as a write cut short does.
        const int failure = opened ? errno : openFailure;
        if (error)
            *error = cannotWrite(path, failure == 0 && file.error() != QFileDevice::NoError ? file.errorString()
                                                                                            : fileFailureReason(failure));
        return false;
    }
    if (batchState.depth > 0) {
        // Taken here, on the writer's thread, while the contents are fresh:
        // a stopped commit's files are known by it on any copy of the folder.
        const QByteArray hash = CommitJournal::contentHash(file);
        file.close();
        stage({temporary, info.absoluteFilePath(), hash});
        held.path.clear(); // still held after this write: the batch releases it
        return true;
    }
    file.close();
    QStringList dropped;
    bool renamed;
    QString why;
    const QString real = realPath(info.absoluteFilePath());
    {
        const QMutexLocker lock(&waitingMutex);
        takeOlderCopies(real, ++lastWritten, dropped);
        renamed = renameOver(temporary, info.absoluteFilePath());
        if (!renamed)
            why = renameFailure(errno, temporary, info.absoluteFilePath());
    }
    removeDropped(dropped);
    if (!renamed) {
        if (error)
            *error = cannotWrite(path, why);
        return false;
    }
    held.remove = false;
    return true;
}

int AtomicFile::createTemporary(const QString& path, QString* made)
{
    const int handle = writtennames::create(path, made);
    if (handle >= 0)
        holdTemporary(*made);
    return handle;
}

void AtomicFile::releaseCreated(const QString& path)
{
    releaseTemporary(path);
}

int AtomicFile::removeStaleTemporaries(const QString& folder)
{
    if (folder.isEmpty())
        return 0;
    QStringList records;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        if (CommitJournal::isRecordName(it.fileName()) && !it.fileInfo().isSymLink())
            records << it.filePath();
    }
    // What an unfinished commit still needs, the only copy of an old file among it.
    const std::optional<QSet<QString>> needed = CommitJournal::neededBy(records, folder);
    if (!needed) {
        logLine(QStringLiteral("No temporary under %1 was removed: the record of a save stopped midway cannot be read").arg(folder));
        return 0;
    }
    // Only what the list of a stopped write of this user names goes, with the
    // second link a batch gave the file each one replaced; the lists of
    // stopped programs stay locked meanwhile. A name a running program's
    // list holds is in flight, whatever else names it.
    const QList<writtennames::Read> lists = writtennames::readAll(folder);
    const QSet<QString> inFlight = writtennames::inFlight(lists);
    const auto exists = [](const QString& path) {
        struct stat found {};
        return ::lstat(QFile::encodeName(path).constData(), &found) == 0;
    };
    int removed = 0;
    for (const writtennames::Read& list : lists) {
        if (!list.stopped)
            continue;
        bool left = false;
        for (const QString& named : list.paths) {
            for (const QString& path : {QDir::cleanPath(named), QDir::cleanPath(named) + QStringLiteral(".previous")}) {
                if (!exists(path))
                    continue;
                if (needed->contains(path) || inFlight.contains(QDir::cleanPath(named)) || inFlight.contains(path) || isHeld(path)
                    || !QFile::remove(path)) {
                    left = true;
                    continue;
                }
                ++removed;
            }
        }
        // A list goes once every file it names is gone: one that a record
        // still needs keeps it.
        if (!left)
            QFile::remove(list.list);
    }
    writtennames::close(lists);
    return removed;
}

int AtomicFile::recoverCommits(const QString& folder, Recovery* report, const QString& olderCopies)
{
    // A commit of another program under way is not stopped: its temporaries
    // are named by a list whose lock is held, read when the record is.
    return CommitJournal::recover(
        folder, [](const QString& path) { return isHeld(path) || writtennames::isInFlight(path); }, report, olderCopies);
}

void AtomicFile::setStepHookForTesting(StepHook hook)
{
    CommitJournal::setStepHook(hook);
}

bool AtomicFile::setAside(const QString& path, QString* movedTo)
{
    QString aside = path + QStringLiteral(".unreadable");
    for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
        aside = path + QStringLiteral(".unreadable-%1").arg(n);
    if (!QFile::rename(path, aside))
        return false;
    if (movedTo)
        *movedTo = aside;
    return true;
}
