/*
 * Carries out the shop-wide settings requests through the store settings client and turns their
 * answers into entities. Each request reads the app id and interface version from GlobalStore when
 * it is made, so a later change there affects only later requests. Answers are imported through
 * ImportGlobalSettings and ImportStore. Nothing is kept here, and what happens to the result is
 * left to the caller.
 */
#include "Store/GlobalSettingsManager.h"

#include "Store/GlobalStore.h"
#include "Store/ImportGlobalSettings.h"
#include "Store/ImportStore.h"
#include "WebServices/OrvStoreAPI.h"

namespace {

QString appId()
{
    // An app id that is not yet set is sent as empty text, as is an unset version below.
    return GlobalStore::sharedStore().parseAppId().value_or(QString());
}

QString apiVersion()
{
    return GlobalStore::sharedStore().versionAPI().value_or(QString());
}

} // namespace

GlobalSettingsManager& GlobalSettingsManager::sharedManager()
{
    static GlobalSettingsManager manager;
    return manager;
}

QVariantMap GlobalSettingsManager::currencies_ISO_4217()
{
    return StoreGlobalSettings::currencies_ISO_4217();
}

void GlobalSettingsManager::getStoreSettings(bool includeInactive, SettingsCompletion completion)
{
    OrvStoreAPI::sharedManager().getStoreSettings(
        appId(), apiVersion(), [includeInactive, completion](const QVariant& value, const std::optional<Error>& error) {
            // On error the settings are null and nothing of the answer is read.
            if (error)
                return completion(nullptr, error);
            const QVariantMap answer = value.toMap();
            const QVariant global = answer.value("global");
            // A missing or non-object "global" member gives fresh, empty settings, so the shops
            // still have a place to go.
            StoreGlobalSettingsPtr settings = global.typeId() == QMetaType::QVariantMap
                ? ImportGlobalSettings::importGlobalSettings(global)
                : std::make_shared<StoreGlobalSettings>();
            QList<StoreStorePtr> stores;
            const QVariant records = answer.value("store");
            // A "store" member that is not an array reads as no shops, and the settings then get
            // an empty shop list.
            for (const QVariant& record : records.typeId() == QMetaType::QVariantList ? records.toList() : QVariantList()) {
                if (record.typeId() != QMetaType::QVariantMap)
                    continue; // not a shop record
                StoreStorePtr store = ImportStore::importStore(record);
                // Inactive shops are dropped unless asked for; the kept ones stay in the answer's
                // order.
                if (store->active() || includeInactive)
                    stores.append(std::move(store));
            }
            settings->setStores(std::move(stores));
            completion(settings, std::nullopt);
        });
}

void GlobalSettingsManager::getGlobalSettingsWithCompletionBlock(SettingsCompletion completion)
{
    OrvStoreAPI::sharedManager().getGlobalSettings(
        appId(), apiVersion(), [completion](const QVariant& value, const std::optional<Error>& error) {
            if (error)
                return completion(nullptr, error);
            // Here the whole answer is the settings record.
            completion(ImportGlobalSettings::importGlobalSettings(value), std::nullopt);
        });
}

void GlobalSettingsManager::saveGlobalSettings(const StoreGlobalSettingsPtr& settings, Completion completion)
{
    // A present id means the record already exists on the server, so it is updated rather than
    // created.
    if (settings->settingsId()) {
        OrvStoreAPI::sharedManager().updateGlobalSettings(settings, appId(), apiVersion(), std::move(completion));
        return;
    }
    OrvStoreAPI::sharedManager().createGlobalSettings(
        settings, appId(), apiVersion(), [settings, completion](const QVariant& objectId, const std::optional<Error>& error) {
            // Without the new id every later save would create yet another record.
            if (!error && objectId.typeId() == QMetaType::QString && !objectId.toString().isEmpty())
                settings->setSettingsId(objectId.toString());
            // The completion runs on failure too. A success without a usable id leaves the
            // settings without one, so the next save creates a record again.
            completion(error);
        });
}
