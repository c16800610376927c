#pragma once

#include "Store/StoreGlobalSettings.h"
#include "Store/StoreTaxRate.h"
#include "Store/StoreWebSettings.h"

#include <QList>
#include <QVariant>

// Reads the settings service's shop-wide records, already decoded from JSON,
// into new entities. Flags are on exactly when their value reads as 1.
// Nothing is reported: a missing key, a JSON null or a value of the wrong kind
// leaves its field as a fresh entity has it.
class ImportGlobalSettings {
public:
    ImportGlobalSettings() = delete;

    // One settings record. A null "currencyCode" stands for the euro; a missing
    // one leaves the currency (and its symbol) absent. The symbol follows the code.
    static StoreGlobalSettingsPtr importGlobalSettings(const QVariant& record);
    // One tax rate per element, in order.
    static QList<StoreTaxRatePtr> importTaxRates(const QVariant& records);
    // The web shop's settings; a field is read only when its value has the right kind.
    static StoreWebSettingsPtr importWebStoreSettings(const QVariant& record);
};
