/*
 * Builds and sends the requests of the store settings service. Each public method fills a Call
 * with a path, HTTP method, query or multipart parts, accepted result codes and error domain.
 * valueCall or statusCall then hand the Call to perform, which sends it through RestTransport and
 * turns the answer into one completion. A successful answer is reduced to a value by a ValueOf,
 * usually one content member or a new record's objectId. The app id and version kept behind the
 * singleton's mutex are separate from those each call receives, which go into the request itself.
 */
#include "WebServices/OrvStoreAPI.h"

#include "Extensions/ErrorExtensions.h"
#include "Platform/Localized.h"
#include "Platform/MainThread.h"
#include "WebServices/MultipartForm.h"
#include "WebServices/RestEnvelope.h"
#include "WebServices/RestTransport.h"

#include <QLocale>
#include <QTimeZone>

using Query = RestTransport::Query;

namespace {

// Default error domain of refusals; calls built by deleteCall use StoreProductsAPI instead.
const QString StoreAPI = QStringLiteral("StoreAPI");
const QString StoreProductsAPI = QStringLiteral("StoreProductsAPI");

// A multipart form that starts with the app id and the interface version, as every call's does.
MultipartForm appForm(const QString& appId, const QString& apiVersion)
{
    // Every multipart form built below starts here, so appId and version are always its first two
    // parts.
    MultipartForm form;
    form.text("appId", appId).text("version", apiVersion);
    return form;
}

// An unset bound is left out: sending "now" in its place would move the shop's hours.
void addHour(MultipartForm& form, const QString& name, const QDateTime& value)
{
    // An invalid QDateTime, a default-constructed one for instance, adds no part at all; a valid
    // one goes through formattedHour, so the form always gets UTC text.
    if (value.isValid())
        form.text(name, OrvStoreAPI::formattedHour(value));
}

// The value a successful answer hands over.
using ValueOf = std::function<QVariant(const RestEnvelope&)>;

// Reads the content member named key: member("stores") yields content.stores; a missing member
// gives whatever RestEnvelope::content returns for an absent path.
ValueOf member(const QString& key)
{
    return [key](const RestEnvelope& answer) { return answer.content({key}); };
}

// Reads the new record's id one level down: newObjectId("createtax") yields
// content.createtax.objectId.
ValueOf newObjectId(const QString& key)
{
    return [key](const RestEnvelope& answer) { return answer.content({key, "objectId"}); };
}

// Everything perform needs for one request; the builders below set a few fields and keep the
// defaults (GET, success 200, StoreAPI domain) for the rest.
struct Call {
    QString path; // under the server's base, such as "rest/gettaxes"
    QByteArray method = "GET";
    Query query;
    QList<HTTPFormPart> parts; // a multipart body when not empty
    // Result codes that count as success; any other result, even another 2xx, goes down the
    // refusal path.
    QList<int> success = {200};
    QString domain = StoreAPI;
    // Checked by perform before anything is sent; an empty value fails the call locally.
    QString appId, apiVersion; // both required
    // Builds a refusal's error in place of the plain one.
    std::function<Error(const RestEnvelope&)> refusal;
};

// Builds the error for an answer that is not a success. A call's own refusal builder wins.
// Otherwise the code is the envelope's result and the text is the server's message, or, when that
// message is empty, the localized STOREAPI_REFUSED text with the result filled in. For example,
// result 409 with no message gives that text carrying 409.
Error refusalOf(const Call& call, const RestEnvelope& answer)
{
    if (call.refusal)
        return call.refusal(answer);
    const QString description =
        answer.message.isEmpty() ? Localized("STOREAPI_REFUSED").arg(answer.result) : answer.message;
    return Error{call.domain, answer.result, description};
}

// Sends the call; exactly one of the two handlers runs, once, on the main thread.
void perform(const Call& call, std::function<void(const RestEnvelope&)> accepted,
             std::function<void(const Error&)> failed)
{
    // Failing early still goes through MainThread::post, so the handler runs later on the main
    // thread and never inside this call, just like a network answer; the error code is -1.
    if (call.appId.isEmpty() || call.apiVersion.isEmpty()) {
        MainThread::post([failed, domain = call.domain] { failed(Error{domain, -1, Localized("STOREAPI_NO_APP")}); });
        return;
    }
    // The query values go on the URL whatever the method; the body is decided below.
    HTTPRequest request = RestTransport::request(ServiceEndpoints::Server::Store, call.path, call.query, call.method);
    // Parts make a multipart body; a POST without parts declares a URL-encoded body but keeps its
    // fields in the query.
    if (!call.parts.isEmpty()) {
        request.form = HTTPRequest::Form::Multipart;
        request.parts = call.parts;
    } else if (call.method == "POST") {
        // The fields travel in the query; the body stays empty.
        request.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/x-www-form-urlencoded")));
    }
    // Shop records and forms carry payment and courier keys: the whole service stays on https.
    RestTransport::send(
        request,
        [call, accepted = std::move(accepted), failed = std::move(failed)](const QVariant& document,
                                                                          const std::optional<Error>& error) {
            // The service's own answer with an error status is its refusal;
            // any other failure (a gateway's page) is the HTTP client's.
            const RestEnvelope answer = RestEnvelope::read(document);
            // The lambda holds its own copy of call, so the refusal builder and success codes
            // outlive perform. Order matters here: a transport error whose document is not a
            // service envelope goes to failed exactly as the HTTP client reported it, before any
            // result code is looked at.
            if (error && !answer.isServiceAnswer())
                return failed(*error);
            // Success needs both no transport error and a result listed in call.success; a service
            // envelope that arrived with an error status never counts as success, even when its
            // result is listed.
            if (!error && call.success.contains(answer.result))
                return accepted(answer);
            // Reached for a service envelope with a transport error, or for any result outside
            // call.success.
            failed(refusalOf(call, answer));
        },
        true);
}

// Adapts perform to a ValueCompletion: on success the ValueOf picks the value and the error is
// empty; on failure the value is an invalid QVariant.
void valueCall(const Call& call, ValueOf value, OrvStoreAPI::ValueCompletion completion)
{
    perform(
        call, [value, completion](const RestEnvelope& answer) { completion(value(answer), std::nullopt); },
        [completion](const Error& error) { completion({}, error); });
}

// Adapts perform to a StatusCompletion: the answer's content is dropped and only the presence of
// an error is reported.
void statusCall(const Call& call, OrvStoreAPI::StatusCompletion completion)
{
    perform(
        call, [completion](const RestEnvelope&) { completion(std::nullopt); },
        [completion](const Error& error) { completion(error); });
}

// A GET whose fields all travel in the query. appId and apiVersion are copied into the Call only
// for perform's emptiness check, which is why callers also put them in the query.
Call getCall(const QString& path, const Query& query, const QString& appId, const QString& apiVersion)
{
    Call call;
    call.path = path;
    call.query = query;
    call.appId = appId;
    call.apiVersion = apiVersion;
    return call;
}

// A POST with an empty body and its fields in the query; callers pass {201} for creations and
// {200} for updates.
Call postQueryCall(const QString& path, const Query& query, const QString& appId, const QString& apiVersion,
                   QList<int> success)
{
    Call call = getCall(path, query, appId, apiVersion);
    call.method = "POST";
    call.success = std::move(success);
    return call;
}

// A POST whose fields are the form's parts. The query stays empty, so appId and version reach the
// server only through the form.
Call multipartCall(const QString& path, const MultipartForm& form, const QString& appId, const QString& apiVersion,
                   QList<int> success)
{
    Call call = getCall(path, {}, appId, apiVersion);
    call.method = "POST";
    call.parts = form.formParts();
    call.success = std::move(success);
    return call;
}

// A DELETE with its fields in the query; refusals carry the StoreProductsAPI domain, and the
// default success {200} is kept.
Call deleteCall(const QString& path, const Query& query, const QString& appId, const QString& apiVersion)
{
    Call call = getCall(path, query, appId, apiVersion);
    call.method = "DELETE";
    call.domain = StoreProductsAPI;
    return call;
}

// Booleans reach the server as "1" or "0".
QString flagText(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// withId adds settingsId for updates, sending an empty text when the record has none.
// taxesIncluded goes as "1"/"0" and the currency as its decimal numeric code.
Query settingsQuery(const StoreGlobalSettings& settings, const QString& appId, const QString& apiVersion,
                    bool withId)
{
    Query query = {{"appId", appId}, {"version", apiVersion}};
    if (withId)
        query.append({"settingsId", settings.settingsId().value_or(QString())});
    query.append({"taxesIncluded", flagText(settings.taxesIncluded())});
    query.append({"currencyNumericCode", QString::number(settings.currencyNumericCode())});
    return query;
}

// withId is true for updates, which name the record by promocodeId; creations leave the id out so
// the server assigns one.
MultipartForm promoCodeForm(const StorePromoCode& code, const QString& appId, const QString& apiVersion, bool withId)
{
    MultipartForm form = appForm(appId, apiVersion);
    form.flag("active", code.active());
    if (withId)
        form.text("promocodeId", code.objectId());
    form.text("code", code.code());
    form.number("value", code.value());
    form.number("type", code.type());
    return form;
}

// The type and orderAmount parts are constant texts, the same for every zone; withId adds
// deliveryFeesAmountId for updates.
MultipartForm zoneForm(const StoreDeliveryZone& zone, const QString& appId, const QString& apiVersion, bool withId)
{
    MultipartForm form = appForm(appId, apiVersion);
    form.flag("active", zone.active());
    if (withId)
        form.text("deliveryFeesAmountId", zone.objectId());
    form.text("type", QStringLiteral("1"));
    form.text("orderAmount", QStringLiteral("0"));
    form.number("orderMinAmount", zone.orderMinAmount());
    form.text("zipcode", zone.zipcode());
    form.number("value", zone.value());
    form.text("storeId", zone.storeId());
    form.number("index", zone.index());
    return form;
}

// The shop comes from the storeId argument, not from the record. Each of the four bounds is left
// out when unset, so a day can carry only its active flags.
MultipartForm hoursForm(const StoreOpeningHours& hours, const QString& storeId, const QString& appId,
               const QString& apiVersion, bool withId)
{
    MultipartForm form = appForm(appId, apiVersion);
    if (withId)
        form.text("openinghourId", hours.objectId());
    form.text("storeId", storeId);
    form.number("dayIndex", hours.dayIndex());
    form.flag("morningHourActive", hours.morningActive());
    form.flag("afternoonHourActive", hours.afternoonActive());
    addHour(form, "hourBeginMorning", hours.morningBegin());
    addHour(form, "hourEndMorning", hours.morningEnd());
    addHour(form, "hourBeginAfternoon", hours.afternoonBegin());
    addHour(form, "hourEndAfternoon", hours.afternoonEnd());
    return form;
}

// On update, the record id and storeId go through text. On creation there is no id, and storeId
// goes through optional like the account and pickup fields.
MultipartForm courierForm(const StoreStuartSettings& settings, const QString& appId, const QString& apiVersion, bool update)
{
    MultipartForm form = appForm(appId, apiVersion);
    form.flag("active", settings.active());
    if (update) {
        form.text("stuartsettingId", settings.objectId());
        form.text("storeId", settings.storeId());
    } else {
        form.optional("storeId", settings.storeId());
    }
    form.optional("client_email", settings.client_email());
    form.optional("api_secret", settings.api_secret());
    form.optional("api_client", settings.api_client());
    form.optional("pickupAddress_1", settings.pickupAddress_1());
    form.optional("pickupAddress_2", settings.pickupAddress_2());
    form.optional("pickupZipCode", settings.pickupZipCode());
    form.optional("pickupCity", settings.pickupCity());
    return form;
}

// Used only by updateStore: storeId names the shop to overwrite, and the payment keys are sent as
// they stand in the record.
MultipartForm storeForm(const StoreStore& store, const QString& appId, const QString& apiVersion)
{
    MultipartForm form = appForm(appId, apiVersion);
    form.flag("active", store.active());
    form.text("storeId", store.storeId());
    form.optional("imageName", store.imageName());
    form.text("name", store.name());
    form.text("infos", store.infos());
    form.text("address", store.address());
    form.text("address2", store.address_2());
    form.text("zipcode", store.zipCode());
    form.text("city", store.city());
    form.text("phoneNumber", store.phoneNumber());
    form.text("mail", store.mail());
    form.number("delivery", store.delivery());
    form.number("deliveryDelay", store.deliveryDelay());
    form.number("takeAwayDelay", store.takeAwayDelay());
    form.number("deliveryProvider", store.deliveryProvider());
    form.flag("stripeActive", store.stripeActive());
    form.flag("stripeLive", store.stripeLive());
    form.text("stripeTestSecret", store.stripeTestSecret());
    form.text("stripeTestPublishable", store.stripeTestPublishable());
    form.text("stripeLiveSecret", store.stripeLiveSecret());
    form.text("stripeLivePublishable", store.stripeLivePublishable());
    return form;
}

} // namespace

// A function-local static: built on the first call, with thread-safe initialisation guaranteed by
// C++11, and kept until program exit.
OrvStoreAPI& OrvStoreAPI::sharedManager()
{
    static OrvStoreAPI instance;
    return instance;
}

// Returns a copy taken under the mutex, so a reader on another thread never sees a half-written
// value.
std::optional<QString> OrvStoreAPI::appId() const
{
    QMutexLocker lock(&m_mutex);
    return m_appId;
}

// Replaces the value under the same mutex; passing std::nullopt clears it.
void OrvStoreAPI::setAppId(std::optional<QString> value)
{
    QMutexLocker lock(&m_mutex);
    m_appId = std::move(value);
}

std::optional<QString> OrvStoreAPI::versionAPI() const
{
    QMutexLocker lock(&m_mutex);
    return m_versionAPI;
}

void OrvStoreAPI::setVersionAPI(std::optional<QString> value)
{
    QMutexLocker lock(&m_mutex);
    m_versionAPI = std::move(value);
}

// For example, a bound at 09:30 local time in a zone two hours ahead of UTC reads 07:30:00 in the
// text.
QString OrvStoreAPI::formattedHour(const QDateTime& hour)
{
    // "yyyy", not the week-based "YYYY", and C-locale digits whatever the user's locale.
    return QLocale::c().toString(hour.toTimeZone(QTimeZone::utc()), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// --- shop-wide settings ---

void OrvStoreAPI::getStoreSettings(const QString& appId, const QString& apiVersion, ValueCompletion completion)
{
    // Hands back the whole storesettings member of the content, unchanged.
    valueCall(getCall("rest/getstoresettings", {{"appId", appId}, {"version", apiVersion}}, appId, apiVersion),
              member("storesettings"), std::move(completion));
}

void OrvStoreAPI::getGlobalSettings(const QString& appId, const QString& apiVersion, ValueCompletion completion)
{
    valueCall(getCall("rest/getglobalsettings", {{"appId", appId}, {"version", apiVersion}}, appId, apiVersion),
              [](const RestEnvelope& answer) {
                  // Anything but a non-empty list, including an absent member, yields an invalid
                  // QVariant with no error; otherwise only the first record is kept, so a list of
                  // two records gives the first.
                  const QVariant list = answer.content({"globalsettings"});
                  if (list.typeId() != QMetaType::QVariantList || list.toList().isEmpty())
                      return QVariant();
                  return list.toList().first();
              },
              std::move(completion));
}

void OrvStoreAPI::updateGlobalSettings(const StoreGlobalSettingsPtr& settings, const QString& appId,
                                       const QString& apiVersion, StatusCompletion completion)
{
    // The record's settingsId is sent in the query; the answer body is ignored, and only result
    // 200 counts.
    statusCall(postQueryCall("rest/updateglobalsettings", settingsQuery(*settings, appId, apiVersion, true), appId,
                             apiVersion, {200}),
               std::move(completion));
}

void OrvStoreAPI::createGlobalSettings(const StoreGlobalSettingsPtr& settings, const QString& appId,
                                       const QString& apiVersion, ValueCompletion completion)
{
    // Expects 201 and reads the new id from content.createglobalsettings.objectId.
    valueCall(postQueryCall("rest/createglobalsettings", settingsQuery(*settings, appId, apiVersion, false), appId,
                            apiVersion, {201}),
              newObjectId("createglobalsettings"), std::move(completion));
}

// --- shops ---

void OrvStoreAPI::getStores(const QString& appId, const QString& apiVersion, ValueCompletion completion)
{
    // Unlike getTaxes and getPromoCodes, a 404 here is a refusal.
    valueCall(getCall("rest/getstores", {{"appId", appId}, {"version", apiVersion}}, appId, apiVersion),
              member("stores"), std::move(completion));
}

void OrvStoreAPI::createStore(const StoreStorePtr& store, const QString& appId, const QString& apiVersion,
                              ValueCompletion completion)
{
    // Only the name is sent on creation; an unnamed store sends an empty name.
    const Query query = {{"appId", appId}, {"version", apiVersion}, {"name", store->name().value_or(QString())}};
    valueCall(postQueryCall("rest/createstore", query, appId, apiVersion, {201}), newObjectId("createstore"),
              std::move(completion));
}

void OrvStoreAPI::deleteStore(const QString& storeId, const QString& appId, const QString& apiVersion,
                              StatusCompletion completion)
{
    // The server deletes shops through a GET; https keeps it from being replayed or altered on the way.
    Call call = getCall("rest/deletestore", {{"appId", appId}, {"version", apiVersion}, {"storeId", storeId}}, appId,
                        apiVersion);
    // Replaces the default refusal with the error ErrorExtensions builds for the deletestore call;
    // HTTP client failures bypass it and reach the completion unchanged.
    call.refusal = [](const RestEnvelope& answer) {
        return ErrorExtensions::errorWithRestCall("deletestore", answer.result, answer.message);
    };
    statusCall(call, std::move(completion));
}

void OrvStoreAPI::updateStore(const StoreStorePtr& store, const QString& appId, const QString& apiVersion,
                              StatusCompletion completion)
{
    // The whole store record travels as the multipart form built by storeForm.
    statusCall(multipartCall("rest/updatestore", storeForm(*store, appId, apiVersion), appId, apiVersion, {200}),
               std::move(completion));
}

// --- taxes ---

void OrvStoreAPI::getTaxes(const QString& appId, const QString& apiVersion, ValueCompletion completion)
{
    Call call = getCall("rest/gettaxes", {{"appId", appId}, {"version", apiVersion}}, appId, apiVersion);
    // With 404 accepted, the completion then gets whatever content.taxes holds, which may be an
    // invalid QVariant rather than an empty list.
    call.success = {200, 404};
    valueCall(call, member("taxes"), std::move(completion));
}

void OrvStoreAPI::createTax(const StoreTaxRatePtr& tax, const QString& appId, const QString& apiVersion,
                            ValueCompletion completion)
{
    // The rate travels as QString::number's decimal text; an unnamed tax sends an empty name.
    const Query query = {{"appId", appId},
                         {"version", apiVersion},
                         {"name", tax->name().value_or(QString())},
                         {"value", QString::number(tax->value())}};
    valueCall(postQueryCall("rest/createtax", query, appId, apiVersion, {201}), newObjectId("createtax"),
              std::move(completion));
}

void OrvStoreAPI::updateTax(const StoreTaxRatePtr& tax, const QString& appId, const QString& apiVersion,
                            StatusCompletion completion)
{
    // The tax is named by its objectId, sent as an empty text when absent.
    const Query query = {{"appId", appId},
                         {"version", apiVersion},
                         {"taxId", tax->objectId().value_or(QString())},
                         {"name", tax->name().value_or(QString())},
                         {"value", QString::number(tax->value())}};
    statusCall(postQueryCall("rest/updatetax", query, appId, apiVersion, {200}), std::move(completion));
}

void OrvStoreAPI::deleteTax(const QString& taxId, const QString& appId, const QString& apiVersion,
                            StatusCompletion completion)
{
    // Goes through deleteCall, so a refusal carries the StoreProductsAPI domain.
    statusCall(deleteCall("rest/deletetax", {{"taxId", taxId}, {"appId", appId}, {"version", apiVersion}}, appId,
                          apiVersion),
               std::move(completion));
}

// --- promo codes ---

void OrvStoreAPI::getPromoCodes(const QString& appId, const QString& apiVersion, ValueCompletion completion)
{
    Call call = getCall("rest/getpromocodes", {{"appId", appId}, {"version", apiVersion}}, appId, apiVersion);
    call.success = {200, 404};
    valueCall(call,
              [](const RestEnvelope& answer) {
                  // A 404 answer becomes an empty list, so a success always hands a list to the
                  // caller; any other accepted answer gives content.promocodes.
                  return answer.result == 404 ? QVariant(QVariantList()) : answer.content({"promocodes"});
              },
              std::move(completion));
}

void OrvStoreAPI::createPromoCode(const StorePromoCodePtr& promoCode, const QString& appId,
                                  const QString& apiVersion, ValueCompletion completion)
{
    // The server assigns the id, which is read back from content.createpromocode.objectId.
    valueCall(multipartCall("rest/createpromocode", promoCodeForm(*promoCode, appId, apiVersion, false), appId,
                            apiVersion, {201}),
              newObjectId("createpromocode"), std::move(completion));
}

void OrvStoreAPI::updatePromoCode(const StorePromoCodePtr& promoCode, const QString& appId,
                                  const QString& apiVersion, StatusCompletion completion)
{
    // The same form plus promocodeId; only result 200 is success.
    statusCall(multipartCall("rest/updatepromocode", promoCodeForm(*promoCode, appId, apiVersion, true), appId,
                             apiVersion, {200}),
               std::move(completion));
}

void OrvStoreAPI::deletePromoCode(const QString& promoCodeId, const QString& appId, const QString& apiVersion,
                                  StatusCompletion completion)
{
    statusCall(deleteCall("rest/deletepromocode",
                          {{"promocodeId", promoCodeId}, {"appId", appId}, {"version", apiVersion}}, appId,
                          apiVersion),
               std::move(completion));
}

// --- delivery zones ---

void OrvStoreAPI::getDeliveryFeesByZipCode(const QString& storeId, const QString& appId, const QString& apiVersion,
                                           ValueCompletion completion)
{
    // storeId in the query selects the shop; the deliveryfeesamounts member is handed back
    // unfiltered.
    valueCall(getCall("rest/getdeliveryfeesamounts", {{"appId", appId}, {"version", apiVersion}, {"storeId", storeId}},
                      appId, apiVersion),
              member("deliveryfeesamounts"), std::move(completion));
}

void OrvStoreAPI::createDeliveryZone(const StoreDeliveryZonePtr& zone, const QString& appId,
                                     const QString& apiVersion, ValueCompletion completion)
{
    // Expects 201; the id is read from content.createdeliveryfeesamount.objectId.
    valueCall(multipartCall("rest/createdeliveryfeesamount", zoneForm(*zone, appId, apiVersion, false), appId,
                            apiVersion, {201}),
              newObjectId("createdeliveryfeesamount"), std::move(completion));
}

void OrvStoreAPI::updateDeliveryZone(const StoreDeliveryZonePtr& zone, const QString& appId,
                                     const QString& apiVersion, StatusCompletion completion)
{
    statusCall(multipartCall("rest/updatedeliveryfeesamount", zoneForm(*zone, appId, apiVersion, true), appId,
                             apiVersion, {200}),
               std::move(completion));
}

void OrvStoreAPI::deleteDeliveryZone(const QString& zoneId, const QString& appId, const QString& apiVersion,
                                     StatusCompletion completion)
{
    statusCall(deleteCall("rest/deletedeliveryfeesamount",
                          {{"deliveryFeesAmountId", zoneId}, {"appId", appId}, {"version", apiVersion}}, appId,
                          apiVersion),
               std::move(completion));
}

// --- opening hours ---

void OrvStoreAPI::getOpeningHours(const QString& storeId, const QString& appId, const QString& apiVersion,
                                  ValueCompletion completion)
{
    // storeId selects the shop; the list comes from content.openinghours.
    valueCall(getCall("rest/getopeninghours", {{"appId", appId}, {"version", apiVersion}, {"storeId", storeId}}, appId,
                      apiVersion),
              member("openinghours"), std::move(completion));
}

void OrvStoreAPI::createOpeningHours(const StoreOpeningHoursPtr& hours, const QString& storeId,
                                     const QString& appId, const QString& apiVersion, StatusCompletion completion)
{
    // Creation expects 201 but reports only success or failure; no new id is read from the answer.
    statusCall(multipartCall("rest/createopeninghour", hoursForm(*hours, storeId, appId, apiVersion, false), appId,
                             apiVersion, {201}),
               std::move(completion));
}

void OrvStoreAPI::updateOpeningHours(const StoreOpeningHoursPtr& hours, const QString& storeId,
                                     const QString& appId, const QString& apiVersion, StatusCompletion completion)
{
    // The record's objectId is sent as openinghourId; only result 200 is success.
    statusCall(multipartCall("rest/updateopeninghour", hoursForm(*hours, storeId, appId, apiVersion, true), appId,
                             apiVersion, {200}),
               std::move(completion));
}

// --- courier settings ---

void OrvStoreAPI::getStuartSettings(const QString& storeId, const QString& appId, const QString& apiVersion,
                                    ValueCompletion completion)
{
    // Returns content.stuartsettings as the server gave it.
    valueCall(getCall("rest/getstuartsettings", {{"storeId", storeId}, {"appId", appId}, {"version", apiVersion}},
                      appId, apiVersion),
              member("stuartsettings"), std::move(completion));
}

void OrvStoreAPI::createStuartSettings(const StoreStuartSettingsPtr& settings, const QString& appId,
                                       const QString& apiVersion, ValueCompletion completion)
{
    // The new id comes from content.createstuartsetting.objectId.
    valueCall(multipartCall("rest/createstuartsetting", courierForm(*settings, appId, apiVersion, false), appId,
                            apiVersion, {201}),
              newObjectId("createstuartsetting"), std::move(completion));
}

void OrvStoreAPI::updateStuartSettings(const StoreStuartSettingsPtr& settings, const QString& appId,
                                       const QString& apiVersion, StatusCompletion completion)
{
    statusCall(multipartCall("rest/updatestuartsetting", courierForm(*settings, appId, apiVersion, true), appId,
                             apiVersion, {200}),
               std::move(completion));
}

// --- order e-mail ---

void OrvStoreAPI::sendEmail(const QString& appId, const QString& orderId, const QString& language,
                            const QString& apiVersion, StatusCompletion completion)
{
    // A GET; the language travels as lang next to the order id.
    statusCall(getCall("rest/sendemailorder",
                       {{"appId", appId}, {"orderId", orderId}, {"version", apiVersion}, {"lang", language}}, appId,
                       apiVersion),
               std::move(completion));
}
