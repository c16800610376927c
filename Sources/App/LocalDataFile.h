#pragma once

#include "Platform/Error.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class OneProject;

// One of the two data files that live beside the settings in a project folder
// and belong to other subsystems: the local shop ("Store.xml") and the local
// catalog database ("Database.xml"). The project's new, open and save flows
// need only these entry points of them.
class LocalDataFile {
public:
    virtual ~LocalDataFile() = default;

    // The file's name inside a project folder.
    virtual QString fileName() const = 0;
    // Forgets everything loaded and what the open found of the file (the
    // catalog database first writes the saves asked for and forgets its
    // path and failure too).
    virtual void reset() = 0;
    // Reads the file of that folder; a missing file is no error. The shop
    // keeps its path; the catalog database takes the folder as its path.
    virtual std::optional<Error> loadWithPath(const QString& folder) = 0;
    // The project folder that quickSave writes into.
    virtual void setPath(const QString& folder) = 0;
    virtual QString path() const = 0;
    // Writes the file at its path, atomically.
    virtual std::optional<Error> quickSave() = 0;
    // Whether the file at its path was not read to its end (not opened,
    // memory or a worker wanting): its saves are refused, and it alone is
    // left out of a project's save.
    virtual bool notRead() const = 0;
    // Reads it again in place of what memory holds; once read, nothing of it
    // waits to be saved, and every screen that held the objects replaced
    // shows the file's. The button that offers it says readAgainButton().
    std::optional<Error> readAgain();
    virtual QString readAgainButton() const = 0;
    // The user's "Read … again", answered about the project asked: nothing
    // once another project is open or the file is read. Edits of the file
    // that the read would replace are said first, and kept unless the user
    // reads anyway. A read that fails again says why (memory then stays as
    // it was). done hears whether it was read, and the error when it failed.
    void readAgainFor(const QPointer<OneProject>& asked, std::function<void(bool read, const std::optional<Error>& error)> done);
    // A save of the file refused while it is not read: said with the read
    // as the way on, OK leaving it as it is.
    void offerReadAgain(const QString& message, const QString& why);

    // Whether a file of the open project is not read: it may name pictures
    // memory knows nothing of, so none leaves the bundle meanwhile.
    static bool anyNotRead();

    // The shared local shop and local catalog database.
    static LocalDataFile& localStore();
    static LocalDataFile& localDatabase();

protected:
    virtual std::optional<Error> readFileAgain() = 0;
    // The screens that hold the file's objects take those just read.
    virtual void showRead() = 0;
    // The title of the alert that says the file could not be read.
    virtual QString unreadableMessage() const = 0;
};
