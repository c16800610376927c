#include "BackOffice/LocalStoreSaving.h"

#include "App/LocalDataFile.h"
#include "App/UnsavedFiles.h"
#include "BackOffice/BackOfficePages.h"
#include "BackOffice/StoreEditorController.h"
#include "Design/WorkspaceLink.h"
#include "Platform/AtomicFile.h"
#include "Platform/Localized.h"
#include "Platform/ProjectGeneration.h"
#include "Store/GlobalCatalogManager.h"
#include "Store/LocalStore.h"
#include "Store/ParseStore.h"

#include <QDir>
#include <QSet>

namespace {
namespace cloudcopy {

// The project session whose shop last took the cloud shop.
std::optional<quint64> copiedIn;

}
}

namespace LocalStoreSaving {

bool quickSave()
{
    LocalStore& shop = LocalStore::sharedManager();
    const QString file = QDir(shop.path()).filePath(QStringLiteral("Store.xml"));
    // Each call follows an edit of the shop; it counts as saved once its file is in place.
    const quint64 edit = shop.path().isEmpty() ? 0 : UnsavedFiles::noteEdit(file);
    const std::optional<Error> error = shop.quickSave();
    BackOfficePages::refreshShop();
    if (!error) {
        if (!AtomicFile::Batch::isOpen())
            UnsavedFiles::noteLanded(file, edit);
        return true;
    }
    // A run of failed saves is said once; the reason said is the latest.
    const QString message = Localized(QStringLiteral("STORE_LOCAL_NOT_SAVED"));
    WorkspaceLink* window = WorkspaceLink::shared();
    if (UnsavedFiles::noteFailed(file, *error)) {
        // Refused until its file is read: reading it is the way on.
        if (window && shop.notRead())
            LocalDataFile::localStore().offerReadAgain(message, error->description);
        else if (window)
            window->showAlert(message, error->description, {});
    } else if (window) {
        window->replaceAlertText(message, error->description);
    }
    return false;
}

bool copyCloudShop(bool opening)
{
    const GlobalCatalogManager::SharedList<StoreCategoryPtr>& categories = GlobalCatalogManager::sharedManager().categories();
    if (!categories)
        return false;
    const QList<StoreProductPtr> products = ParseStore::sharedManager().orderedRecords();
    LocalStore& shop = LocalStore::sharedManager();
    qsizetype droppedCategories = 0;
    qsizetype droppedProducts = 0;
    if (opening || !cloudcopy::copiedIn || !ProjectGeneration::isCurrent(*cloudcopy::copiedIn)) {
        QSet<QString> cloudIds;
        for (const StoreCategoryPtr& category : *categories)
            cloudIds.insert(category->objectId().value_or(QString()));
        for (const StoreProductPtr& product : products)
            cloudIds.insert(product->objectId().value_or(QString()));
        for (auto it = shop.allCategories().cbegin(); it != shop.allCategories().cend(); ++it)
            droppedCategories += !cloudIds.contains(it.key());
        for (auto it = shop.allRecords().cbegin(); it != shop.allRecords().cend(); ++it)
            droppedProducts += !cloudIds.contains(it.key());
    }
    shop.setNewCategories(*categories);
    shop.setNewItems(products);
    const bool saved = quickSave();
    if (saved)
        cloudcopy::copiedIn = ProjectGeneration::current();
    WorkspaceLink* window = WorkspaceLink::shared();
    // A failed write keeps the old file, and its own alert says so.
    if (saved && window && (droppedCategories > 0 || droppedProducts > 0)) {
        window->showAlert(Localized(QStringLiteral("STORE_CLOUD_COPIED_OVER_LOCAL")),
                          Localized(QStringLiteral("STORE_CLOUD_COPIED_OVER_LOCAL_INFO"))
                              .arg(categoryCount(droppedCategories), productCount(droppedProducts),
                                   categoryCount(shop.allCategories().size()), productCount(shop.allRecords().size())),
                          {});
    }
    return saved;
}

QString categoryCount(qsizetype count)
{
    return count == 1 ? Localized(QStringLiteral("PUSH_STORE_ONE_CATEGORY"))
                      : Localized(QStringLiteral("PUSH_STORE_CATEGORIES")).arg(count);
}

QString productCount(qsizetype count)
{
    return count == 1 ? Localized(QStringLiteral("PUSH_STORE_ONE_PRODUCT"))
                      : Localized(QStringLiteral("PUSH_STORE_PRODUCTS")).arg(count);
}

void cloudAnswered(const std::optional<Error>& error, const char* messageKey)
{
    StoreEditorController::sharedController()->cloudCallAnswered(error);
    if (!error)
        return;
    if (WorkspaceLink* window = WorkspaceLink::shared())
        window->showAlert(Localized(QLatin1String(messageKey)), error->description, {});
}

}
