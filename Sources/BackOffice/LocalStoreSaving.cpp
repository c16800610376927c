#include "BackOffice/LocalStoreSaving.h"

#include "App/MainWindowController.h"
#include "App/MainWindowPanels.h"
#include "BackOffice/StoreEditorController.h"
#include "Platform/Localized.h"
#include "Store/LocalStore.h"

namespace LocalStoreSaving {

bool quickSave()
{
    const std::optional<Error> error = LocalStore::sharedManager().quickSave();
    if (!error)
        return true;
    if (MainWindowController* window = MainWindowController::existingController())
        window->panels().showAlert(window->window(), Localized(QStringLiteral("STORE_LOCAL_NOT_SAVED")), error->description, {});
    return false;
}

void cloudAnswered(const std::optional<Error>& error, const char* messageKey)
{
    StoreEditorController::sharedController()->cloudCallAnswered(error);
    if (!error)
        return;
    if (MainWindowController* window = MainWindowController::existingController())
        window->panels().showAlert(window->window(), Localized(QLatin1String(messageKey)), error->description, {});
}

}
