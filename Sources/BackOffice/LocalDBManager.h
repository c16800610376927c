#pragma once

#include "BackOffice/LocalDBTable.h"
#include "Platform/Error.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <utility>

// The local catalog database of the open project: its ordered list of
// catalog tables, kept in "Database.xml" of the project's resources folder.
// One shared instance is emptied and reloaded for each project; changes stay
// in memory until a caller saves, but for a new table, which is written at once.
//
// A file read whole that cannot be taken (no property list, not a database,
// or of the old version 100) gives an error and is never replaced by an
// empty database: a later save leaves it alone while there is nothing to
// write, and otherwise first sets it aside as "Database.xml.unreadable",
// saying where. A file not read to its end (not opened: permissions, an I/O
// error; memory ran out; no worker could start to read it) may well be
// whole: no save writes over it or sets it aside (each is refused, saying
// how to get it read) until a read of it succeeds.
class LocalDBManager {
public:
    static LocalDBManager& sharedManager();

    // Reads the folder's "Database.xml" into the tables, then takes the
    // folder as the path. A missing file leaves the tables as they are and
    // is no error.
    std::optional<Error> loadDatabaseWithPath(const QString& folder);
    // The project lets go of its catalogs: the saves asked for are written
    // first, the window painting meanwhile; then the tables, the path, the
    // failure of its last save and what its open found of its file are
    // dropped, so the next open says what it finds. Until a path is set again,
    // a save in the background writes nothing.
    void leaveDatabase();
    // Writes every table, atomically, to "Database.xml" of the folder; on
    // failure the old file stays, the failure is logged, given back and
    // kept as a background failure is. The file is made and written on a
    // worker, the window painting meanwhile; reading it is done the same way.
    std::optional<Error> saveDatabaseWithPath(const QString& folder);
    std::optional<Error> quickSave();
    // Whether the file at the path was not read to its end, so that its
    // saves are refused; the read again that succeeds ends it, taking the
    // file's tables in place of those in memory.
    bool notRead() const;
    std::optional<Error> readAgain();
    // The same, written by a worker thread so that the window goes on: the
    // tables are taken as they are now, and a save asked for while one is
    // being written follows it with the tables as they are then. A failure
    // is told to the failure handler at once, and kept until a later save of
    // the file succeeds. Every save of the file runs after those asked for
    // before it, so an older text never lands over a newer one.
    void saveInBackground();
    // Returns once no background save is under way or waiting; a waiting
    // one is written first. The window goes on painting meanwhile. Gives
    // the failure of the last save when its tables are not on disk.
    std::optional<Error> waitForBackgroundSave();
    bool backgroundSaveUnderWay() const;
    // The failure of the last save of the file at the path (in the
    // background or in place) not since made good, if any.
    std::optional<Error> backgroundFailure() const;
    // Who hears at once of a background save that failed (the window, to say it).
    void setFailureHandler(std::function<void(const Error&)> handler) { m_failureHandler = std::move(handler); }
    void resetDatabase() { m_tables.clear(); }

    QString path() const { return m_path; }
    void setPath(const QString& folder) { m_path = folder; }

    qint32 numberOfTables() const { return qint32(m_tables.size()); }
    // Null outside 0 to the count - 1.
    LocalDBTablePtr tableAtIndex(qint32 index) const;
    // The first table of that exact name, or null.
    LocalDBTablePtr tableWithName(const QString& name) const;
    // The live list, in file order.
    QList<LocalDBTablePtr>& tables() { return m_tables; }

    QVariantList savedTables() const;
    // Replaces the tables with those of the dictionaries (QVariantMap or
    // PropertyList::OrderedDictionary), in order.
    void setTables(const QVariantList& tables);

    // Appends a new table ("Table-" and a fresh id) and writes the file.
    std::optional<Error> createTable(const QString& name, const QString& type);
    // Removes the first table with that UUID; its pictures stay on disk.
    void deleteTable(const QString& uuid);

    static const QString fileName;

    // What the catalogs may hold, so that a project always opens within ten
    // seconds: records in one catalog, and bytes of the whole file (read back
    // at 22-31 MB/s: 195 MB, 100,000 rows of 500 bytes, took 8.8 s on a
    // loaded machine).
    static constexpr qint64 maximumTableRecords = 100000;
    static constexpr qint64 maximumFileBytes = 256ll << 20;
    // The bytes these records take in the file, within a few percent (each is
    // written twice: in its category and in its table's index of records).
    static qint64 fileBytesOfRecords(const CatalogItemList& records);
    // The same for every table.
    qint64 fileBytes() const;

    ~LocalDBManager();

private:
    // notRead: the key of the refusal its saves give when the file was not
    // read to its end, and may be whole; none when damaged. notOpened: its
    // bytes could not be had, which why says.
    std::optional<Error> unreadable(const QString& file, const QString& why, const QString& notRead = {},
                                    bool notOpened = false);
    // The tables as they are now, taken on the main thread at a cost that
    // does not grow with them; the file's text is made from them on a worker.
    using DatabaseCopy = QList<LocalDBTable::SavedCopy>;
    DatabaseCopy savedCopy() const;
    static QVariantMap savedDatabase(const DatabaseCopy& copy);
    // edit: the project's last edit of the file when the copy was taken.
    void startBackgroundSave(const QString& file, DatabaseCopy copy, quint64 edit);
    bool saveRunning() const;
    // Takes the outcome of the background save that ended, and starts the
    // one that waited for it.
    void settleEndedSave();
    std::optional<Error> saveInPlace(const QString& file);
    void backgroundSaveFailed(const QString& file, const Error& error);
    // Kept until a save of the file succeeds; true when its last save had not failed.
    bool keepFailure(const QString& file, const Error& error);
    void forgetFailure(const QString& file);

    QList<LocalDBTablePtr> m_tables;
    QString m_path;
    // Files read and found unreadable: never overwritten by an empty database.
    QSet<QString> m_unreadableFiles;
    // Files not read to their end, with the key of the refusal said: never
    // written until a read succeeds.
    QHash<QString, QString> m_notRead;
    // Files being read: none may be written meanwhile.
    QSet<QString> m_loading;
    // The save being written, and the one waiting for it.
    struct SaveOutcome {
        bool written = false;
        QString why;
    };
    struct RunningSave {
        QString file;
        std::shared_future<void> job;
        std::shared_ptr<SaveOutcome> outcome;
        quint64 edit = 0;
    };
    RunningSave m_saving;
    struct WaitingSave {
        QString file;
        DatabaseCopy copy;
        quint64 edit = 0;
    };
    std::optional<WaitingSave> m_nextSave;
    std::optional<std::pair<QString, Error>> m_failure;
    std::function<void(const Error&)> m_failureHandler;
};
