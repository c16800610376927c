#include "Store/ImportPromoCodes.h"

#include "Store/ImportStore.h"

QList<StorePromoCodePtr> ImportPromoCodes::importPromoCodes(const QVariant& records)
{
    // The two readers agree on every record; a null "active" or "objectId" reads as missing in both.
    return ImportStore::importPromoCodes(records);
}
