#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QTemporaryDir;

// Pictures a saved project took or let go of since its last save. A dropped
// picture is kept in a private folder and written into the bundle only by
// Save, and a removed one leaves the bundle only then: a project closed
// without saving keeps the pictures its saved settings name, and no others.
class PendingImages {
public:
    PendingImages();
    ~PendingImages();

    // Copies source under name into the private folder, replacing an earlier
    // one; the copy's path, or nothing when name is not one file name or the
    // copy failed.
    QString take(const QString& source, const QString& name);
    // The picture of that name is to leave the bundle at the next save.
    void remove(const QString& name);

    bool isEmpty() const { return m_taken.isEmpty() && m_removed.isEmpty(); }
    // Grows with every change: what was saved is told apart from what is pending.
    quint64 revision() const { return m_revision; }

    // Writes the taken pictures into folder with copy (source, destination)
    // and removes the removed ones there; the names that failed. Whatever
    // succeeded is no longer pending.
    QStringList apply(const QString& folder, const std::function<bool(const QString&, const QString&)>& copy);

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    QSet<QString> m_taken;
    QSet<QString> m_removed;
    quint64 m_revision = 0;
};
