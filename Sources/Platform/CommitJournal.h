#pragma once

#include "Platform/AtomicFile.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

// The record a batch's commit leaves beside its files before the first
// rename, and what the next open does with one that a stopped program left:
// the commit is completed when every new file is there, or undone from the
// kept copies of the old ones, so that the files end all new or all old. A
// kept copy goes only once the file it stood for is back in place or
// replaced by the commit. The record is a small hidden JSON file,
// ".commit.XXXXXX.journal", in the folder that holds every file it names.
class CommitJournal {
public:
    struct Entry {
        QString target;
        // The new contents until renamed onto target.
        QString temporary;
        // The old file's second name, empty when there was no old file.
        QString kept;
        // Where hard links are refused, the old file is renamed aside to
        // `kept` just before the new one takes its place.
        bool keptByMove = false;
        // The new contents' size and hash: a file found at the target is
        // known as this commit's, not a later write's, on any copy of the
        // folder. Records without a hash know it by its time (ns) instead.
        qint64 size = -1;
        qint64 modified = 0;
        QByteArray hash;
        // Where the old file has no second name until it is moved aside: its
        // hash, which knows it is still the file this commit replaces.
        QByteArray oldHash;
        // The old file's size and time (ns) where its second name is a hard
        // link: a write in place changes both names, never these. Not hashed,
        // as reading a large old file would hold every save's renames.
        qint64 oldSize = -1;
        qint64 oldModified = 0;
    };
    // Tells the writer's clean-up which files are in use (true) or no longer (false).
    using Holder = std::function<void(const QString& path, bool held)>;

    CommitJournal(const QList<Entry>& entries, const QStringList& removals, Holder holder);

    // Notes the new contents' size and time from the temporary, with their
    // hash (contentHash) as the write that made it took it.
    static void noteNewContents(Entry& entry, const QByteArray& hash);
    // The hash that knows a file's contents, read from `file`'s start.
    static QByteArray contentHash(QIODevice& file);

    // Written whole, flushed to disk, replacing the record's earlier state.
    bool record(bool undoing, QString* error);
    // Removes the record: the commit is settled.
    void forget();
    QString path() const { return m_path; }
    const QList<Entry>& entries() const { return m_entries; }

    // Renames the new files still waiting; false when one is missing or a
    // rename fails (problems says which).
    bool complete(QStringList* problems);
    // Puts the old files back in place of this commit's new ones and takes
    // away files that did not exist before; a file written since by others
    // is left alone. What could not be put back, each naming where the old
    // copy stays.
    QStringList undo();
    // Once completed: removes the files the commit took out of the project.
    void removeTakenOut() const;
    // Flushes the targets' folders to disk, so the renames are there before the record goes.
    void syncFolders() const;
    // The temporaries and kept copies still there, to remove once settled.
    QStringList leftovers() const;

    // What an open does first: settles every record under root that no
    // commit of this process holds. How many were settled; what was done
    // and what was left goes to `report` when given. With `olderCopies`, a
    // record that cannot be settled or read is retired: the copies it kept
    // and the new files it did not place move to that folder (made beside
    // the project, under a free name), so that it is told once. Where they
    // cannot, they stay, and a record that can be read says so only once.
    static int recover(const QString& root, const std::function<bool(const QString&)>& held,
                       AtomicFile::Recovery* report, const QString& olderCopies = {});
    static bool isRecordName(const QString& fileName);
    // The files that the records under root still need: a clean-up keeps
    // them. Nothing when one cannot be read: it may name any of them.
    static std::optional<QSet<QString>> neededBy(const QStringList& records, const QString& root);

    // The links and renames of a commit, each asking the test hook first.
    static bool link(const QString& from, const QString& to);
    static bool move(AtomicFile::Step step, const QString& from, const QString& to);
    static void setStepHook(AtomicFile::StepHook hook);

private:
    CommitJournal() = default;
    static std::optional<CommitJournal> read(const QString& path, const QString& root, QString* why);
    // The file at the entry's target is neither this commit's new one nor
    // the old one it replaced: which is the user's is not for us to guess.
    bool isUnclear(const Entry& entry) const;
    // Whether a commit with `unclear` targets may still be undone: it never
    // reached them, kept no copy of theirs, and nothing at its targets was
    // written since its record, so their files were there before it (an
    // obstacle taken away, the old file put back) and its put-back, which
    // moves only its own new files, leaves every file old.
    bool isUndoableWith(const QStringList& unclear) const;
    // Gives each target the stop left without a file its old file back, or
    // else the new one, before the rest is left as it is. Names those put
    // back (`old`) and those placed (`fresh`).
    void fillMissing(QStringList& old, QStringList& fresh);
    // The files this record's copies go to in the folder of older copies,
    // each with its name there.
    QList<std::pair<QString, QString>> copiesToKeep(const QString& root) const;

    QList<Entry> m_entries;
    QStringList m_removals;
    QString m_folder;
    QString m_path;
    bool m_undoing = false;
    // When the record was first written (ns), as read; and whether the user
    // was told that it stays.
    qint64 m_written = 0;
    bool m_told = false;
    // The targets that complete() or undo() could not move.
    QStringList m_stuck;
    Holder m_holder;
};
