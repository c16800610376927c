/*
 * Registers this inspector as the shared one and follows the "UpdateCatalog" notification.
 * setCatalog and each notification run the same two steps in the same order: the table list is
 * refilled first, and only then is the module's table selected, so the selection lands in the
 * fresh list.
 */
#include "Inspectors/InspectorCatalogController.h"

#include "Inspectors/InspectorLayout.h"
#include "Platform/NotificationCenter.h"

InspectorCatalogController::InspectorCatalogController()
    : CatalogTableInspector(QStringLiteral("InspectorCatalog"), "CATALOG_SOURCE_TABLE")
{
    InspectorLayout::shared<InspectorCatalogController>() = this;
    NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("UpdateCatalog"),
                                                    [this](QObject*, const QVariantMap&) { updateCatalogNotification(); });
}

InspectorCatalogController* InspectorCatalogController::sharedController()
{
    return InspectorLayout::sharedController<InspectorCatalogController>();
}

void InspectorCatalogController::setCatalog(OneModule* module)
{
    setModule(module);
    fillCatalogList();
    selectModuleTable();
}

void InspectorCatalogController::updateCatalogNotification()
{
    fillCatalogList();
    selectModuleTable();
}
