#include "App/LocalDataFile.h"

#include "App/LocalDataFileStandIn.h"
#include "App/LocalStoreDataFile.h"

LocalDataFile& LocalDataFile::localStore()
{
    static LocalStoreDataFile store;
    return store;
}

LocalDataFile& LocalDataFile::localDatabase()
{
    // Until the catalog database of the back office is written, its file
    // travels unchanged from the template into the project.
    static LocalDataFileStandIn standIn(QStringLiteral("Database.xml"), true);
    return standIn;
}
