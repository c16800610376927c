#pragma once

#include "BackOffice/CatalogItem.h"

#include <QStringList>

// The UUIDs of items, "nil" for a missing one.
inline QStringList uuids(const CatalogItemList& items)
{
    QStringList list;
    for (const CatalogItemPtr& item : items)
        list << (item ? item->uuid() : QStringLiteral("nil"));
    return list;
}
