/*
 * After a back-office edit, refreshes the modules of the open window's template that a test picks,
 * then asks the canvas to redraw once if any refreshed. Each public function only supplies that
 * test; with no window, manager or module list nothing refreshes.
 */
#include "BackOffice/BackOfficePages.h"

#include "App/TemplateManager.h"
#include "Design/WorkspaceLink.h"
#include "Platform/NotificationCenter.h"
#include "StoreModules/ModuleCatalog.h"
#include "StoreModules/StoreModuleBase.h"

#include <functional>

namespace {
namespace backofficepages {

void refreshModules(const std::function<bool(OneModule&)>& shows)
{
    WorkspaceLink* window = WorkspaceLink::shared();
    TemplateManager* manager = window ? window->templateManager() : nullptr;
    if (!manager || !manager->modules())
        return;
    bool shown = false;
    for (const OneModulePtr& module : *manager->modules()) {
        if (module && shows(*module)) {
            module->refresh();
            shown = true;
        }
    }
    if (shown)
        NotificationCenter::defaultCenter().post(QStringLiteral("UpdateCanvas"), nullptr);
}

} // namespace backofficepages
} // namespace

namespace BackOfficePages {

void refreshShop()
{
    // Any module of the shop family: a non-null cast counts as true.
    backofficepages::refreshModules([](OneModule& module) { return dynamic_cast<StoreModuleBase*>(&module); });
}

void refreshCatalog(const QString& tableName)
{
    if (tableName.isEmpty())
        return;
    backofficepages::refreshModules([&](OneModule& module) { return module.tableName() == tableName; });
}

void catalogsReplaced()
{
    backofficepages::refreshModules([](OneModule& module) {
        if (auto* catalog = dynamic_cast<ModuleCatalog*>(&module))
            catalog->catalogsReplaced();
        // Every catalog module is told first, refreshed or not; then any module with a table
        // refreshes.
        return !module.tableName().isEmpty();
    });
    // Posted even when nothing could be refreshed.
    NotificationCenter::defaultCenter().post(QStringLiteral("UpdateCatalog"), nullptr);
}

}
