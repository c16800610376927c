#include "BackOffice/LocalStoreSaving.h"

#include "App/LocalDataFile.h"
#include "App/UnsavedFiles.h"
#include "BackOffice/BackOfficePages.h"
#include "BackOffice/StoreEditorController.h"
#include "Design/WorkspaceLink.h"
#include "Platform/AtomicFile.h"
#include "Platform/Localized.h"
#include "Store/LocalStore.h"

#include <QDir>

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

void cloudAnswered(const std::optional<Error>& error, const char* messageKey)
{
    StoreEditorController::sharedController()->cloudCallAnswered(error);
    if (!error)
        return;
    if (WorkspaceLink* window = WorkspaceLink::shared())
        window->showAlert(Localized(QLatin1String(messageKey)), error->description, {});
}

}
