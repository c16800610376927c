#pragma once

#include "Platform/Error.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// What the user changed in one project that is not on disk yet, file by file
// ("Settings" with the pictures its save writes, "Store.xml",
// "Database.xml"), with the last failure of each. Every writer of the
// project's files reports here: an edit when the user makes it, a write once
// its file is renamed into place (the files of a batch at its commit), a
// failure when one does not land. The window's title, the unsaved check and
// every way out of the project read this record and nothing else.
//
// Edits are numbered: a write counts for the edits made before it took its
// copy, so an edit made while an older copy is being written stays unsaved.
//
// Main thread only; owned by its project and gone with it.
class UnsavedFiles {
public:
    static const QString settingsFile;

    // folder: the project's folder (Contents/Resources) as it is now.
    explicit UnsavedFiles(std::function<QString()> folder);
    ~UnsavedFiles();
    UnsavedFiles(const UnsavedFiles&) = delete;
    UnsavedFiles& operator=(const UnsavedFiles&) = delete;

    // The record of the open project whose folder holds the file at path
    // (a file of its Contents/Resources), or null.
    static UnsavedFiles* holding(const QString& path);
    // The same reports by path; nothing when no project holds the file.
    // noteEdit gives the edit's number (0 when not kept).
    static quint64 noteEdit(const QString& path);
    static quint64 lastEditOf(const QString& path);
    static void noteLanded(const QString& path, quint64 edit);
    // True when this is the first failure of a run of failed writes of the
    // file: only that one is said; later ones change the reason kept.
    static bool noteFailed(const QString& path, const Error& error);

    // By the file's name inside the project's folder.
    quint64 edit(const QString& file);
    quint64 lastEdit(const QString& file) const;
    void landed(const QString& file, quint64 edit);
    bool failed(const QString& file, const Error& error);

    // Every file's last edit, as a save takes them before it writes.
    using Edits = QHash<QString, quint64>;
    Edits edits() const { return m_lastEdit; }
    // A batch that held every file landed: each is on disk up to its edit then.
    void landedAll(const Edits& edits);
    // A save of the whole project failed: every file not on disk keeps this reason.
    void failedAll(const Error& error);

    // Whether an edit of some file has not landed.
    bool unsaved() const;
    // Whether the user edited anything since the project was set up: a
    // never-saved project's files are written into its temporary bundle,
    // which goes with it unless it is saved.
    bool touched() const { return m_touched; }
    void setUntouched() { m_touched = false; }
    // The latest failure of a file not on disk, if any.
    std::optional<Error> failure() const;
    // The distinct reasons of the files not on disk, newest first.
    QStringList failures() const;
    // The same for one file.
    std::optional<Error> failure(const QString& file) const;
    // Whether that file has an edit not on disk.
    bool unsaved(const QString& file) const;

    // Moves on with every change of the record: an answer given at one count
    // holds while it stays.
    quint64 changes() const { return m_changes; }
    // Heard after every change of the record (the window's title).
    void setOnChange(std::function<void()> onChange) { m_onChange = std::move(onChange); }

private:
    QString nameOf(const QString& path) const;
    void land(const QString& file, quint64 edit);
    void changed();

    std::function<QString()> m_folder;
    quint64 m_edits = 0;
    quint64 m_failures = 0;
    quint64 m_changes = 0;
    bool m_touched = false;
    Edits m_lastEdit;
    Edits m_landed;
    struct Failure {
        Error error;
        quint64 order = 0;
    };
    QHash<QString, Failure> m_failure;
    std::function<void()> m_onChange;
};
