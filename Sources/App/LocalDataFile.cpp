#include "App/LocalDataFile.h"

#include "App/LocalDatabaseDataFile.h"
#include "App/LocalStoreDataFile.h"
#include "App/UnsavedFiles.h"

#include <QDir>

LocalDataFile& LocalDataFile::localStore()
{
    static LocalStoreDataFile store;
    return store;
}

LocalDataFile& LocalDataFile::localDatabase()
{
    static LocalDatabaseDataFile database;
    return database;
}

std::optional<Error> LocalDataFile::readAgain()
{
    const QString file = QDir(path()).filePath(fileName());
    const quint64 edit = UnsavedFiles::lastEditOf(file);
    std::optional<Error> error = readFileAgain();
    // What memory held gave way to the file: the edits before are the file's now.
    if (!error)
        UnsavedFiles::noteLanded(file, edit);
    return error;
}
