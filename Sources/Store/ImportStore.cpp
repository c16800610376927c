/*
 * Builds a shop record from its decoded JSON, with delivery zones and three kinds of hour lists,
 * and also reads promo codes and provides the time-of-day parser that hours() uses. importStore
 * drives the rest: it copies scalar keys, then calls importDeliveryZones and, from a nested
 * "openingHours" object, importOpeningHours for weekly hours and importDeliveryHours for delivery
 * and takeaway days. Both hour readers share hours() for bounds and flags and add one key each: an
 * objectId for weekly records, the member name as the date for the others.
 */
#include "Store/ImportStore.h"

#include "Platform/ParseFile.h"
#include "Store/StoreClock.h"
#include "Store/StoreJSON.h"

#include <QRegularExpression>

using namespace StoreJSON;

namespace {

// The bounds and flags that weekly and dated hour records share.
StoreOpeningHoursPtr hours(const QVariantMap& record)
{
    auto hours = std::make_shared<StoreOpeningHours>();
    hours->setDayIndex(integer(record.value("dayIndex")));
    hours->setMorningActive(isOne(record.value("morningHourActive")));
    hours->setAfternoonActive(isOne(record.value("afternoonHourActive")));
    // Each bound goes through timeOfDay, so a bound not in HH:mm form becomes a null QDateTime
    // rather than an error.
    hours->setMorningBegin(ImportStore::timeOfDay(record.value("hourBeginMorning")));
    hours->setMorningEnd(ImportStore::timeOfDay(record.value("hourEndMorning")));
    hours->setAfternoonBegin(ImportStore::timeOfDay(record.value("hourBeginAfternoon")));
    hours->setAfternoonEnd(ImportStore::timeOfDay(record.value("hourEndAfternoon")));
    return hours;
}

// Keeps "no list" apart from an empty list: anything that is not an array, null included, gives
// nullopt.
std::optional<QVariantList> listIfList(const QVariant& value)
{
    if (value.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    return value.toList();
}

// The shop's picture as the server names it: a stored file's description
// {"name", "url"} or a bare file name. The shop's imageName stays absent.
ParseFilePtr storedFile(const QVariant& value)
{
    // A map goes to ParseFile::fromJSON as it is; a bare name gives a file with an empty URL, and
    // any other value gives no file.
    if (value.typeId() == QMetaType::QVariantMap)
        return ParseFile::fromJSON(value.toMap());
    if (const std::optional<QString> name = text(value))
        return ParseFile::fileWithNameAndURL(*name, QUrl());
    return nullptr;
}

} // namespace

QDateTime ImportStore::timeOfDay(const QVariant& value)
{
    // Exactly two digits on each side: "09:30" matches, "9:30" does not.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{2}):(\\d{2})$"));
    const QRegularExpressionMatch match = pattern.match(text(value).value_or(QString()));
    if (!match.hasMatch())
        return {};
    const QTime time(match.captured(1).toInt(), match.captured(2).toInt());
    // "24:00" or "12:60" match the pattern but give an invalid QTime, so they also read as null.
    if (!time.isValid())
        return {};
    // Only the hour and minute count; the day is the one a bare time of day has.
    return QDateTime(QDate(2000, 1, 1), time, StoreClock::timeZone());
}

StoreStorePtr ImportStore::importStore(const QVariant& record)
{
    const QVariantMap json = object(record);
    auto store = std::make_shared<StoreStore>();
    store->setActive(isOne(json.value("active")));
    store->setStoreId(text(json.value("objectId")));
    store->setName(text(json.value("name")));
    store->setInfos(text(json.value("infos")));
    store->setAddress(text(json.value("address")));
    store->setAddress_2(text(json.value("address2")));
    store->setZipCode(text(json.value("zipcode")));
    store->setCity(text(json.value("city")));
    store->setLatitude(real(json.value("latitude")));
    store->setLongitude(real(json.value("longitude")));
    store->setMail(text(json.value("mail")));
    store->setPhoneNumber(text(json.value("phoneNumber")));
    store->setTakeAwayDelay(integer(json.value("takeAwayDelay")));
    store->setDeliveryDelay(integer(json.value("deliveryDelay")));
    store->setPaymentAt(integer(json.value("paymentAt")));
    store->setImageFile(storedFile(json.value("imageName")));
    store->setImageURL(text(json.value("imageURL")));
    store->setStripeActive(isOne(json.value("stripeActive")));
    store->setStripeLive(isOne(json.value("stripeLive")));
    store->setStripeTestPublishable(text(json.value("stripeTestPublishable")));
    store->setStripeTestSecret(text(json.value("stripeTestSecret")));
    store->setStripeLivePublishable(text(json.value("stripeListPublishable")));
    store->setStripeLiveSecret(text(json.value("stripeListSecret")));
    store->setDeliveryProvider(integer(json.value("deliveryProvider")));
    store->setDelivery(integer(json.value("delivery")));
    // Zones are replaced only when the key exists; without it the store keeps the zones a fresh
    // entity has.
    if (json.contains("deliveryfeesAmounts"))
        store->setDeliveryZones(importDeliveryZones(json.value("deliveryfeesAmounts")));

    // All three hour lists sit one level down, inside the record's own "openingHours" object.
    const QVariantMap allHours = object(json.value("openingHours"));
    const QVariant weekly = allHours.value("openingHours");
    // Weekly hours are always set, to an empty list when the nested value is not an object, while
    // delivery and takeaway hours below are set only when present as objects.
    store->setOpeningHours(weekly.typeId() == QMetaType::QVariantMap ? importOpeningHours(weekly)
                                                                     : QList<StoreOpeningHoursPtr>());
    const QVariant delivery = allHours.value("deliveryHours");
    if (delivery.typeId() == QMetaType::QVariantMap)
        store->setDeliveryHours(importDeliveryHours(delivery));
    const QVariant takeaway = allHours.value("takeawayHours");
    // Takeaway days use the same dated reader as delivery days.
    if (takeaway.typeId() == QMetaType::QVariantMap)
        store->setTakeawayHours(importDeliveryHours(takeaway));
    return store;
}

QList<StoreDeliveryZonePtr> ImportStore::importDeliveryZones(const QVariant& records)
{
    QList<StoreDeliveryZonePtr> zones;
    for (const QVariant& element : list(records)) {
        const QVariantMap json = object(element);
        auto zone = std::make_shared<StoreDeliveryZone>();
        zone->setActive(isOne(json.value("active")));
        zone->setObjectId(text(json.value("objectId")));
        zone->setStoreId(text(json.value("storeId")));
        zone->setIndex(integer(json.value("offset")));
        zone->setZipcode(text(json.value("zipcode")));
        zone->setValue(integer(json.value("value")));
        zone->setOrderMinAmount(integer(json.value("orderMinAmount")));
        zones.append(std::move(zone));
    }
    return zones;
}

QList<StoreOpeningHoursPtr> ImportStore::importDeliveryHours(const QVariant& hoursObject)
{
    QList<StoreOpeningHoursPtr> result;
    const QVariantMap members = object(hoursObject);
    // QVariantMap iterates in ascending key order, so days come out sorted by their key text, and
    // each key becomes the day's string date.
    for (auto it = members.begin(); it != members.end(); ++it) {
        const QVariantMap record = object(it.value());
        StoreOpeningHoursPtr day = hours(record);
        day->setStringDate(it.key());
        // Missing or non-array time lists stay nullopt rather than empty.
        day->setMorningTimes(listIfList(record.value("morningTimes")));
        day->setAfternoonTimes(listIfList(record.value("afternoonTimes")));
        result.append(std::move(day));
    }
    return result;
}

QList<StoreOpeningHoursPtr> ImportStore::importOpeningHours(const QVariant& hoursObject)
{
    QList<StoreOpeningHoursPtr> result;
    const QVariantMap members = object(hoursObject);
    // Iterates values in ascending key order and drops the keys; string order puts "10" before
    // "2", so the result follows key text, not numeric order.
    for (const QVariant& member : members) {
        const QVariantMap record = object(member);
        StoreOpeningHoursPtr day = hours(record);
        day->setObjectId(text(record.value("objectId")));
        result.append(std::move(day));
    }
    return result;
}

// Also used by ImportPromoCodes: one code per element, in order, with "type" and "value" read as
// integers.
QList<StorePromoCodePtr> ImportStore::importPromoCodes(const QVariant& records)
{
    QList<StorePromoCodePtr> codes;
    for (const QVariant& element : list(records)) {
        const QVariantMap json = object(element);
        auto code = std::make_shared<StorePromoCode>();
        code->setActive(isOne(json.value("active")));
        code->setObjectId(text(json.value("objectId")));
        code->setCode(text(json.value("code")));
        code->setValue(integer(json.value("value")));
        code->setType(integer(json.value("type")));
        codes.append(std::move(code));
    }
    return codes;
}
