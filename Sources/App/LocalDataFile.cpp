#include "App/LocalDataFile.h"

#include "App/LocalDataFileStandIn.h"

namespace {
LocalDataFile* pluggedStore = nullptr;
LocalDataFile* pluggedDatabase = nullptr;
}

LocalDataFile& LocalDataFile::localStore()
{
    static LocalDataFileStandIn standIn(QStringLiteral("Store.xml"), false);
    return pluggedStore ? *pluggedStore : standIn;
}

LocalDataFile& LocalDataFile::localDatabase()
{
    static LocalDataFileStandIn standIn(QStringLiteral("Database.xml"), true);
    return pluggedDatabase ? *pluggedDatabase : standIn;
}

void LocalDataFile::setLocalStore(LocalDataFile* store)
{
    pluggedStore = store;
}

void LocalDataFile::setLocalDatabase(LocalDataFile* database)
{
    pluggedDatabase = database;
}
