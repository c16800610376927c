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
#include <QTemporaryFile>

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
};

Found look(const QString& path)
{
    struct stat info;
    if (::lstat(encoded(path).constData(), &info) != 0)
        return {};
    return {true, S_ISDIR(info.st_mode), S_ISREG(info.st_mode), info.st_dev, info.st_ino, qint64(info.st_size),
            qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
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
        files.append(QJsonObject{
            {QStringLiteral("target"), folder.relativeFilePath(entry.target)},
            {QStringLiteral("temporary"), folder.relativeFilePath(entry.temporary)},
            {QStringLiteral("kept"), entry.kept.isEmpty() ? QString() : folder.relativeFilePath(entry.kept)},
            {QStringLiteral("keptByMove"), entry.keptByMove},
            // Nanoseconds since 1970 need more digits than a JSON number keeps.
            {QStringLiteral("size"), QString::number(entry.size)},
            {QStringLiteral("modified"), QString::number(entry.modified)},
            {QStringLiteral("hash"), QString::fromLatin1(entry.hash)},
        });
    }
    QJsonArray removals;
    for (const QString& path : std::as_const(m_removals))
        removals.append(folder.relativeFilePath(path));
    const QByteArray bytes = QJsonDocument(QJsonObject{{QStringLiteral("undoing"), undoing},
                                                       {QStringLiteral("files"), files},
                                                       {QStringLiteral("remove"), removals}})
                                 .toJson(QJsonDocument::Compact);
    QTemporaryFile file(folder.filePath(QStringLiteral(".commit.XXXXXX")));
    file.setAutoRemove(true);
    if (!file.open()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const QString written = file.fileName();
    if (m_holder)
        m_holder(written, true);
    bool recorded = file.write(bytes) == bytes.size() && file.flush() && ::fsync(file.handle()) == 0;
    QString why = file.errorString();
    file.close();
    if (recorded) {
        if (m_path.isEmpty()) {
            m_path = written + QStringLiteral(".journal");
            if (m_holder)
                m_holder(m_path, true);
        }
        recorded = std::rename(journal::encoded(written).constData(), journal::encoded(m_path).constData()) == 0;
        if (recorded) {
            file.setAutoRemove(false);
            journal::syncFolder(m_folder);
        } else {
            why = journal::lastError();
        }
    }
    if (m_holder)
        m_holder(written, false);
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
            return false;
        }
        if (!move(AtomicFile::Step::Place, entry.temporary, entry.target)) {
            *problems << QStringLiteral("The file \"%1\" could not be written: %2").arg(entry.target, journal::lastError());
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
            if (!move(AtomicFile::Step::PutBack, entry.kept, entry.target))
                problems << journal::notPutBack(entry.target, entry.kept, journal::lastError());
        } else if (at.exists) {
            if (!entry.kept.isEmpty()) {
                problems << QStringLiteral("The earlier \"%1\" was not kept and cannot be put back.").arg(entry.target);
                continue;
            }
            // A file that did not exist before the commit goes again.
            const bool gone = journal::exists(entry.temporary)
                ? ::unlink(journal::encoded(entry.target).constData()) == 0
                : move(AtomicFile::Step::PutBack, entry.target, entry.temporary);
            if (!gone)
                problems << QStringLiteral("The new \"%1\" could not be taken away: %2").arg(entry.target, journal::lastError());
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
    const journal::Found kept = entry.kept.isEmpty() ? journal::Found() : journal::look(entry.kept);
    const journal::Found waiting = journal::look(entry.temporary);
    if (journal::sameFile(at, kept))
        return false;
    // The new contents still wait under their own name: the target is not
    // this commit's (a put-back links the new file there before it begins).
    if (waiting.exists && !journal::sameFile(waiting, at))
        return false;
    if (kept.exists)
        return !journal::sameContents(entry.target, at, entry.kept, kept);
    // Kept once and gone: only a put-back takes it, back to the target.
    return !(m_undoing && !entry.kept.isEmpty());
}

QString CommitJournal::leftUnfinished(const QString& why) const
{
    QStringList kept;
    for (const Entry& entry : m_entries)
        if (!entry.kept.isEmpty() && journal::exists(entry.kept))
            kept << QDir::toNativeSeparators(entry.kept);
    return QStringLiteral("The project holds a save that was stopped midway and could not be finished or undone (%1): "
                          "its files may be partly old and partly new, and nothing of it was removed. %2")
        .arg(why, kept.isEmpty() ? QStringLiteral("The older files are the ones in place.")
                                 : QStringLiteral("The older copies are kept in %1.").arg(kept.join(QStringLiteral(", "))));
}

int CommitJournal::recover(const QString& root, const std::function<bool(const QString&)>& held,
                           AtomicFile::Recovery* report)
{
    if (root.isEmpty())
        return 0;
    QStringList records;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (isRecordName(it.fileName()) && journal::look(path).regular && !held(path))
            records << path;
    }
    AtomicFile::Recovery said;
    if (!report)
        report = &said;
    int settled = 0;
    for (const QString& path : std::as_const(records)) {
        QString why;
        std::optional<CommitJournal> journal = read(path, root, &why);
        if (!journal) {
            logLine(QStringLiteral("The record of a save stopped midway, \"%1\", was left as it is: %2").arg(path, why));
            report->unsettled << QStringLiteral("The project holds the record of a save that was stopped midway, \"%1\", "
                                                "which cannot be read (%2). Nothing of it was removed: the older copies "
                                                "of its files, if any, are the hidden files ending in \".previous\" in "
                                                "the project.")
                                     .arg(QDir::toNativeSeparators(path), why);
            continue;
        }
        QStringList unclear;
        for (const Entry& entry : std::as_const(journal->m_entries))
            if (journal->isUnclear(entry))
                unclear << QDir::toNativeSeparators(entry.target);
        if (!unclear.isEmpty()) {
            const QString why = QStringLiteral("changed since: %1").arg(unclear.join(QStringLiteral(", ")));
            logLine(QStringLiteral("A save stopped midway was left as it is; its record \"%1\" stays: %2").arg(path, why));
            report->unsettled << journal->leftUnfinished(why);
            continue;
        }
        QStringList problems;
        const bool completed = !journal->m_undoing && journal->complete(&problems);
        if (!completed) {
            // Said first, so that a stop during the put-back goes on putting back.
            QString notRecorded;
            journal->record(true, &notRecorded);
            problems = journal->undo();
        }
        if (!problems.isEmpty()) {
            logLine(QStringLiteral("A save stopped midway could not be undone; its record \"%1\" stays for the next open: %2")
                        .arg(path, problems.join(QLatin1Char(' '))));
            report->unsettled << journal->leftUnfinished(problems.join(QLatin1Char(' ')));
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
        QStringList targets;
        QStringList names;
        for (const Entry& entry : std::as_const(journal->m_entries)) {
            targets << entry.target;
            names << QFileInfo(entry.target).fileName();
        }
        logLine(QStringLiteral("A save stopped midway was %1: %2")
                    .arg(completed ? QStringLiteral("completed") : QStringLiteral("undone"), targets.join(QStringLiteral(", "))));
        report->settled << (completed ? QStringLiteral("A save that was stopped midway was completed: %1.")
                                      : QStringLiteral("A save that was stopped midway was undone: %1."))
                               .arg(names.join(QStringLiteral(", ")));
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
