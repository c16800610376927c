#include "BackOffice/LocalStoreSaving.h"

#include "BackOffice/StoreEditorController.h"
#include "Design/WorkspaceLink.h"
#include "Platform/Localized.h"
#include "Store/LocalStore.h"

namespace LocalStoreSaving {

bool quickSave()
{
    const std::optional<Error> error = LocalStore::sharedManager().quickSave();
    if (!error)
        return true;
    if (WorkspaceLink* window = WorkspaceLink::shared())
        window->showAlert(Localized(QStringLiteral("STORE_LOCAL_NOT_SAVED")), error->description, {});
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
