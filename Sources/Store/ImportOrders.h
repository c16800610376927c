#pragma once

#include "Store/StoreOrder.h"

#include <QList>
#include <QVariantList>

// Reads the store server's orders, already decoded from JSON (objects as
// QVariantMap, arrays as QVariantList, null as a std::nullptr_t variant),
// into order records. It validates nothing and reports nothing: whatever an
// order object lacks stays empty, and every input object gives one order.
class ImportOrders {
public:
    ImportOrders() = delete;

    static QList<StoreOrder> importOrders(const QVariantList& orders);
};
