#include "App/LocalDataFile.h"

#include "App/LocalDatabaseDataFile.h"
#include "App/LocalStoreDataFile.h"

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
