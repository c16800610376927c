#pragma once

#include "Store/StoreDeliveryZone.h"
#include "Store/StoreOpeningHours.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantList>
#include <memory>
#include <optional>

class ParseFile; // a stored file of the Parse client

// One physical shop: address, payment and delivery codes (the store service's,
// uninterpreted), delays in whole minutes, weekly opening hours, dated delivery
// and take-away hours, and its delivery zones. Created empty: no hour lists, no
// zones, delays and coordinates 0.
// Entities are held through StoreStorePtr: the shop, its editors and its
// previews share one object and edit it in place.
class StoreStore {
public:
    bool active() const { return m_active; }
    void setActive(bool value) { m_active = value; }
    const std::optional<QString>& storeId() const { return m_storeId; }
    void setStoreId(std::optional<QString> value) { m_storeId = std::move(value); }
    const std::optional<QString>& infos() const { return m_infos; }
    void setInfos(std::optional<QString> value) { m_infos = std::move(value); }
    const std::optional<QString>& name() const { return m_name; }
    void setName(std::optional<QString> value) { m_name = std::move(value); }
    const std::optional<QString>& address() const { return m_address; }
    void setAddress(std::optional<QString> value) { m_address = std::move(value); }
    const std::optional<QString>& address_2() const { return m_address_2; }
    void setAddress_2(std::optional<QString> value) { m_address_2 = std::move(value); }
    const std::optional<QString>& zipCode() const { return m_zipCode; }
    void setZipCode(std::optional<QString> value) { m_zipCode = std::move(value); }
    const std::optional<QString>& city() const { return m_city; }
    void setCity(std::optional<QString> value) { m_city = std::move(value); }
    double latitude() const { return m_latitude; }
    void setLatitude(double value) { m_latitude = value; }
    double longitude() const { return m_longitude; }
    void setLongitude(double value) { m_longitude = value; }
    const std::optional<QString>& mail() const { return m_mail; }
    void setMail(std::optional<QString> value) { m_mail = std::move(value); }
    const std::optional<QString>& phoneNumber() const { return m_phoneNumber; }
    void setPhoneNumber(std::optional<QString> value) { m_phoneNumber = std::move(value); }
    const std::optional<QString>& imageURL() const { return m_imageURL; }
    void setImageURL(std::optional<QString> value) { m_imageURL = std::move(value); }
    const std::optional<QString>& imageName() const { return m_imageName; }
    void setImageName(std::optional<QString> value) { m_imageName = std::move(value); }
    const std::shared_ptr<ParseFile>& imageFile() const { return m_imageFile; }
    void setImageFile(std::shared_ptr<ParseFile> value) { m_imageFile = std::move(value); }
    qint32 paymentAt() const { return m_paymentAt; }
    void setPaymentAt(qint32 value) { m_paymentAt = value; }
    qint32 takeAwayDelay() const { return m_takeAwayDelay; }
    void setTakeAwayDelay(qint32 value) { m_takeAwayDelay = value; }
    qint32 deliveryDelay() const { return m_deliveryDelay; }
    void setDeliveryDelay(qint32 value) { m_deliveryDelay = value; }
    bool stripeActive() const { return m_stripeActive; }
    void setStripeActive(bool value) { m_stripeActive = value; }
    bool stripeLive() const { return m_stripeLive; }
    void setStripeLive(bool value) { m_stripeLive = value; }
    const std::optional<QString>& stripeTestPublishable() const { return m_stripeTestPublishable; }
    void setStripeTestPublishable(std::optional<QString> value) { m_stripeTestPublishable = std::move(value); }
    const std::optional<QString>& stripeTestSecret() const { return m_stripeTestSecret; }
    void setStripeTestSecret(std::optional<QString> value) { m_stripeTestSecret = std::move(value); }
    const std::optional<QString>& stripeLivePublishable() const { return m_stripeLivePublishable; }
    void setStripeLivePublishable(std::optional<QString> value) { m_stripeLivePublishable = std::move(value); }
    const std::optional<QString>& stripeLiveSecret() const { return m_stripeLiveSecret; }
    void setStripeLiveSecret(std::optional<QString> value) { m_stripeLiveSecret = std::move(value); }
    qint32 deliveryProvider() const { return m_deliveryProvider; }
    void setDeliveryProvider(qint32 value) { m_deliveryProvider = value; }
    qint32 delivery() const { return m_delivery; }
    void setDelivery(qint32 value) { m_delivery = value; }
    const std::optional<QList<StoreOpeningHoursPtr>>& openingHours() const { return m_openingHours; }
    void setOpeningHours(std::optional<QList<StoreOpeningHoursPtr>> value) { m_openingHours = std::move(value); }
    const std::optional<QList<StoreOpeningHoursPtr>>& deliveryHours() const { return m_deliveryHours; }
    void setDeliveryHours(std::optional<QList<StoreOpeningHoursPtr>> value) { m_deliveryHours = std::move(value); }
    const std::optional<QList<StoreOpeningHoursPtr>>& takeawayHours() const { return m_takeawayHours; }
    void setTakeawayHours(std::optional<QList<StoreOpeningHoursPtr>> value) { m_takeawayHours = std::move(value); }
    const std::optional<QList<StoreDeliveryZonePtr>>& deliveryZones() const { return m_deliveryZones; }
    void setDeliveryZones(std::optional<QList<StoreDeliveryZonePtr>> value) { m_deliveryZones = std::move(value); }

    // Hours and pickup times. Times of day are compared by minute of the day
    // in StoreClock's zone; days are numbered 1 (Monday) to 7 (Sunday).
    // The times the server lists for the day of `day`, morning then afternoon.
    QVariantList getDeliveryHoursWithDay(const QDateTime& day) const;
    QVariantList getTakeAwayHoursWithDay(const QDateTime& day) const;
    // Today's opening bounds: begin and end of each active period.
    QList<QDateTime> hoursToday() const;
    // Open strictly inside a period: closed at the minute it begins and ends.
    bool storeIsOpenAtDate(const QDateTime& date) const;
    bool storeIsNowOpen() const;
    // Today's remaining pickup times in quarter-hour steps, `delay` minutes on.
    QList<QDateTime> buildListOfTimeWithDelay(qint32 delay) const;
    // The pickup times of one period today; only times before its end.
    QList<QDateTime> timesBetweenStart(const QDateTime& start, const QDateTime& end, qint32 delay) const;
    static qint32 minutesInTime(const QDateTime& date);
    // Forward to the next quarter hour, seconds kept; from 23:46 on, the next day.
    static QDateTime roundToNextQuarter(const QDateTime& date);
    // "address\naddress_2" and "zipCode city", each part only when present.
    QString addressFromStore() const;
    QString cityFromStore() const;

private:
    bool m_active = false;
    std::optional<QString> m_storeId;
    std::optional<QString> m_infos;
    std::optional<QString> m_name;
    std::optional<QString> m_address;
    std::optional<QString> m_address_2;
    std::optional<QString> m_zipCode;
    std::optional<QString> m_city;
    double m_latitude = 0;
    double m_longitude = 0;
    std::optional<QString> m_mail;
    std::optional<QString> m_phoneNumber;
    std::optional<QString> m_imageURL;
    std::optional<QString> m_imageName;
    std::shared_ptr<ParseFile> m_imageFile;
    qint32 m_paymentAt = 0;
    qint32 m_takeAwayDelay = 0;
    qint32 m_deliveryDelay = 0;
    bool m_stripeActive = false;
    bool m_stripeLive = false;
    std::optional<QString> m_stripeTestPublishable;
    std::optional<QString> m_stripeTestSecret;
    std::optional<QString> m_stripeLivePublishable;
    std::optional<QString> m_stripeLiveSecret;
    qint32 m_deliveryProvider = 0;
    qint32 m_delivery = 0;
    std::optional<QList<StoreOpeningHoursPtr>> m_openingHours;
    std::optional<QList<StoreOpeningHoursPtr>> m_deliveryHours;
    std::optional<QList<StoreOpeningHoursPtr>> m_takeawayHours;
    std::optional<QList<StoreDeliveryZonePtr>> m_deliveryZones;
};

using StoreStorePtr = std::shared_ptr<StoreStore>;
