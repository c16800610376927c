#pragma once

#include "Store/StoreDeliveryZone.h"
#include "Store/StoreOpeningHours.h"
#include "Store/StorePromoCode.h"
#include "Store/StoreStore.h"

#include <QList>
#include <QVariant>

// Reads the settings service's shop records, already decoded from JSON, into
// new entities: a shop with its delivery zones and its weekly, delivery and
// take-away hours; promo codes. Flags are on exactly when their value reads as
// 1. Nothing is reported: a missing key, a JSON null or a value of the wrong
// kind leaves its field as a fresh entity has it.
class ImportStore {
public:
    ImportStore() = delete;

    // One shop record. The zones are read only when "deliveryfeesAmounts" is
    // there; the weekly hours are always a list (empty without them), the dated
    // hours only when given as objects.
    static StoreStorePtr importStore(const QVariant& record);
    static QList<StoreDeliveryZonePtr> importDeliveryZones(const QVariant& records);
    // An object of dated hour records, each member named after its day ("yyyyMMdd").
    static QList<StoreOpeningHoursPtr> importDeliveryHours(const QVariant& hours);
    // An object of weekly hour records.
    static QList<StoreOpeningHoursPtr> importOpeningHours(const QVariant& hours);
    static QList<StorePromoCodePtr> importPromoCodes(const QVariant& records);

    // A bound "HH:mm" as a time of that day in the shop's clock zone; nothing
    // when the text is not one.
    static QDateTime timeOfDay(const QVariant& value);
};
