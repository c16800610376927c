#include "Platform/CommitJournal.h"

#include "Platform/Log.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
namespace journal {

std::atomic<AtomicFile::StepHook> stepHook{nullptr};

// A record names every file of its commit, a few hundred bytes each: room
// for saves of far more pictures than a project holds.
constexpr qint64 kLargestRecord = 64ll << 20;

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

QString lastError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

struct Found {
    bool exists = false;
    bool folder = false;
    bool regular = false;
    dev_t device = 0;
    ino_t inode = 0;
    qint64 size = -1;
    qint64 modified = 0;
    uid_t owner = 0;
};

Found look(const QString& path)
{
    struct stat info;
    if (::lstat(encoded(path).constData(), &info) != 0)
        return {};
    return {true, S_ISDIR(info.st_mode), S_ISREG(info.st_mode), info.st_dev, info.st_ino, qint64(info.st_size),
            qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec, info.st_uid};
}

bool exists(const QString& path)
{
    return look(path).exists;
}

bool sameFile(const Found& a, const Found& b)
{
    return a.exists && b.exists && a.device == b.device && a.inode == b.inode;
}

// Opens a regular file for reading, or nothing: a pipe or a device named
// like one of ours would hold the read forever, and a link leads elsewhere.
std::optional<int> openRegular(const QString& path, QString* why)
{
    if (!look(path).regular) {
        *why = QStringLiteral("it is not a regular file");
        return std::nullopt;
    }
    const int handle = ::open(encoded(path).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    struct stat info;
    if (handle < 0 || ::fstat(handle, &info) != 0 || !S_ISREG(info.st_mode)) {
        *why = handle < 0 ? lastError() : QStringLiteral("it is not a regular file");
        if (handle >= 0)
            ::close(handle);
        return std::nullopt;
    }
    return handle;
}

QByteArray hashOf(const QString& path)
{
    QString why;
    const std::optional<int> handle = openRegular(path, &why);
    QFile file;
    if (!handle || !file.open(*handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return {};
    return CommitJournal::contentHash(file);
}

// The two hold the same bytes: a copy of the folder parts hard links.
bool sameContents(const QString& a, const Found& foundA, const QString& b, const Found& foundB)
{
    if (!foundA.regular || !foundB.regular || foundA.size != foundB.size)
        return false;
    const QByteArray hash = hashOf(a);
    return !hash.isEmpty() && hash == hashOf(b);
}

// The file at the target is the one this commit wrote.
bool isOurs(const CommitJournal::Entry& entry, const Found& at)
{
    if (!at.regular || at.size != entry.size)
        return false;
    return entry.hash.isEmpty() ? at.modified == entry.modified : hashOf(entry.target) == entry.hash;
}

bool syncFolder(const QString& folder)
{
    const int handle = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return false;
    const bool synced = ::fsync(handle) == 0;
    ::close(handle);
    return synced;
}

QString real(const QString& path)
{
    const QFileInfo info(path);
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : folder + QLatin1Char('/') + info.fileName();
}

bool within(const QString& path, const QString& folder)
{
    return path == folder || path.startsWith(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
}

QString commonFolder(const QStringList& paths)
{
    QString common;
    for (const QString& path : paths) {
        const QString folder = QFileInfo(path).absolutePath();
        if (common.isEmpty()) {
            common = folder;
            continue;
        }
        while (!within(folder, common) && common != QFileInfo(common).absolutePath())
            common = QFileInfo(common).absolutePath();
    }
    return common;
}

QString notPutBack(const QString& target, const QString& kept, const QString& why)
{
    return QStringLiteral("The earlier \"%1\" could not be put back (%2); its contents are kept in \"%3\".")
        .arg(target, why, kept);
}

// Files as a user knows them, by name, at most a few: a save of forty
// pictures reads "Settings, Store.xml, a.png and 38 more".
QString fewNames(const QStringList& paths)
{
    constexpr qsizetype kNamed = 3;
    const qsizetype named = paths.size() <= kNamed + 1 ? paths.size() : kNamed;
    QStringList names;
    for (qsizetype i = 0; i < named; ++i)
        names << QFileInfo(paths[i]).fileName();
    if (names.size() < paths.size())
        return names.join(QStringLiteral(", ")) + QStringLiteral(" and %1 more").arg(paths.size() - names.size());
    const QString last = names.isEmpty() ? QString() : names.takeLast();
    return names.isEmpty() ? last : names.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

// What the user is told of a save left unsettled, under a title that says it
// was stopped midway: why, what was done to the files, and where the copies are.
QString leftUnsettled(const QString& why, const QStringList& old, const QStringList& fresh, const QString& copies)
{
    QStringList but;
    if (!old.isEmpty())
        but << QStringLiteral("%1, put back as before the save").arg(fewNames(old));
    if (!fresh.isEmpty())
        but << QStringLiteral("%1, placed as the save wrote it").arg(fewNames(fresh));
    return QStringLiteral("%1. The files in the project are as the stop left them%2. %3")
        .arg(why, but.isEmpty() ? QString() : QStringLiteral(", but for ") + but.join(QStringLiteral(", and ")), copies);
}

// Why no folder of older copies could be made beside the project, and what
// the user can do about it, in their words.
QString noFolderBeside(int error, const QString& wanted, const QString& folder)
{
    const QString parent = QDir::toNativeSeparators(QFileInfo(wanted).absolutePath());
    QString why = QStringLiteral("no folder can be made in \"%1\"").arg(parent);
    QString what = QStringLiteral("copy the project into a folder you can write to and open it there");
    if (error == EXDEV) {
        why = QStringLiteral("the project is a disk of its own");
        what = QStringLiteral("copy the project into an ordinary folder and open it there");
    } else if (error == EACCES || error == EPERM || error == EROFS) {
        why = QStringLiteral("\"%1\" cannot be written").arg(parent);
        what = QStringLiteral("allow writing to that folder, or copy the project into one you can write to, and open it again");
    }
    return QStringLiteral("No folder for its copies could be made beside the project, as %1: they stay inside it, in "
                          "\"%2\" and its folders, as hidden files whose names end in \".previous\" or in six "
                          "letters. To have them in a folder of their own, %3.")
        .arg(why, QDir::toNativeSeparators(folder), what);
}

// In a folder of older copies, the new files a stopped save did not place.
const QString kNotPlaced = QStringLiteral("From the stopped save/");

// Where a retired record's copies went, in the user's words.
QString copiesMoved(const QList<std::pair<QString, QString>>& copies, const QString& folder)
{
    bool older = false;
    bool notPlaced = false;
    for (const auto& [from, name] : copies) {
        if (name.startsWith(kNotPlaced))
            notPlaced = true;
        else if (!CommitJournal::isRecordName(QFileInfo(name).fileName()))
            older = true;
    }
    if (!older && !notPlaced)
        return copies.isEmpty() ? QStringLiteral("It kept no copies.")
                                : QStringLiteral("Its record is now in the folder \"%1\" beside it.").arg(folder);
    const QString what = older && notPlaced ? QStringLiteral("Its older copies and the files it had not placed are")
        : older                             ? QStringLiteral("Its older copies are")
                                            : QStringLiteral("The files it had not placed are");
    return QStringLiteral("%1 now in the folder \"%2\" beside it.").arg(what, folder);
}

// A write's temporary, ".<name>.XXXXXX", or the kept copy of the file it
// replaced, ".<name>.XXXXXX.previous".
const QRegularExpression& copyName()
{
    static const QRegularExpression name(QStringLiteral("^\\.(.+)\\.[A-Za-z0-9]{6}(\\.previous)?$"));
    return name;
}

// The folder beside the project that takes what saves left unsettled: made
// on first use, owner-only as the bundle is, under a name not yet taken.
class Aside {
public:
    explicit Aside(QString wanted)
        : m_wanted(std::move(wanted))
    {
    }
    bool isWanted() const { return !m_wanted.isEmpty(); }
    QString wanted() const { return m_wanted; }
    QString name() const { return QFileInfo(m_made).fileName(); }

    // Moves each file to its name in the folder: all of them, or none; the
    // errno of what failed goes to `error`.
    bool take(const QList<std::pair<QString, QString>>& files, int* error)
    {
        if (files.isEmpty())
            return true;
        const bool made = m_made.isEmpty();
        if (made && !make(error))
            return false;
        QList<std::pair<QString, QString>> moved;
        QStringList folders;
        for (const auto& [from, name] : files) {
            const QString to = freeName(m_made + QLatin1Char('/') + name);
            if (!makeFolders(QFileInfo(to).absolutePath(), folders)
                || std::rename(encoded(from).constData(), encoded(to).constData()) != 0) {
                *error = errno;
                for (auto it = moved.crbegin(); it != moved.crend(); ++it)
                    std::rename(encoded(it->second).constData(), encoded(it->first).constData());
                for (auto it = folders.crbegin(); it != folders.crend(); ++it)
                    ::rmdir(encoded(*it).constData());
                if (made && ::rmdir(encoded(m_made).constData()) == 0)
                    m_made.clear();
                return false;
            }
            moved.append({from, to});
        }
        syncFolder(m_made);
        return true;
    }

private:
    bool make(int* error)
    {
        for (int n = 1; n < 100; ++n) {
            const QString path = n == 1 ? m_wanted : m_wanted + QStringLiteral(" (%1)").arg(n);
            if (::mkdir(encoded(path).constData(), 0700) == 0) {
                m_made = path;
                return true;
            }
            if (errno != EEXIST)
                break;
        }
        *error = errno;
        return false;
    }

    // The folders between ours and `folder`, made owner-only; each one made goes to `made`.
    bool makeFolders(const QString& folder, QStringList& made) const
    {
        if (folder == m_made || look(folder).folder)
            return true;
        if (!makeFolders(QFileInfo(folder).absolutePath(), made))
            return false;
        if (::mkdir(encoded(folder).constData(), 0700) != 0)
            return false;
        made << folder;
        return true;
    }

    static QString freeName(const QString& path)
    {
        const QFileInfo info(path);
        QString free = path;
        for (int n = 2; exists(free); ++n)
            free = info.dir().filePath(info.suffix().isEmpty() || info.completeBaseName().isEmpty()
                                           ? QStringLiteral("%1 (%2)").arg(info.fileName()).arg(n)
                                           : QStringLiteral("%1 (%2).%3").arg(info.completeBaseName()).arg(n).arg(info.suffix()));
        return free;
    }

    QString m_wanted;
    QString m_made;
};

}
}

CommitJournal::CommitJournal(const QList<Entry>& entries, const QStringList& removals, Holder holder)
    : m_holder(std::move(holder))
{
    // Named by their real folders: files reached through a link and files
    // named by their real path share one folder for the record.
    QStringList paths;
    for (const QString& path : removals)
        m_removals << journal::real(path);
    for (Entry entry : entries) {
        entry.target = journal::real(entry.target);
        entry.temporary = journal::real(entry.temporary);
        if (!entry.kept.isEmpty())
            entry.kept = journal::real(entry.kept);
        if (entry.keptByMove) {
            entry.oldHash = journal::hashOf(entry.target);
        } else if (!entry.kept.isEmpty()) {
            const journal::Found old = journal::look(entry.target);
            entry.oldSize = old.size;
            entry.oldModified = old.modified;
        }
        m_entries << entry;
        paths << entry.target;
    }
    m_folder = journal::commonFolder(paths + m_removals);
}

void CommitJournal::noteNewContents(Entry& entry, const QByteArray& hash)
{
    const journal::Found found = journal::look(entry.temporary);
    entry.size = found.size;
    entry.modified = found.modified;
    entry.hash = hash.isEmpty() ? journal::hashOf(entry.temporary) : hash;
}

QByteArray CommitJournal::contentHash(QIODevice& file)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.seek(0) || !hash.addData(&file))
        return {};
    return hash.result().toHex();
}

bool CommitJournal::record(bool undoing, QString* error)
{
    m_undoing = undoing;
    const QDir folder(m_folder);
    QJsonArray files;
    for (const Entry& entry : std::as_const(m_entries)) {
        QJsonObject file{
            {QStringLiteral("target"), folder.relativeFilePath(entry.target)},
            {QStringLiteral("temporary"), folder.relativeFilePath(entry.temporary)},
            {QStringLiteral("kept"), entry.kept.isEmpty() ? QString() : folder.relativeFilePath(entry.kept)},
            {QStringLiteral("keptByMove"), entry.keptByMove},
            // Nanoseconds since 1970 need more digits than a JSON number keeps.
            {QStringLiteral("size"), QString::number(entry.size)},
            {QStringLiteral("modified"), QString::number(entry.modified)},
            {QStringLiteral("hash"), QString::fromLatin1(entry.hash)},
            {QStringLiteral("oldHash"), QString::fromLatin1(entry.oldHash)},
        };
        if (entry.oldSize >= 0) {
            file.insert(QStringLiteral("oldSize"), QString::number(entry.oldSize));
            file.insert(QStringLiteral("oldModified"), QString::number(entry.oldModified));
        }
        files.append(file);
    }
    QJsonArray removals;
    for (const QString& path : std::as_const(m_removals))
        removals.append(folder.relativeFilePath(path));
    QJsonObject object{{QStringLiteral("undoing"), undoing},
                       {QStringLiteral("files"), files},
                       {QStringLiteral("remove"), removals}};
    // A record written again keeps the time of its first writing, which
    // tells a write in place since from the old file.
    if (m_written > 0)
        object.insert(QStringLiteral("written"), QString::number(m_written));
    if (m_told)
        object.insert(QStringLiteral("told"), true);
    const QByteArray bytes = QJsonDocument(object).toJson(QJsonDocument::Compact);
    QString written;
    const int handle = AtomicFile::createTemporary(folder.filePath(QStringLiteral(".commit.")), &written);
    if (handle < 0) {
        if (error)
            *error = journal::lastError();
        return false;
    }
    QFile file;
    if (!file.open(handle, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle))
        ::close(handle);
    bool recorded = file.isOpen() && file.write(bytes) == bytes.size() && file.flush() && ::fsync(file.handle()) == 0;
    QString why = file.errorString();
    file.close();
    if (recorded) {
        if (m_path.isEmpty()) {
            m_path = written + QStringLiteral(".journal");
            if (m_holder)
                m_holder(m_path, true);
        }
        recorded = std::rename(journal::encoded(written).constData(), journal::encoded(m_path).constData()) == 0;
        if (recorded)
            journal::syncFolder(m_folder);
        else
            why = journal::lastError();
    }
    if (!recorded)
        ::unlink(journal::encoded(written).constData());
    AtomicFile::releaseCreated(written);
    if (!recorded && error)
        *error = why;
    return recorded;
}

void CommitJournal::forget()
{
    if (m_path.isEmpty())
        return;
    QFile::remove(m_path);
    if (m_holder)
        m_holder(m_path, false);
}

bool CommitJournal::complete(QStringList* problems)
{
    for (const Entry& entry : std::as_const(m_entries)) {
        const journal::Found at = journal::look(entry.target);
        const journal::Found waiting = journal::look(entry.temporary);
        if ((!waiting.exists || journal::sameFile(waiting, at)) && !journal::isOurs(entry, at)) {
            *problems << QStringLiteral("The new \"%1\" is missing.").arg(entry.target);
            m_stuck << entry.target;
            return false;
        }
    }
    for (const Entry& entry : std::as_const(m_entries)) {
        const journal::Found at = journal::look(entry.target);
        const journal::Found waiting = journal::look(entry.temporary);
        if (!waiting.exists || journal::sameFile(waiting, at))
            continue;
        // Stopped before the old file was moved aside: it is kept, in case a
        // later rename fails and the commit is undone after all.
        if (entry.keptByMove && at.exists && !at.folder && !journal::exists(entry.kept)
            && !move(AtomicFile::Step::MoveAside, entry.target, entry.kept)) {
            *problems << QStringLiteral("\"%1\" could not be moved aside: %2").arg(entry.target, journal::lastError());
            m_stuck << entry.target;
            return false;
        }
        if (!move(AtomicFile::Step::Place, entry.temporary, entry.target)) {
            *problems << QStringLiteral("The file \"%1\" could not be written: %2").arg(entry.target, journal::lastError());
            m_stuck << entry.target;
            return false;
        }
    }
    return true;
}

QStringList CommitJournal::undo()
{
    QStringList problems;
    for (const Entry& entry : std::as_const(m_entries)) {
        const journal::Found at = journal::look(entry.target);
        const journal::Found kept = entry.kept.isEmpty() ? journal::Found() : journal::look(entry.kept);
        if (journal::sameFile(at, kept))
            continue; // the old file never left
        // The old file still in place, or one written by others since: left be.
        if (at.exists && !journal::isOurs(entry, at))
            continue;
        if (kept.exists) {
            // The new file keeps a second name, so that the rename back frees
            // none of its blocks: a put-back takes as long as the renames did,
            // and the new file goes afterwards.
            if (at.exists && !journal::exists(entry.temporary))
                ::link(journal::encoded(entry.target).constData(), journal::encoded(entry.temporary).constData());
            if (!move(AtomicFile::Step::PutBack, entry.kept, entry.target)) {
                problems << journal::notPutBack(entry.target, entry.kept, journal::lastError());
                m_stuck << entry.target;
            }
        } else if (at.exists) {
            if (!entry.kept.isEmpty()) {
                problems << QStringLiteral("The earlier \"%1\" was not kept and cannot be put back.").arg(entry.target);
                m_stuck << entry.target;
                continue;
            }
            // A file that did not exist before the commit goes again.
            const bool gone = journal::exists(entry.temporary)
                ? ::unlink(journal::encoded(entry.target).constData()) == 0
                : move(AtomicFile::Step::PutBack, entry.target, entry.temporary);
            if (!gone) {
                problems << QStringLiteral("The new \"%1\" could not be taken away: %2").arg(entry.target, journal::lastError());
                m_stuck << entry.target;
            }
        }
    }
    return problems;
}

void CommitJournal::removeTakenOut() const
{
    for (const QString& path : m_removals)
        if (AtomicFile::confinementError(path).isEmpty() && journal::exists(path))
            QFile::remove(path);
}

void CommitJournal::syncFolders() const
{
    QSet<QString> folders;
    for (const Entry& entry : m_entries)
        folders.insert(QFileInfo(entry.target).absolutePath());
    for (const QString& folder : std::as_const(folders))
        journal::syncFolder(folder);
}

QStringList CommitJournal::leftovers() const
{
    QStringList files;
    for (const Entry& entry : m_entries) {
        if (journal::exists(entry.temporary))
            files << entry.temporary;
        if (!entry.kept.isEmpty() && journal::exists(entry.kept))
            files << entry.kept;
    }
    return files;
}

bool CommitJournal::isRecordName(const QString& fileName)
{
    static const QRegularExpression name(QStringLiteral("^\\.commit\\.[A-Za-z0-9]{6}\\.journal$"));
    return name.match(fileName).hasMatch();
}

std::optional<CommitJournal> CommitJournal::read(const QString& path, const QString& root, QString* why)
{
    const std::optional<int> handle = journal::openRegular(path, why);
    QFile file;
    if (!handle)
        return std::nullopt;
    if (!file.open(*handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        *why = file.errorString();
        return std::nullopt;
    }
    if (file.size() > journal::kLargestRecord) {
        *why = QStringLiteral("it is larger than any record of ours (%1 bytes)").arg(file.size());
        return std::nullopt;
    }
    QJsonParseError parsed;
    const QJsonObject object = QJsonDocument::fromJson(file.readAll(), &parsed).object();
    if (parsed.error != QJsonParseError::NoError || object.isEmpty()) {
        *why = QStringLiteral("not a record of ours");
        return std::nullopt;
    }
    // The record comes from the disk like any file of a project: every path
    // it names must lie inside the project, and its temporaries be named as
    // writes of ours name them, so that a crafted one moves nothing else.
    const QString folder = QDir::cleanPath(QFileInfo(path).absolutePath());
    const QString top = QDir::cleanPath(QFileInfo(root).absoluteFilePath());
    const QString realTop = QFileInfo(top).canonicalFilePath();
    const auto inside = [&](const QString& relative) -> QString {
        if (relative.isEmpty() || QDir::isAbsolutePath(relative))
            return {};
        const QString at = QDir::cleanPath(folder + QLatin1Char('/') + relative);
        const QString realFolder = QFileInfo(QFileInfo(at).absolutePath()).canonicalFilePath();
        if (at == top || !journal::within(at, top) || realTop.isEmpty() || realFolder.isEmpty()
            || !journal::within(realFolder, realTop))
            return {};
        return at;
    };
    CommitJournal journal;
    journal.m_path = path;
    journal.m_folder = folder;
    journal.m_undoing = object.value(QStringLiteral("undoing")).toBool();
    journal.m_told = object.value(QStringLiteral("told")).toBool();
    bool written = false;
    journal.m_written = object.value(QStringLiteral("written")).toString().toLongLong(&written);
    if (!written)
        journal.m_written = journal::look(path).modified;
    for (const QJsonValue& value : object.value(QStringLiteral("files")).toArray()) {
        const QJsonObject file = value.toObject();
        Entry entry;
        entry.target = inside(file.value(QStringLiteral("target")).toString());
        entry.temporary = inside(file.value(QStringLiteral("temporary")).toString());
        const QString kept = file.value(QStringLiteral("kept")).toString();
        entry.kept = kept.isEmpty() ? QString() : inside(kept);
        entry.keptByMove = file.value(QStringLiteral("keptByMove")).toBool();
        bool sized = false;
        bool timed = false;
        entry.size = file.value(QStringLiteral("size")).toString().toLongLong(&sized);
        entry.modified = file.value(QStringLiteral("modified")).toString().toLongLong(&timed);
        entry.hash = file.value(QStringLiteral("hash")).toString().toLatin1();
        entry.oldHash = file.value(QStringLiteral("oldHash")).toString().toLatin1();
        bool oldSized = false;
        entry.oldSize = file.value(QStringLiteral("oldSize")).toString().toLongLong(&oldSized);
        entry.oldModified = file.value(QStringLiteral("oldModified")).toString().toLongLong();
        if (!oldSized)
            entry.oldSize = -1;
        const QFileInfo target(entry.target);
        const QFileInfo temporary(entry.temporary);
        const QRegularExpression ours(QLatin1String("^\\.") + QRegularExpression::escape(target.fileName())
                                      + QLatin1String("\\.[A-Za-z0-9]{6}$"));
        if (entry.target.isEmpty() || entry.temporary.isEmpty() || !sized || !timed
            || temporary.absolutePath() != target.absolutePath() || !ours.match(temporary.fileName()).hasMatch()
            || (!kept.isEmpty() && entry.kept != entry.temporary + QStringLiteral(".previous"))) {
            *why = QStringLiteral("it names a file it may not move: %1").arg(file.value(QStringLiteral("target")).toString());
            return std::nullopt;
        }
        journal.m_entries.append(entry);
    }
    for (const QJsonValue& value : object.value(QStringLiteral("remove")).toArray()) {
        const QString removal = inside(value.toString());
        if (removal.isEmpty()) {
            *why = QStringLiteral("it names a file outside the project: %1").arg(value.toString());
            return std::nullopt;
        }
        journal.m_removals.append(removal);
    }
    return journal;
}

bool CommitJournal::isUnclear(const Entry& entry) const
{
    const journal::Found at = journal::look(entry.target);
    if (!at.exists || journal::isOurs(entry, at))
        return false;
    // Otherwise the file there must be the old one this commit replaces,
    // whether its new contents still wait to be placed over it or it was
    // put back: a later save's file, or another program's, is not ours to
    // replace or to take for the old one.
    const journal::Found kept = entry.kept.isEmpty() ? journal::Found() : journal::look(entry.kept);
    const journal::Found waiting = journal::look(entry.temporary);
    const bool newWaits = waiting.exists && !journal::sameFile(waiting, at);
    // A put-back moves only this commit's new files: a target its new file
    // never replaced, or one put back already, is left as it is.
    if (m_undoing && (newWaits || entry.kept.isEmpty() || journal::sameFile(at, kept)))
        return false;
    if (journal::sameFile(at, kept)) {
        // Both names are one file, and a write in place changes both: it is
        // the old one while its size and time are as recorded (or cut to
        // the second or two by a copy that keeps links), or, in a record
        // that did not note them, while it is not newer than the record.
        constexpr qint64 kCoarsestCopy = 2'000'000'000;
        if (entry.oldSize >= 0)
            return at.size != entry.oldSize || at.modified > entry.oldModified
                || entry.oldModified - at.modified >= kCoarsestCopy;
        return m_written <= 0 || at.modified > m_written;
    }
    if (kept.exists)
        return !journal::sameContents(entry.target, at, entry.kept, kept);
    if (entry.kept.isEmpty())
        return true; // there was no old file
    if (!entry.oldHash.isEmpty())
        return !at.regular || journal::hashOf(entry.target) != entry.oldHash;
    if (m_undoing)
        return false; // kept once and gone: only a put-back takes it, back to the target
    // Moved aside only when its turn comes, in a record written before old
    // files were hashed: the old one while the new contents still wait
    // under their own name, and it is not newer than the record.
    return !entry.keptByMove || !newWaits || m_written <= 0 || at.modified > m_written;
}

bool CommitJournal::isUndoableWith(const QStringList& unclear) const
{
    if (m_undoing || m_written <= 0)
        return false;
    for (const Entry& entry : m_entries) {
        const journal::Found at = journal::look(entry.target);
        if (at.exists && at.modified > m_written)
            return false;
        if (!unclear.contains(entry.target))
            continue;
        const journal::Found waiting = journal::look(entry.temporary);
        if (!waiting.exists || journal::sameFile(waiting, at) || (!entry.kept.isEmpty() && journal::exists(entry.kept)))
            return false;
    }
    return true;
}

void CommitJournal::fillMissing(QStringList& old, QStringList& fresh)
{
    for (const Entry& entry : std::as_const(m_entries)) {
        if (entry.kept.isEmpty() || journal::exists(entry.target))
            continue; // no old file: a target without one is as it was
        if (journal::exists(entry.kept) && move(AtomicFile::Step::PutBack, entry.kept, entry.target))
            old << entry.target;
        else if (journal::exists(entry.temporary) && move(AtomicFile::Step::Place, entry.temporary, entry.target))
            fresh << entry.target;
        else
            logLine(QStringLiteral("\"%1\" of a save stopped midway has no file: %2").arg(entry.target, journal::lastError()));
    }
}

QList<std::pair<QString, QString>> CommitJournal::copiesToKeep(const QString& root) const
{
    const QDir folder(m_folder);
    QList<std::pair<QString, QString>> files;
    for (const Entry& entry : m_entries) {
        QString name = folder.relativeFilePath(entry.target);
        if (name.startsWith(QLatin1String("../")))
            name = QDir(root).relativeFilePath(entry.target);
        // A second name of the file in place holds nothing that is not there.
        const journal::Found at = journal::look(entry.target);
        const journal::Found kept = entry.kept.isEmpty() ? journal::Found() : journal::look(entry.kept);
        const journal::Found waiting = journal::look(entry.temporary);
        if (kept.exists && !journal::sameFile(kept, at))
            files.append({entry.kept, name});
        if (waiting.exists && !journal::sameFile(waiting, at))
            files.append({entry.temporary, journal::kNotPlaced + name});
    }
    return files;
}

int CommitJournal::recover(const QString& root, const std::function<bool(const QString&)>& held,
                           AtomicFile::Recovery* report, const QString& olderCopies)
{
    if (root.isEmpty())
        return 0;
    QStringList records;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!isRecordName(it.fileName()))
            continue;
        // Another user's record is settled by that user's next open: its
        // commit may be under way, and its files are theirs.
        const journal::Found found = journal::look(path);
        if (found.regular && found.owner == ::geteuid() && !held(path))
            records << path;
    }
    AtomicFile::Recovery said;
    if (!report)
        report = &said;
    journal::Aside aside(olderCopies);
    // A save that cannot be settled: its copies go to the folder beside the
    // project and its record with them, or, where they cannot, all stays.
    // Where its copies are, in the user's words, or nothing when `tell`
    // says the user knows already.
    const auto leave = [&](const QString& path, const QString& why, const QList<std::pair<QString, QString>>& copies,
                           const QString& folder, const std::function<void()>& retire,
                           const std::function<bool()>& tell) -> std::optional<QString> {
        int error = 0;
        if (aside.isWanted() && aside.take(copies, &error)) {
            retire();
            logLine(QStringLiteral("A save stopped midway was left as it was and its record \"%1\" retired (%2); its copies are in %3")
                        .arg(path, why, copies.isEmpty() ? QStringLiteral("no folder") : aside.name()));
            return journal::copiesMoved(copies, aside.name());
        }
        logLine(QStringLiteral("A save stopped midway was left as it is; its record \"%1\" stays: %2%3")
                    .arg(path, why,
                         error == 0 ? QString()
                                    : QStringLiteral(" (its copies could not be moved out: %1)")
                                          .arg(QString::fromLocal8Bit(std::strerror(error)))));
        if (!tell())
            return std::nullopt;
        if (!aside.isWanted())
            return QStringLiteral("Its older copies stay in it as hidden files ending in \".previous\".");
        return journal::noFolderBeside(error, aside.wanted(), folder);
    };
    QList<std::pair<QString, QString>> unreadable;
    int settled = 0;
    for (const QString& path : std::as_const(records)) {
        QString why;
        std::optional<CommitJournal> journal = read(path, root, &why);
        if (!journal) {
            if (journal::exists(path))
                unreadable.append({path, why});
            continue; // settled meanwhile by the program that wrote it
        }
        // Another program's commit under way: its temporaries are held.
        if (std::any_of(journal->m_entries.cbegin(), journal->m_entries.cend(),
                        [&held](const Entry& entry) { return held(entry.temporary); }))
            continue;
        QStringList targets;
        QStringList unclear;
        for (const Entry& entry : std::as_const(journal->m_entries)) {
            targets << entry.target;
            if (journal->isUnclear(entry))
                unclear << entry.target;
        }
        QStringList problems;
        const bool completed = unclear.isEmpty() && !journal->m_undoing && journal->complete(&problems);
        if (!unclear.isEmpty() && journal->isUndoableWith(unclear))
            unclear.clear();
        if (unclear.isEmpty() && !completed) {
            // Said first, so that a stop during the put-back goes on putting back.
            QString notRecorded;
            journal->record(true, &notRecorded);
            journal->m_stuck.clear();
            problems = journal->undo();
        }
        if (!unclear.isEmpty() || !problems.isEmpty()) {
            const QString cause = unclear.isEmpty()
                ? QStringLiteral("%1 could not be moved").arg(journal::fewNames(journal->m_stuck.isEmpty() ? targets : journal->m_stuck))
                : QStringLiteral("%1 changed since").arg(journal::fewNames(unclear));
            // No file of the project is left missing by the stop, nor its
            // only copies taken out of it. Only in the open that first meets
            // the record: a file missing at a later one was removed since by
            // a save of the user's.
            QStringList old;
            QStringList fresh;
            if (!journal->m_told)
                journal->fillMissing(old, fresh);
            // Told once that it stays: the record keeps that it was.
            const auto tell = [&] {
                if (journal->m_told)
                    return false;
                journal->m_told = true;
                QString notRecorded;
                if (!journal->record(journal->m_undoing, &notRecorded))
                    logLine(QStringLiteral("That the user was told of \"%1\" was not recorded: %2").arg(path, notRecorded));
                return true;
            };
            const std::optional<QString> where = leave(path, (unclear.isEmpty() ? problems : unclear).join(QLatin1Char(' ')),
                                                       journal->copiesToKeep(root), journal->m_folder,
                                                       [&] { journal->forget(); }, tell);
            if (where) {
                report->unsettled << journal::leftUnsettled(
                    QStringLiteral("It could not be finished or undone, as %1").arg(cause), old, fresh, *where);
                report->unsettledBriefly << journal::fewNames(targets);
            }
            continue;
        }
        if (completed) {
            journal->syncFolders();
            journal->removeTakenOut();
        }
        for (const QString& leftover : journal->leftovers())
            QFile::remove(leftover);
        journal->forget();
        ++settled;
        logLine(QStringLiteral("A save stopped midway was %1: %2")
                    .arg(completed ? QStringLiteral("completed") : QStringLiteral("undone"), targets.join(QStringLiteral(", "))));
        report->settled << (completed ? QStringLiteral("A save that was stopped midway was completed: %1.")
                                      : QStringLiteral("A save that was stopped midway was undone: %1."))
                               .arg(journal::fewNames(targets));
    }
    // Last, once every readable record is settled: a record that cannot be
    // read may name any temporary or kept copy in its folder, so all of them
    // go with it.
    for (const auto& [path, why] : std::as_const(unreadable)) {
        const QString folder = QFileInfo(path).absolutePath();
        QList<std::pair<QString, QString>> copies;
        QDirIterator copy(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                          QDirIterator::Subdirectories);
        while (copy.hasNext()) {
            const QString file = copy.next();
            const QRegularExpressionMatch name = journal::copyName().match(copy.fileName());
            if (!name.hasMatch() || isRecordName(copy.fileName()) || !journal::look(file).regular || held(file))
                continue;
            const QString under = QDir(folder).relativeFilePath(copy.fileInfo().absolutePath());
            const QString kept = (under == QLatin1String(".") ? QString() : under + QLatin1Char('/')) + name.captured(1);
            copies.append({file, name.captured(2).isEmpty() ? journal::kNotPlaced + kept : kept});
        }
        copies.append({path, QFileInfo(path).fileName()});
        const std::optional<QString> where = leave(path, why, copies, folder, [] {}, [] { return true; });
        report->unsettled << journal::leftUnsettled(QStringLiteral("Its record cannot be read (%1)").arg(why), {}, {},
                                                    where.value_or(QString()));
        report->unsettledBriefly << QStringLiteral("its record cannot be read");
    }
    return settled;
}

std::optional<QSet<QString>> CommitJournal::neededBy(const QStringList& records, const QString& root)
{
    QSet<QString> needed;
    for (const QString& path : records) {
        if (!journal::look(path).regular)
            continue; // not a record: a pipe or a device is never one of ours
        QString why;
        const std::optional<CommitJournal> journal = read(path, root, &why);
        if (!journal && journal::exists(path))
            return std::nullopt;
        if (!journal)
            continue; // settled meanwhile
        for (const Entry& entry : journal->m_entries) {
            needed.insert(entry.temporary);
            if (!entry.kept.isEmpty())
                needed.insert(entry.kept);
        }
    }
    return needed;
}

bool CommitJournal::link(const QString& from, const QString& to)
{
    if (const AtomicFile::StepHook hook = journal::stepHook.load())
        if (const int refused = hook(AtomicFile::Step::Keep, from, to)) {
            errno = refused;
            return false;
        }
    return ::link(journal::encoded(from).constData(), journal::encoded(to).constData()) == 0;
}

bool CommitJournal::move(AtomicFile::Step step, const QString& from, const QString& to)
{
    if (const AtomicFile::StepHook hook = journal::stepHook.load())
        if (const int refused = hook(step, from, to)) {
            errno = refused;
            return false;
        }
    return std::rename(journal::encoded(from).constData(), journal::encoded(to).constData()) == 0;
}

void CommitJournal::setStepHook(AtomicFile::StepHook hook)
{
    journal::stepHook.store(hook);
}
