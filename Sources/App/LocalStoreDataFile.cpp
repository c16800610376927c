#include "App/LocalStoreDataFile.h"

#include "Platform/Localized.h"
#include "Store/LocalStore.h"

QString LocalStoreDataFile::fileName() const
{
    return QStringLiteral("Store.xml");
}

void LocalStoreDataFile::reset()
{
    LocalStore::sharedManager().resetStore();
}

std::optional<Error> LocalStoreDataFile::loadWithPath(const QString& folder)
{
    return LocalStore::sharedManager().loadStoreWithPath(folder);
}

void LocalStoreDataFile::setPath(const QString& folder)
{
    LocalStore::sharedManager().setPath(folder);
}

QString LocalStoreDataFile::path() const
{
    return LocalStore::sharedManager().path();
}

std::optional<Error> LocalStoreDataFile::quickSave()
{
    return LocalStore::sharedManager().quickSave();
}

bool LocalStoreDataFile::notRead() const
{
    return LocalStore::sharedManager().notRead();
}

QString LocalStoreDataFile::readAgainButton() const
{
    return Localized(QStringLiteral("STORE_READ_AGAIN"));
}

std::optional<Error> LocalStoreDataFile::readFileAgain()
{
    return LocalStore::sharedManager().readAgain();
}
