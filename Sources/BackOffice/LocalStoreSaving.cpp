#include "BackOffice/LocalStoreSaving.h"

#include "App/TemplateManager.h"
#include "BackOffice/StoreEditorController.h"
#include "Design/WorkspaceLink.h"
#include "Platform/Localized.h"
#include "Platform/NotificationCenter.h"
#include "Store/LocalStore.h"
#include "StoreModules/StoreModuleBase.h"

namespace LocalStoreSaving {

namespace {

// The shop modules' pages take their rows from the shop as they are built:
// built again, the preview shows the change at once.
void refreshShopPages()
{
    WorkspaceLink* window = WorkspaceLink::shared();
    TemplateManager* manager = window ? window->templateManager() : nullptr;
    if (!manager || !manager->modules())
        return;
    bool shown = false;
    for (const OneModulePtr& module : *manager->modules()) {
        if (auto* shop = dynamic_cast<StoreModuleBase*>(module.get())) {
            shop->refresh();
            shown = true;
        }
    }
    if (shown)
        NotificationCenter::defaultCenter().post(QStringLiteral("UpdateCanvas"), nullptr);
}

}

bool quickSave()
{
    const std::optional<Error> error = LocalStore::sharedManager().quickSave();
    refreshShopPages();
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
