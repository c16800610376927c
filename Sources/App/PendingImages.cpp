#include "App/PendingImages.h"

#include "Platform/AtomicFile.h"
#include "Platform/PathComponent.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

PendingImages::PendingImages() = default;

PendingImages::~PendingImages() = default;

QString PendingImages::take(const QString& source, const QString& name)
{
    if (!m_folder) {
        m_folder = std::make_unique<QTemporaryDir>();
        if (!m_folder->isValid()) {
            m_folder.reset();
            return {};
        }
    }
    const QString path = PathComponent::child(m_folder->path(), name);
    if (path.isEmpty())
        return {};
    // The project's own pending copy dropped again is already in place.
    if (QFileInfo(source).canonicalFilePath() != QFileInfo(path).canonicalFilePath()) {
        const QString partial = path + QStringLiteral(".part");
        QFile::remove(partial);
        if (!QFile::copy(source, partial))
            return {};
        QFile::remove(path);
        if (!QFile::rename(partial, path)) {
            QFile::remove(partial);
            return {};
        }
    }
    m_taken.insert(name);
    m_removed.remove(name);
    ++m_revision;
    return path;
}

void PendingImages::remove(const QString& name)
{
    if (m_taken.remove(name) && m_folder)
        QFile::remove(QDir(m_folder->path()).filePath(name));
    m_removed.insert(name);
    ++m_revision;
}

QStringList PendingImages::apply(const QString& folder, const std::function<bool(const QString&, const QString&)>& copy)
{
    QStringList failed;
    for (auto it = m_taken.begin(); it != m_taken.end();) {
        const QString destination = PathComponent::child(folder, *it);
        if (folder.isEmpty() || destination.isEmpty() || !copy(QDir(m_folder->path()).filePath(*it), destination)) {
            failed << *it;
            ++it;
            continue;
        }
        QFile::remove(QDir(m_folder->path()).filePath(*it));
        it = m_taken.erase(it);
    }
    for (auto it = m_removed.begin(); it != m_removed.end();) {
        const QString path = PathComponent::child(folder, *it);
        if (folder.isEmpty() || path.isEmpty() || !AtomicFile::confinementError(path).isEmpty()
            || (QFileInfo(path).isFile() && !QFile::remove(path))) {
            failed << *it;
            ++it;
            continue;
        }
        it = m_removed.erase(it);
    }
    return failed;
}
