#include "BackOffice/BackOfficePages.h"

#include "App/TemplateManager.h"
#include "Design/WorkspaceLink.h"
#include "Platform/NotificationCenter.h"
#include "StoreModules/StoreModuleBase.h"

#include <functional>

namespace {
namespace backofficepages {

void refreshModules(const std::function<bool(const OneModule&)>& shows)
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
    backofficepages::refreshModules([](const OneModule& module) { return dynamic_cast<const StoreModuleBase*>(&module); });
}

void refreshCatalog(const QString& tableName)
{
    if (tableName.isEmpty())
        return;
    backofficepages::refreshModules([&](const OneModule& module) { return module.tableName() == tableName; });
}

}
