/*
 * Holds a project's pictures until the project is saved. take copies each picture into a temporary
 * folder made on first use, and remove or unnamed mark a name as deleted. Every change carries a
 * rising revision number. write copies the pending pictures into the project folder and records in
 * Written the revisions it carried. saved, called afterwards, clears only entries whose revision
 * is unchanged, so any change made during the save stays pending.
 */
#include "App/PendingImages.h"

#include "App/PictureCopy.h"
#include "Platform/AtomicFile.h"
#include "Platform/Log.h"
#include "Platform/PathComponent.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

PendingImages::PendingImages() = default;

PendingImages::~PendingImages() = default;

QString PendingImages::take(const QString& source, const QString& name, QString* error)
{
    // The temporary folder is made on the first take; when it cannot be made it is dropped, so a
    // later take tries again.
    if (!m_folder) {
        m_folder = std::make_unique<QTemporaryDir>();
        if (!m_folder->isValid()) {
            if (error)
                *error = PictureCopy::notWritten(m_folder->path(), m_folder->errorString());
            m_folder.reset();
            return {};
        }
    }
    // An empty child path means the name was refused, so nothing is copied.
    const QString path = PathComponent::child(m_folder->path(), name);
    if (path.isEmpty()) {
        if (error)
            *error = PictureCopy::notWritten(m_folder->path(), name);
        return {};
    }
    // The project's own pending copy dropped again is already in place. A
    // source that is gone has no canonical path: it is read, and refused.
    const QString canonical = QFileInfo(source).canonicalFilePath();
    if (canonical.isEmpty() || canonical != QFileInfo(path).canonicalFilePath()) {
        QFile from(source);
        if (!PictureCopy::openSource(from, error))
            return {};
        // An earlier picture of that name stays until the new one is whole.
        QSaveFile copy(path);
        if (!copy.open(QIODevice::WriteOnly)) {
            if (error)
                *error = PictureCopy::notWritten(m_folder->path(), copy.errorString());
            return {};
        }
        if (!PictureCopy::pour(from, copy, m_folder->path(), error))
            return {};
        // A write refused as the buffer empties (a full disk) fails the flush;
        // commit() alone would rename the short copy into place.
        if (!copy.flush() || !copy.commit()) {
            if (error)
                *error = PictureCopy::notWritten(m_folder->path(), copy.errorString());
            return {};
        }
    }
    // Each take stamps a fresh revision, so saved can tell a save's copy from a newer one. For
    // example, taking "a.png" twice stamps 1 and then 2. A pending removal of the name is
    // cancelled.
    m_taken.insert(name, ++m_revision);
    m_removed.remove(name);
    return path;
}

void PendingImages::remove(const QString& name)
{
    if (m_taken.remove(name) && m_folder)
        QFile::remove(QDir(m_folder->path()).filePath(name));
    // The removal is stamped even for a name never taken, so the save deletes the project's own
    // file of that name.
    m_removed.insert(name, ++m_revision);
}

void PendingImages::unnamed(const QString& name)
{
    if (m_taken.remove(name) && m_folder)
        QFile::remove(QDir(m_folder->path()).filePath(name));
    // A removal already recorded keeps its revision; a new one gets the current revision without
    // advancing it.
    if (!m_removed.contains(name))
        m_removed.insert(name, m_revision);
}

QStringList PendingImages::write(const QString& folder, Written* written)
{
    QStringList failed;
    // A picture that cannot be copied into folder is logged and returned, stays pending, and is
    // left out of written.
    for (auto it = m_taken.cbegin(); it != m_taken.cend(); ++it) {
        const QString destination = PathComponent::child(folder, it.key());
        QFile from(QDir(m_folder->path()).filePath(it.key()));
        QString why;
        QString writeError;
        const bool copied = !folder.isEmpty() && !destination.isEmpty() && PictureCopy::openSource(from, &why)
            && AtomicFile::write(destination, [&](QIODevice& to) { return PictureCopy::pour(from, to, folder, &why); },
                                 &writeError);
        if (!copied) {
            logLine(QStringLiteral("Picture not written into the project: %1 %2").arg(it.key(), why.isEmpty() ? writeError : why));
            failed << it.key();
            continue;
        }
        written->taken.insert(it.key(), it.value());
    }
    // All removals are handed over with their revisions, for saved to carry out.
    written->removed = m_removed;
    return failed;
}

QStringList PendingImages::saved(const QString& folder, const Written& written)
{
    // A picture taken or removed again since the save wrote it is a newer
    // change: it stays pending.
    for (auto it = written.taken.cbegin(); it != written.taken.cend(); ++it) {
        // For example, a picture written at revision 3 and taken again at 5 has 5 here, so it is
        // skipped and its new copy stays.
        if (m_taken.value(it.key()) != it.value())
            continue;
        m_taken.remove(it.key());
        QFile::remove(QDir(m_folder->path()).filePath(it.key()));
    }
    QStringList failed;
    for (auto it = written.removed.cbegin(); it != written.removed.cend(); ++it) {
        if (m_removed.value(it.key()) != it.value())
            continue;
        const QString path = PathComponent::child(folder, it.key());
        // A path outside folder is not deleted, and a file already gone counts as removed; a
        // refused removal stays pending and is returned.
        if (folder.isEmpty() || path.isEmpty() || !AtomicFile::confinementError(path).isEmpty()
            || (QFileInfo(path).isFile() && !QFile::remove(path))) {
            failed << it.key();
            continue;
        }
        m_removed.remove(it.key());
    }
    return failed;
}
