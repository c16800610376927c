#pragma once

#include "Store/StorePromoCode.h"

#include <QList>
#include <QVariant>

// Reads the settings service's promo-code records, already decoded from JSON:
// one new promo code per element, in order, read as the shop reader reads them.
class ImportPromoCodes {
public:
    ImportPromoCodes() = delete;

    static QList<StorePromoCodePtr> importPromoCodes(const QVariant& records);
};
