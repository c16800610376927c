#include "App/LocalDatabaseDataFile.h"

#include "BackOffice/BackOfficePages.h"
#include "BackOffice/CatalogEditorController.h"
#include "BackOffice/LocalDBManager.h"
#include "Platform/Localized.h"

QString LocalDatabaseDataFile::fileName() const
{
    return LocalDBManager::fileName;
}

void LocalDatabaseDataFile::reset()
{
    LocalDBManager::sharedManager().leaveDatabase();
}

std::optional<Error> LocalDatabaseDataFile::loadWithPath(const QString& folder)
{
    return LocalDBManager::sharedManager().loadDatabaseWithPath(folder);
}

void LocalDatabaseDataFile::setPath(const QString& folder)
{
    LocalDBManager::sharedManager().setPath(folder);
}

QString LocalDatabaseDataFile::path() const
{
    return LocalDBManager::sharedManager().path();
}

std::optional<Error> LocalDatabaseDataFile::quickSave()
{
    return LocalDBManager::sharedManager().quickSave();
}

bool LocalDatabaseDataFile::notRead() const
{
    return LocalDBManager::sharedManager().notRead();
}

QString LocalDatabaseDataFile::readAgainButton() const
{
    return Localized(QStringLiteral("DATABASE_READ_AGAIN"));
}

std::optional<Error> LocalDatabaseDataFile::readFileAgain()
{
    return LocalDBManager::sharedManager().readAgain();
}

void LocalDatabaseDataFile::showRead()
{
    if (CatalogEditorController* catalogs = CatalogEditorController::existingController())
        catalogs->restart();
    BackOfficePages::catalogsReplaced();
}

QString LocalDatabaseDataFile::unreadableMessage() const
{
    return Localized(QStringLiteral("PROJECT_CATALOGS_UNREADABLE"));
}
