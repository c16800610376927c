#include "App/LocalStoreDataFile.h"

#include "BackOffice/BackOfficePages.h"
#include "BackOffice/StoreEditorController.h"
#include "Platform/Localized.h"
#include "Store/LocalStore.h"

QString LocalStoreDataFile::fileName() const
{
    return QStringLiteral("Store.xml");
}

void LocalStoreDataFile::reset()
{
    LocalStore::sharedManager().leaveStore();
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

void LocalStoreDataFile::showRead()
{
    StoreEditorController::sharedController()->shopReplaced();
    BackOfficePages::refreshShop();
}

QString LocalStoreDataFile::unreadableMessage() const
{
    return Localized(QStringLiteral("PROJECT_SHOP_UNREADABLE"));
}
