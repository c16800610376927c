#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

class QTemporaryDir;

// Pictures a saved project took or let go of since its last save. A dropped
// picture is kept in a private folder and written into the bundle only by
// Save, and a removed one leaves the bundle only once the save that no longer
// names it is on disk: a project closed without saving, or whose save failed,
// keeps the pictures its saved settings name.
class PendingImages {
public:
    PendingImages();
    ~PendingImages();

    // Copies source under name into the private folder, replacing an earlier
    // one; the copy's path, or nothing when name is not one file name or the
    // source cannot be read or copied (error then says why, for the user).
    QString take(const QString& source, const QString& name, QString* error = nullptr);
    // The picture of that name is to leave the bundle at the next save.
    void remove(const QString& name);
    // A picture that no setting names any more: it leaves with the next save,
    // and one taken since the last is not written at all. No change of the
    // user's: the revision stays.
    void unnamed(const QString& name);

    QStringList takenNames() const { return m_taken.keys(); }
    bool isEmpty() const { return m_taken.isEmpty() && m_removed.isEmpty(); }
    // Grows with every change: what was saved is told apart from what is pending.
    quint64 revision() const { return m_revision; }

    // What one save wrote: each name with the change it saw, so that a
    // change made after it stays pending.
    struct Written {
        QHash<QString, quint64> taken;
        QHash<QString, quint64> removed;
    };
    // Writes the taken pictures into folder through AtomicFile, so that they
    // join the batch the save holds open; the names that failed. Nothing is
    // removed and nothing stops being pending yet.
    QStringList write(const QString& folder, Written* written);
    // The save that wrote `written` is on disk: its taken pictures are no
    // longer pending, and its removed ones leave folder. The names that could
    // not be removed, which stay pending.
    QStringList saved(const QString& folder, const Written& written);

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    // Name to the revision of its change.
    QHash<QString, quint64> m_taken;
    QHash<QString, quint64> m_removed;
    quint64 m_revision = 0;
};
