#include "Store/CloudShopSetup.h"

#include "Store/GlobalCatalogManager.h"
#include "Store/GlobalStore.h"
#include "WebServices/OrvStoreAPI.h"

namespace {

QString nonEmptyText(const QVariant& value)
{
    return value.typeId() == QMetaType::QString ? value.toString().trimmed() : QString();
}

} // namespace

bool CloudShopSetup::configureWithAppOptions(const QVariantMap& options)
{
    const QString appId = nonEmptyText(options.value("appId"));
    const bool cloud = !appId.isEmpty() && !nonEmptyText(options.value("serverURL")).isEmpty();

    GlobalCatalogManager& catalog = GlobalCatalogManager::sharedManager();
    GlobalStore& store = GlobalStore::sharedStore();
    if (!cloud || catalog.appId() != appId) {
        // Another app's catalog and settings must not show through, even for a moment.
        catalog.reset();
        store.setGlobalSettings(nullptr);
        store.setStores(std::nullopt);
    }
    const std::optional<QString> id = cloud ? std::optional<QString>(appId) : std::nullopt;
    const std::optional<QString> version = cloud ? std::optional<QString>(APIVersion) : std::nullopt;
    OrvStoreAPI::sharedManager().setAppId(id);
    OrvStoreAPI::sharedManager().setVersionAPI(version);
    store.setParseAppId(id);
    store.setVersionAPI(version);
    catalog.setAppId(id);
    catalog.setVersionAPI(version);
    return cloud;
}
