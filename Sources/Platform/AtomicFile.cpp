#include "Platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QTemporaryFile>
#include <QThreadPool>
#include <QDirIterator>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <utility>

namespace {

struct Staged {
    QString temporary;
    QString target;
};

thread_local int batchDepth = 0;
thread_local QList<Staged> staged;

// Temporaries that writes of this process hold right now, on any thread: a
// clean-up must leave them alone.
QMutex liveMutex;
QSet<QString> liveTemporaries;

void holdTemporary(const QString& path)
{
    const QMutexLocker lock(&liveMutex);
    liveTemporaries.insert(QDir::cleanPath(path));
}
void releaseTemporary(const QString& path)
{
    const QMutexLocker lock(&liveMutex);
    liveTemporaries.remove(QDir::cleanPath(path));
}
bool isHeld(const QString& path)
{
    const QMutexLocker lock(&liveMutex);
    return liveTemporaries.contains(QDir::cleanPath(path));
}

// Releases a temporary when the write that made it ends, however it ends.
struct HeldTemporary {
    QString path;
    ~HeldTemporary()
    {
        if (!path.isEmpty())
            releaseTemporary(path);
    }
};

namespace confinement {

// Folders held by a Confinement, as absolute clean paths; a folder held
// twice is listed twice.
QMutex mutex;
QStringList folders;

// Why a write to `path` would leave the folder it is meant to be in, or
// nothing: the folder the file goes in must really lie where its path says,
// below every held folder that contains it.
QString escapedFrom(const QString& path)
{
    const QString folder = QDir::cleanPath(QFileInfo(path).absolutePath());
    QStringList roots;
    {
        const QMutexLocker lock(&mutex);
        roots = folders;
    }
    for (const QString& root : std::as_const(roots)) {
        if (folder != root && !folder.startsWith(root + QLatin1Char('/')))
            continue;
        const QString realRoot = QFileInfo(root).canonicalFilePath();
        const QString realFolder = QFileInfo(folder).canonicalFilePath();
        if (realRoot.isEmpty() || realFolder != realRoot + folder.mid(root.size()))
            return QStringLiteral("The file \"%1\" was not written: its folder no longer lies inside \"%2\" "
                                  "(a folder in between was replaced by a link). Nothing was written.")
                .arg(path, root);
    }
    return {};
}

}

bool renameOver(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

QString cannotWrite(const QString& path, const QString& why)
{
    return QStringLiteral("The file \"%1\" could not be written: %2").arg(path, why);
}

namespace atomicfile {
constexpr qint64 kFreedInBackground = 16ll << 20;
}

void discardStaged()
{
    for (const Staged& file : std::as_const(staged)) {
        QFile::remove(file.temporary);
        releaseTemporary(file.temporary);
    }
    staged.clear();
}

}

AtomicFile::Confinement::Confinement(const QString& folder)
    : m_folder(folder.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(folder).absoluteFilePath()))
{
    if (m_folder.isEmpty())
        return;
    const QMutexLocker lock(&confinement::mutex);
    confinement::folders.append(m_folder);
}

AtomicFile::Confinement::~Confinement()
{
    if (m_folder.isEmpty())
        return;
    const QMutexLocker lock(&confinement::mutex);
    confinement::folders.removeOne(m_folder);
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
    : m_outermost(batchDepth++ == 0)
{
}

AtomicFile::Batch::~Batch()
{
    if (!m_open)
        return;
    --batchDepth;
    if (m_outermost)
        discardStaged();
}

bool AtomicFile::Batch::commit(QString* error)
{
    if (!m_open)
        return true;
    m_open = false;
    --batchDepth;
    if (!m_outermost)
        return true;
    const QList<Staged> files = std::exchange(staged, {});
    // A rename that drops the last link of the old file also frees its blocks,
    // which takes milliseconds for a large one. Each old file keeps a second
    // link until all renames are done, so the renames follow each other
    // closely and the moment with a mix of old and new files stays short.
    QStringList previous;
    for (const Staged& file : files) {
        const QString kept = file.temporary + QStringLiteral(".previous");
        holdTemporary(kept);
        if (::link(QFile::encodeName(file.target).constData(), QFile::encodeName(kept).constData()) == 0)
            previous.append(kept);
        else
            releaseTemporary(kept);
    }
    bool renamed = true;
    for (qsizetype i = 0; i < files.size() && renamed; ++i) {
        if (!renameOver(files[i].temporary, files[i].target)) {
            renamed = false;
            if (error)
                *error = cannotWrite(files[i].target, QString::fromLocal8Bit(std::strerror(errno)));
            for (qsizetype j = i; j < files.size(); ++j)
                QFile::remove(files[j].temporary);
        }
    }
    for (const QString& kept : std::as_const(previous)) {
        // Freeing a large file's blocks takes tens of milliseconds: a worker
        // does it, off the window's thread. A link the program had no time
        // to remove goes with the next clean-up of stale temporaries.
        if (QFileInfo(kept).size() >= atomicfile::kFreedInBackground) {
            QThreadPool::globalInstance()->start([kept] {
                QFile::remove(kept);
                releaseTemporary(kept);
            });
            continue;
        }
        QFile::remove(kept);
        releaseTemporary(kept);
    }
    for (const Staged& file : files)
        releaseTemporary(file.temporary);
    return renamed;
}

bool AtomicFile::Batch::isOpen()
{
    return batchDepth > 0;
}

QList<AtomicFile::Batch::StagedFile> AtomicFile::Batch::takeStaged()
{
    QList<StagedFile> files;
    for (const Staged& file : std::exchange(staged, {}))
        files.append({file.temporary, file.target});
    return files;
}

bool AtomicFile::Batch::adoptStaged(const QList<StagedFile>& files, QString* error)
{
    if (batchDepth > 0) {
        for (const StagedFile& file : files)
            staged.append({file.temporary, file.target});
        return true;
    }
    Batch batch;
    for (const StagedFile& file : files)
        staged.append({file.temporary, file.target});
    return batch.commit(error);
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
    // QTemporaryFile makes its file owner-only and never opens an existing one.
    QTemporaryFile file(QDir(info.absolutePath()).filePath('.' + info.fileName() + QStringLiteral(".XXXXXX")));
    file.setAutoRemove(true);
    HeldTemporary held;
    const bool opened = file.open();
    if (opened) {
        held.path = file.fileName();
        holdTemporary(held.path);
    }
    if (!opened || !produce(file) || !file.flush() || ::fsync(file.handle()) != 0) {
        if (error)
            *error = cannotWrite(path, file.errorString());
        return false;
    }
    file.close();
    if (batchDepth > 0) {
        file.setAutoRemove(false);
        staged.append({file.fileName(), info.absoluteFilePath()});
        holdTemporary(held.path); // still held after this write: the batch releases it
        held.path.clear();
        return true;
    }
    if (!renameOver(file.fileName(), info.absoluteFilePath())) {
        if (error)
            *error = cannotWrite(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    file.setAutoRemove(false);
    return true;
}

int AtomicFile::removeStaleTemporaries(const QString& folder)
{
    // ".<name>." and the six letters or digits QTemporaryFile puts for XXXXXX.
    static const QRegularExpression ours(QStringLiteral("^\\..+\\.[A-Za-z0-9]{6}(\\.previous)?$"));
    if (folder.isEmpty())
        return 0;
    int removed = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (!info.fileName().startsWith('.') || info.isSymLink() || !ours.match(info.fileName()).hasMatch())
            continue;
        // Only files made by a write of ours: owner-only, as QTemporaryFile
        // makes them, or the second link of a file a batch replaced.
        const bool ownerOnly = (info.permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                                                      | QFileDevice::WriteOther)) == 0;
        if (!ownerOnly && !info.fileName().endsWith(QLatin1String(".previous")))
            continue;
        if (isHeld(info.absoluteFilePath()))
            continue;
        if (QFile::remove(info.filePath()))
            ++removed;
    }
    return removed;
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
