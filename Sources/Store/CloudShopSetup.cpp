/*
 * Connects the cloud shop to the app of the open project and to the rest of the program.
 * configureWithAppOptions reads the app id and server URL from the project's options and starts or
 * resets the Parse client. It then hands the same id and interface version, or none, to the store
 * settings client, GlobalStore, the catalog loader and the catalog cache, clearing what they hold
 * first when the app changes or the project is offline. installServices fills CloudShopServices
 * with lambdas that forward to the shared REST clients, the loader, the download queue and the
 * open project, turning raw answers into entities with the helpers above. Every lambda looks up
 * its shared object at call time, so one install at start-up keeps up with each later
 * configureWithAppOptions.
 */
#include "Store/CloudShopSetup.h"

#include "App/OneModule.h"
#include "App/OneProject.h"
#include "Extensions/DownloadsManager.h"
#include "Platform/Log.h"
#include "Platform/ParseClient.h"
#include "Store/CloudShopChanges.h"
#include "Store/CloudShopServices.h"
#include "Store/GlobalCatalogManager.h"
#include "Store/GlobalStore.h"
#include "Store/ImportCatalog.h"
#include "Store/ImportStore.h"
#include "Store/ParseStore.h"
#include "Store/ProductManager.h"
#include "WebServices/OrvStoreAPI.h"
#include "WebServices/OrvStoreProductsAPI.h"

#include <QUrl>

namespace {
namespace cloudshopsetup {

// Only a value that really holds a string counts: numbers, maps and absent keys give empty text.
// Surrounding spaces are cut, so an appId of only blanks reads as missing and the project starts
// offline.
QString nonEmptyText(const QVariant& value)
{
    return value.typeId() == QMetaType::QString ? value.toString().trimmed() : QString();
}

// An absent (null) loader list reads as an empty one, so the services built on the loader's lists
// never hand out null.
template <typename T>
QList<T> listOrEmpty(const std::shared_ptr<QList<T>>& list)
{
    return list ? *list : QList<T>();
}

// The entities of a read's records; no list when the answer held none.
template <typename T>
std::optional<QList<T>> listOf(const QVariant& records, QList<T> (*read)(const QVariant&))
{
    // An answer that is an empty array still gives an empty list. Only a non-array, such as a
    // missing member, an object or a text, gives no list.
    if (records.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    return read(records);
}

// A shop's weekly hours as the service lists them: an object of records, or
// an array of them; no list when the answer held neither.
std::optional<QList<StoreOpeningHoursPtr>> hoursOf(const QVariant& records)
{
    // An object of records goes to the importer as it stands.
    if (records.typeId() == QMetaType::QVariantMap)
        return ImportStore::importOpeningHours(records);
    if (records.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    // An array is turned into the object form the importer takes, keyed by position: [a, b]
    // becomes {"0": a, "1": b}, because keyed.size() is 0 before the first insert and 1 before the
    // second.
    QVariantMap keyed;
    for (const QVariant& record : records.toList())
        keyed.insert(QString::number(keyed.size()), record);
    return ImportStore::importOpeningHours(keyed);
}

} // namespace cloudshopsetup
} // namespace

bool CloudShopSetup::configureWithAppOptions(const QVariantMap& options)
{
    const QString appId = cloudshopsetup::nonEmptyText(options.value("appId"));
    const QString serverURL = cloudshopsetup::nonEmptyText(options.value("serverURL"));
    // Cloud needs both values; either one missing means offline.
    bool cloud = !appId.isEmpty() && !serverURL.isEmpty();
    // A true answer from initialize takes the cloud away again, with this log line, so the Parse
    // client is then reset below like any other offline start.
    if (cloud && ParseClient::shared().initialize(appId, QUrl(serverURL, QUrl::StrictMode))) {
        logLine("The app's cloud shop is not reached over https: the project opens without it");
        cloud = false;
    }
    // Every offline start resets the Parse client, also the one just turned away above.
    if (!cloud)
        ParseClient::shared().reset();

    GlobalCatalogManager& catalog = GlobalCatalogManager::sharedManager();
    GlobalStore& store = GlobalStore::sharedStore();
    ParseStore& cache = ParseStore::sharedManager();
    // catalog.appId() is compared as an optional, so a loader that holds no app yet (nullopt) also
    // counts as another app and is cleared. Reopening the same app keeps its lists.
    if (!cloud || catalog.appId() != appId) {
        // Another app's catalog and settings must not show through, even for a moment.
        catalog.reset();
        store.setGlobalSettings(nullptr);
        store.setStores(std::nullopt);
        cache.resetStore();
        cache.sortCatalog(); // refilled from the loader's lists, now empty
    }
    // Offline, every client gets nullopt rather than empty text; online they get the app id and
    // APIVersion.
    const std::optional<QString> id = cloud ? std::optional<QString>(appId) : std::nullopt;
    const std::optional<QString> version = cloud ? std::optional<QString>(APIVersion) : std::nullopt;
    OrvStoreAPI::sharedManager().setAppId(id);
    OrvStoreAPI::sharedManager().setVersionAPI(version);
    store.setParseAppId(id);
    store.setVersionAPI(version);
    // A changed id raises the loader's generation, so catalog loads started for the earlier app
    // end with an error and store nothing.
    catalog.setAppId(id);
    catalog.setVersionAPI(version);
    // The cache takes plain text, which is empty when offline.
    cache.setAppId(id.value_or(QString()));
    return cloud;
}

// The services that change the online store's lists are noted as changes
// there: lists read before their answers are not copied into the project.
void CloudShopSetup::installServices()
{
    CloudShopServices& services = CloudShopServices::shared();
    // The ids are read from the settings client at each call, so they follow every later
    // configureWithAppOptions; an unset id gives empty text.
    services.appId = [] { return OrvStoreAPI::sharedManager().appId().value_or(QString()); };
    services.versionAPI = [] { return OrvStoreAPI::sharedManager().versionAPI().value_or(QString()); };
    // Shop and opening-hours writes go straight to the settings client, without the
    // CloudShopChanges wrapping that the catalogue writes get.
    services.updateStore = [](const StoreStorePtr& shop, const QString& appId, const QString& apiVersion,
                              CloudShopServices::StatusCompletion completion) {
        OrvStoreAPI::sharedManager().updateStore(shop, appId, apiVersion, std::move(completion));
    };
    services.createOpeningHours = [](const StoreOpeningHoursPtr& hours, const QString& storeId, const QString& appId,
                                     const QString& apiVersion, CloudShopServices::StatusCompletion completion) {
        OrvStoreAPI::sharedManager().createOpeningHours(hours, storeId, appId, apiVersion, std::move(completion));
    };
    services.getOpeningHours = [](const QString& storeId, const QString& appId, const QString& apiVersion,
                                  CloudShopServices::ListCompletion<StoreOpeningHoursPtr> completion) {
        OrvStoreAPI::sharedManager().getOpeningHours(
            storeId, appId, apiVersion, [completion](const QVariant& hours, const std::optional<Error>& error) {
                // "Nothing found" is how the service answers a shop without hours.
                if (error && error->domain == QLatin1String("StoreAPI") && error->code == 404)
                    return completion(QList<StoreOpeningHoursPtr>(), std::nullopt);
                // Any other error is passed on together with whatever hoursOf makes of the answer.
                // A success whose answer is neither an object nor an array gives no list and no
                // error.
                completion(cloudshopsetup::hoursOf(hours), error);
            });
    };
    services.getCategories = [](const QString& appId, const QString& apiVersion,
                                CloudShopServices::ListCompletion<StoreCategoryPtr> completion) {
        // The raw records are turned into entities here. An answer that is not an array gives no
        // list, with the client's error, if any, passed along unchanged.
        OrvStoreProductsAPI::sharedManager().getCategories(
            appId, apiVersion, [completion](const QVariant& list, const std::optional<Error>& error) {
                completion(cloudshopsetup::listOf(list, ImportCatalog::importCategories), error);
            });
    };
    services.getProducts = [](const QString& appId, const QString& apiVersion,
                              CloudShopServices::ListCompletion<StoreProductPtr> completion) {
        OrvStoreProductsAPI::sharedManager().getProducts(
            appId, apiVersion, [completion](const QVariant& list, const std::optional<Error>& error) {
                completion(cloudshopsetup::listOf(list, ImportCatalog::importProducts), error);
            });
    };
    services.createCategory = [](const StoreCategoryPtr& category, const QString& appId, const QString& apiVersion,
                                 CloudShopServices::IdCompletion completion) {
        // The category is dereferenced, so it must not be null. The completion is wrapped by
        // CloudShopChanges::whileChanging, as are those of the two catalogue writes below.
        OrvStoreProductsAPI::sharedManager().createCategory(*category, appId, apiVersion,
                                                            CloudShopChanges::whileChanging(std::move(completion)));
    };
    services.updateCategory = [](const StoreCategoryPtr& category, const QString& appId, const QString& apiVersion,
                                 CloudShopServices::StatusCompletion completion) {
        OrvStoreProductsAPI::sharedManager().updateCategory(*category, appId, apiVersion,
                                                            CloudShopChanges::whileChanging(std::move(completion)));
    };
    services.createProduct = [](const StoreProductPtr& product, const QString& appId, const QString& apiVersion,
                                CloudShopServices::ValueCompletion completion) {
        OrvStoreProductsAPI::sharedManager().createProduct(*product, appId, apiVersion,
                                                           CloudShopChanges::whileChanging(std::move(completion)));
    };
    // Unlike the other writes, this one takes no app id or version; the product goes to
    // ProductManager as it is.
    services.updateProduct = [](const StoreProductPtr& product, CloudShopServices::StatusCompletion completion) {
        ProductManager::sharedManager().updateProduct(product, std::move(completion));
    };
    // Each call reads the loader's current handle, so a list replaced by a later read is seen;
    // absent lists give empty ones.
    services.loadedCategories = [] { return cloudshopsetup::listOrEmpty(GlobalCatalogManager::sharedManager().categories()); };
    services.loadedProducts = [] { return cloudshopsetup::listOrEmpty(GlobalCatalogManager::sharedManager().products()); };
    services.loadedMenus = [] { return cloudshopsetup::listOrEmpty(GlobalCatalogManager::sharedManager().menus()); };
    services.addImageToDownload = [](const QString& url, const QString& folder, const QString& name) {
        DownloadsManager::sharedManager().addImageToDownload(url, folder, name);
    };
    services.projectImagesPath = [] {
        // The project is looked up at each call, giving empty text whenever none is open.
        const OneProject* project = OneModule::openProject();
        return project ? project->imagesPath() : QString();
    };
}
