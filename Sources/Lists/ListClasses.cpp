#include "Lists/ListClasses.h"

#include "Lists/iOSGridGenericView.h"
#include "Lists/iOSGridView.h"
#include "Lists/iOSLayoutTable.h"
#include "Lists/iOSListFeedGeneric.h"
#include "Lists/iOSListGeneric.h"
#include "Lists/iOSTableCellITunes_1.h"
#include "Lists/iOSTableCellNews_5.h"
#include "Lists/iOSTableCellPanier_1.h"
#include "Lists/iOSTableCellPodcasts_1.h"
#include "Lists/iOSTableCellSoundCloud_1.h"
#include "Lists/iOSTableCellStd.h"
#include "Lists/iOSTableCellStoreProduct_1.h"
#include "Lists/iOSTableCellStore_1.h"
#include "Lists/iOSTableCellTabletStore_1.h"
#include "Lists/iOSTableView.h"

namespace {
namespace registrars {

// Made when the library loads: the canvas makes this folder's controls by name.
const CanvasClassesRegistrar listControls(registerListClasses);
const RowClassesRegistrar listRows(registerListRowClasses);

} // namespace registrars
} // namespace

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

void registerListRowClasses(iOSTableCellRegistry& registry)
{
    registerRow<iOSTableCellITunes_1>(registry, QStringLiteral("iOSTableCellITunes_1"));
    registerRow<iOSTableCellNews_5>(registry, QStringLiteral("iOSTableCellNews_5"));
    registerRow<iOSTableCellPanier_1>(registry, QStringLiteral("iOSTableCellPanier_1"));
    registerRow<iOSTableCellPodcasts_1>(registry, QStringLiteral("iOSTableCellPodcasts_1"));
    registerRow<iOSTableCellSoundCloud_1>(registry, QStringLiteral("iOSTableCellSoundCloud_1"));
    registerRow<iOSTableCellStoreProduct_1>(registry, QStringLiteral("iOSTableCellStoreProduct_1"));
    registerRow<iOSTableCellStore_1>(registry, QStringLiteral("iOSTableCellStore_1"));
    registerRow<iOSTableCellTabletStore_1>(registry, QStringLiteral("iOSTableCellTabletStore_1"));
}
