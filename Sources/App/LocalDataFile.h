#pragma once

#include <QString>

// One of the two data files that live beside the settings in a project folder
// and belong to other subsystems: the local shop ("Store.xml") and the local
// catalog database ("Database.xml"). The project's new, open and save flows
// need only these entry points of them; the shop and the catalog database
// plug their shared managers in with setLocalStore and setLocalDatabase.
class LocalDataFile {
public:
    virtual ~LocalDataFile() = default;

    // The file's name inside a project folder.
    virtual QString fileName() const = 0;
    // Forgets everything loaded (resetStore, resetDatabase).
    virtual void reset() = 0;
    // Reads the file of that folder; a missing file leaves it empty. The shop
    // keeps its path; the catalog database takes the folder as its path.
    virtual void loadWithPath(const QString& folder) = 0;
    // The project folder that quickSave writes into.
    virtual void setPath(const QString& folder) = 0;
    virtual QString path() const = 0;
    // Writes the file at its path, atomically; false when the write failed.
    virtual bool quickSave() = 0;

    // The shared shop and catalog database; stand-ins until the real ones are set.
    static LocalDataFile& localStore();
    static LocalDataFile& localDatabase();
    // Not owned; nullptr goes back to the stand-in.
    static void setLocalStore(LocalDataFile* store);
    static void setLocalDatabase(LocalDataFile* database);
};
