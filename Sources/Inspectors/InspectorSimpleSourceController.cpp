/*
 * Section that picks the table a module reads, built on CatalogTableInspector with the layout
 * "InspectorSimpleSource".
 */
#include "Inspectors/InspectorSimpleSourceController.h"

#include "Inspectors/InspectorLayout.h"

InspectorSimpleSourceController::InspectorSimpleSourceController()
    : CatalogTableInspector(QStringLiteral("InspectorSimpleSource"), "CATALOG_SOURCE_TABLE")
{
    InspectorLayout::shared<InspectorSimpleSourceController>() = this;
}

InspectorSimpleSourceController* InspectorSimpleSourceController::sharedController()
{
    return InspectorLayout::sharedController<InspectorSimpleSourceController>();
}

void InspectorSimpleSourceController::setItem()
{
    // The list is filled first, so the module's table can be selected in it.
    fillCatalogList();
    selectModuleTable();
}
