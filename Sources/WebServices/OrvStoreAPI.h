#pragma once

#include "Platform/Error.h"
#include "Store/StoreDeliveryZone.h"
#include "Store/StoreGlobalSettings.h"
#include "Store/StoreOpeningHours.h"
#include "Store/StorePromoCode.h"
#include "Store/StoreStore.h"
#include "Store/StoreStuartSettings.h"
#include "Store/StoreTaxRate.h"

#include <QMutex>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

// The client of the store server's settings service: shop-wide settings,
// shops, taxes, promo codes, delivery zones, opening hours, courier accounts
// and order e-mails.
//
// Every call sends one request over https (query values and form parts each
// encoded on their own), reads the envelope {"result", "message", "content"}
// and calls its completion exactly once, on the main thread. A result other
// than the call's success code (201 for creations, 200 otherwise) is an error
// of the call's domain whose code is the result and whose description is the
// server's message (a write the service refused with an error status
// too); any other transport failure is the HTTP client's error. A call
// without an app id or interface version fails without leaving the machine.
// Nothing is logged: shop records carry payment and courier secrets.
class OrvStoreAPI {
public:
    // (value, error): the value is invalid when there is none.
    using ValueCompletion = std::function<void(const QVariant& value, const std::optional<Error>& error)>;
    using StatusCompletion = std::function<void(const std::optional<Error>& error)>;

    static OrvStoreAPI& sharedManager();

    // The open project's cloud application id and interface version, read by
    // the other cloud clients; absent until a project with a cloud shop opens.
    std::optional<QString> appId() const;
    void setAppId(std::optional<QString> value);
    std::optional<QString> versionAPI() const;
    void setVersionAPI(std::optional<QString> value);

    // Shop-wide settings. getStoreSettings gives the "storesettings" object
    // ("global" and "store"); getGlobalSettings the first settings record;
    // createGlobalSettings the new record's id.
    void getStoreSettings(const QString& appId, const QString& apiVersion, ValueCompletion completion);
    void getGlobalSettings(const QString& appId, const QString& apiVersion, ValueCompletion completion);
    void updateGlobalSettings(const StoreGlobalSettingsPtr& settings, const QString& appId, const QString& apiVersion,
                              StatusCompletion completion);
    void createGlobalSettings(const StoreGlobalSettingsPtr& settings, const QString& appId, const QString& apiVersion,
                              ValueCompletion completion);

    // Shops. getStores reports a refused read as an error, like every other read.
    void getStores(const QString& appId, const QString& apiVersion, ValueCompletion completion);
    void createStore(const StoreStorePtr& store, const QString& appId, const QString& apiVersion,
                     ValueCompletion completion);
    void deleteStore(const QString& storeId, const QString& appId, const QString& apiVersion,
                     StatusCompletion completion);
    void updateStore(const StoreStorePtr& store, const QString& appId, const QString& apiVersion,
                     StatusCompletion completion);

    // Taxes and promo codes. Both lists read "nothing found" (404) as success:
    // the taxes with whatever the answer holds, the promo codes as an empty list.
    void getTaxes(const QString& appId, const QString& apiVersion, ValueCompletion completion);
    void createTax(const StoreTaxRatePtr& tax, const QString& appId, const QString& apiVersion,
                   ValueCompletion completion);
    void updateTax(const StoreTaxRatePtr& tax, const QString& appId, const QString& apiVersion,
                   StatusCompletion completion);
    void deleteTax(const QString& taxId, const QString& appId, const QString& apiVersion, StatusCompletion completion);
    void getPromoCodes(const QString& appId, const QString& apiVersion, ValueCompletion completion);
    void createPromoCode(const StorePromoCodePtr& promoCode, const QString& appId, const QString& apiVersion,
                         ValueCompletion completion);
    void updatePromoCode(const StorePromoCodePtr& promoCode, const QString& appId, const QString& apiVersion,
                         StatusCompletion completion);
    void deletePromoCode(const QString& promoCodeId, const QString& appId, const QString& apiVersion,
                         StatusCompletion completion);

    // Delivery zones (the server's delivery-fee amounts) of a shop.
    void getDeliveryFeesByZipCode(const QString& storeId, const QString& appId, const QString& apiVersion,
                                  ValueCompletion completion);
    void createDeliveryZone(const StoreDeliveryZonePtr& zone, const QString& appId, const QString& apiVersion,
                            ValueCompletion completion);
    void updateDeliveryZone(const StoreDeliveryZonePtr& zone, const QString& appId, const QString& apiVersion,
                            StatusCompletion completion);
    void deleteDeliveryZone(const QString& zoneId, const QString& appId, const QString& apiVersion,
                            StatusCompletion completion);

    // Weekly opening hours of a shop. The bounds travel as "yyyy-MM-dd HH:mm:ss"
    // in UTC; an unset bound is left out of the form.
    void getOpeningHours(const QString& storeId, const QString& appId, const QString& apiVersion,
                         ValueCompletion completion);
    void createOpeningHours(const StoreOpeningHoursPtr& hours, const QString& storeId, const QString& appId,
                            const QString& apiVersion, StatusCompletion completion);
    void updateOpeningHours(const StoreOpeningHoursPtr& hours, const QString& storeId, const QString& appId,
                            const QString& apiVersion, StatusCompletion completion);

    // The shop's courier account; createStuartSettings gives the new record's id.
    void getStuartSettings(const QString& storeId, const QString& appId, const QString& apiVersion,
                           ValueCompletion completion);
    void createStuartSettings(const StoreStuartSettingsPtr& settings, const QString& appId, const QString& apiVersion,
                              ValueCompletion completion);
    void updateStuartSettings(const StoreStuartSettingsPtr& settings, const QString& appId, const QString& apiVersion,
                              StatusCompletion completion);

    // Has the server send the e-mail of an order in a language.
    void sendEmail(const QString& appId, const QString& orderId, const QString& language, const QString& apiVersion,
                   StatusCompletion completion);

    // The opening-hours form's text of a bound: the calendar year, UTC, POSIX digits.
    static QString formattedHour(const QDateTime& hour);

private:
    OrvStoreAPI() = default;

    mutable QMutex m_mutex;
    std::optional<QString> m_appId;
    std::optional<QString> m_versionAPI;
};
