#include "Lists/ListClasses.h"

#include "Lists/iOSGridGenericView.h"
#include "Lists/iOSGridView.h"
#include "Lists/iOSLayoutTable.h"
#include "Lists/iOSListFeedGeneric.h"
#include "Lists/iOSListGeneric.h"
#include "Lists/iOSTableCellStd.h"
#include "Lists/iOSTableView.h"

void registerListClasses(iOSViewRegistry& registry)
{
    registerControl<iOSGridGenericView>(registry, QStringLiteral("iOSGridGenericView"));
    registerControl<iOSGridView>(registry, QStringLiteral("iOSGridView"));
    registerControl<iOSLayoutTable>(registry, QStringLiteral("iOSLayoutTable"));
    registerControl<iOSListFeedGeneric>(registry, QStringLiteral("iOSListFeedGeneric"));
    registerControl<iOSListGeneric>(registry, QStringLiteral("iOSListGeneric"));
    registerControl<iOSTableCellStd>(registry, QStringLiteral("iOSTableCellStd"));
    registerControl<iOSTableView>(registry, QStringLiteral("iOSTableView"));
}

void registerListRowClasses(iOSTableCellRegistry&)
{
    // The row styles join here as they are built.
}
