/*
 * Keeps an in-memory copy of the store server's catalogue: categories, products and active menus,
 * each filed by objectId. The copy is filled from lists the cloud services already hold
 * (sortCatalog), from fresh server requests (updateCategories, updateProducts) or from the
 * folder's Store.xml (loadStoreWithPath), and saveStore writes it back there. Every server call
 * goes through CloudShopServices; when a service is absent, the completion gets an error on a
 * later main-loop turn instead. The refill and category-update answers are checked against the
 * project generation taken when the request went out, so an answer for a project that has left
 * changes nothing. After a refill, pictures missing from the cache folder are queued for download,
 * and m_recordOrder keeps the sorted products that recordAtIndex reads.
 */
#include "Store/ParseStore.h"

#include "Platform/AppFolders.h"
#include "Platform/Localized.h"
#include "Platform/Log.h"
#include "Platform/MainThread.h"
#include "Platform/PathComponent.h"
#include "Platform/ProjectGeneration.h"
#include "Platform/PropertyList.h"
#include "Store/CloudShopChanges.h"
#include "Store/CloudShopServices.h"
#include "Store/LocalStore.h"
#include "Store/ProductManager.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {
namespace parsestore {

const QString kFileName = QStringLiteral("Store.xml");

// Entities that are null or have no objectId are left out. Two entities with the same id keep only
// the later one in list order, since QMap::insert replaces.
template <typename Entity>
QMap<QString, std::shared_ptr<Entity>> byObjectId(const QList<std::shared_ptr<Entity>>& list)
{
    QMap<QString, std::shared_ptr<Entity>> map;
    for (const auto& entity : list) {
        if (entity && entity->objectId())
            map.insert(*entity->objectId(), entity);
    }
    return map;
}

// The entities of a refill whose picture the cache did not know: those of a
// record that is new, or whose picture changed, since the last fill.
template <typename Entity>
QList<std::shared_ptr<Entity>> withNewPictures(const QMap<QString, std::shared_ptr<Entity>>& before,
                                               const QMap<QString, std::shared_ptr<Entity>>& after)
{
    QList<std::shared_ptr<Entity>> fresh;
    // A key missing from before counts as new. A kept key counts only when imageName or imageURL
    // differs, so a product whose price alone changed is not queued again.
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        const std::shared_ptr<Entity> known = before.value(it.key());
        if (!known || known->imageName() != it.value()->imageName() || known->imageURL() != it.value()->imageURL())
            fresh.append(it.value());
    }
    return fresh;
}

CloudShopServices& services()
{
    return CloudShopServices::shared();
}

// An answer for the project that left: the cache is another project's now.
Error superseded()
{
    return Error{"StoreAPI", -1, Localized("STORE_CATALOG_SUPERSEDED")};
}

// Posted rather than called at once, so the completion never runs before the request method has
// returned, as with a real server answer.
void failLater(const ParseStore::Completion& completion, const QString& service)
{
    MainThread::post([completion, service] {
        if (completion)
            completion(CloudShopServices::missingService(service));
    });
}

} // namespace parsestore
}

ParseStore& ParseStore::sharedManager()
{
    // A function-local static: one cache for the whole program, built on first use.
    static ParseStore store;
    return store;
}

void ParseStore::resetStore()
{
    m_categories.clear();
    m_records.clear();
    m_menus.clear();
}

QString ParseStore::cacheImagesPath() const
{
    // Made when missing; a failure shows later as missing pictures.
    return AppFolders::storeCacheImagesPath();
}

// Unlike the update methods this is synchronous: it reads lists the services already loaded and
// calls the completion before returning.
void ParseStore::sortCatalog(Completion completion)
{
    // A missing list refills as empty, and the completion names it.
    std::optional<Error> missing;
    // Only the first absent service is reported. An absent one yields a value-initialised, empty
    // list, so its part of the cache is emptied rather than kept.
    const auto take = [&missing](const auto& service, const char* name) {
        if (!service && !missing)
            missing = CloudShopServices::missingService(QString::fromLatin1(name));
        return service ? service() : decltype(service())();
    };
    m_fetchCategories = take(parsestore::services().loadedCategories, "loadedCategories");
    m_fetchProducts = take(parsestore::services().loadedProducts, "loadedProducts");
    m_fetchMenus = take(parsestore::services().loadedMenus, "loadedMenus");
    m_categories = parsestore::byObjectId(m_fetchCategories);
    QList<StoreCategoryPtr> activeMenus;
    // Inactive or null menus are dropped here, so m_menus never holds them.
    std::copy_if(m_fetchMenus.begin(), m_fetchMenus.end(), std::back_inserter(activeMenus),
                 [](const StoreCategoryPtr& menu) { return menu && menu->active(); });
    m_menus = parsestore::byObjectId(activeMenus);
    m_records = parsestore::byObjectId(m_fetchProducts);
    m_recordOrder = orderedRecords();
    // Stamp 0 marks records not taken from a getProducts answer; updateProducts sets a real stamp.
    m_recordsStamp = 0;
    if (completion)
        completion(missing);
}

void ParseStore::updateCategories(Completion completion)
{
    if (!parsestore::services().getCategories) {
        parsestore::failLater(completion, "getCategories");
        return;
    }
    const quint64 generation = ProjectGeneration::current();
    parsestore::services().getCategories(m_appId, parsestore::services().currentVersionAPI(),
                             [this, completion, generation](const std::optional<QList<StoreCategoryPtr>>& list, const std::optional<Error>& error) {
                                 // Checked before the error, so even a failed answer for a left
                                 // project reports superseded.
                                 if (!ProjectGeneration::isCurrent(generation))
                                     return completion(parsestore::superseded());
                                 if (error) {
                                     completion(error);
                                     return;
                                 }
                                 const QMap<QString, StoreCategoryPtr> before = m_categories;
                                 // A success with no list empties the categories.
                                 m_categories = parsestore::byObjectId(list.value_or(QList<StoreCategoryPtr>()));
                                 queueMissingImages({}, parsestore::withNewPictures(before, m_categories));
                                 completion(std::nullopt);
                             });
}

void ParseStore::updateProducts(Completion completion)
{
    if (!parsestore::services().getProducts) {
        parsestore::failLater(completion, "getProducts");
        return;
    }
    const quint64 generation = ProjectGeneration::current();
    // Read before the request goes out, so the stored stamp is the one from when the products were
    // asked for, not from when the answer came.
    const quint64 stamp = CloudShopChanges::readStamp();
    parsestore::services().getProducts(m_appId, parsestore::services().currentVersionAPI(),
                           [this, completion, generation, stamp](const std::optional<QList<StoreProductPtr>>& list, const std::optional<Error>& error) {
                               if (!ProjectGeneration::isCurrent(generation))
                                   return completion(parsestore::superseded());
                               if (error) {
                                   completion(error);
                                   return;
                               }
                               const QMap<QString, StoreProductPtr> before = m_records;
                               m_records = parsestore::byObjectId(list.value_or(QList<StoreProductPtr>()));
                               m_recordOrder = orderedRecords();
                               m_recordsStamp = stamp;
                               queueMissingImages(parsestore::withNewPictures(before, m_records), {});
                               completion(std::nullopt);
                           });
}

// The objectId is not used; the update and its completion are ProductManager's. This cache is not
// changed here.
void ParseStore::updateProduct(const QString&, const StoreProductPtr& product, Completion completion)
{
    ProductManager::sharedManager().updateProduct(product, std::move(completion));
}

void ParseStore::updateCategory(const QString& objectId, const StoreCategoryPtr& category, Completion completion)
{
    if (!parsestore::services().updateCategory) {
        parsestore::failLater(completion, "updateCategory");
        return;
    }
    parsestore::services().updateCategory(category, parsestore::services().currentAppId(), parsestore::services().currentVersionAPI(),
                              [this, objectId, category, completion, generation = ProjectGeneration::current()](const std::optional<Error>& error) {
                                  if (!ProjectGeneration::isCurrent(generation))
                                      return completion(parsestore::superseded());
                                  // A category the server refused is not what the cloud holds.
                                  if (!error)
                                      m_categories.insert(objectId, category);
                                  completion(error);
                              });
}

void ParseStore::addCategory(const StoreCategoryPtr& category, Completion completion)
{
    if (!parsestore::services().createCategory) {
        parsestore::failLater(completion, "createCategory");
        return;
    }
    parsestore::services().createCategory(category, parsestore::services().currentAppId(), parsestore::services().currentVersionAPI(),
                              [category, completion](const std::optional<QString>& objectId, const std::optional<Error>& error) {
                                  // On an error the category's objectId is cleared even if the
                                  // server sent one.
                                  category->setObjectId(error ? std::nullopt : objectId);
                                  completion(error);
                              });
}

void ParseStore::addRecord(const StoreProductPtr& product, Completion completion)
{
    if (!parsestore::services().createProduct) {
        parsestore::failLater(completion, "createProduct");
        return;
    }
    parsestore::services().createProduct(product, parsestore::services().currentAppId(), parsestore::services().currentVersionAPI(),
                             [product, completion](const QVariant& value, const std::optional<Error>& error) {
                                 // The server's answer for a new product is its id, or a
                                 // record holding it under "objectId".
                                 std::optional<QString> objectId;
                                 // An answer that is neither a string nor a map with objectId
                                 // leaves the product without an id, though no error came.
                                 if (!error && value.typeId() == QMetaType::QString)
                                     objectId = value.toString();
                                 else if (!error && value.toMap().contains("objectId"))
                                     objectId = value.toMap().value("objectId").toString();
                                 product->setObjectId(objectId);
                                 completion(error);
                             });
}

// Menus are not included: only products' and categories' pictures are fetched.
std::optional<Error> ParseStore::loadStoreImages()
{
    return queueMissingImages(m_records.values(), m_categories.values());
}

std::optional<Error> ParseStore::queueMissingImages(const QList<StoreProductPtr>& products,
                                                    const QList<StoreCategoryPtr>& categories)
{
    // Returns early so the cache folder is not looked up when there is nothing to queue.
    if (products.isEmpty() && categories.isEmpty())
        return std::nullopt;
    const QString folder = cacheImagesPath();
    std::optional<Error> missing;
    auto queueMissing = [&](const std::optional<QString>& imageName, const std::optional<QString>& imageURL) {
        // The name comes from the server: only a plain file name inside the folder.
        const QString file = PathComponent::child(folder, imageName.value_or(QString()));
        // Skipped: a name that PathComponent::child rejects or that is absent, a picture already
        // in the folder, or a record with no URL. Such records are not reported as failures.
        if (file.isEmpty() || QFileInfo::exists(file) || !imageURL || imageURL->isEmpty())
            return;
        if (parsestore::services().addImageToDownload)
            parsestore::services().addImageToDownload(*imageURL, folder, *imageName);
        else
            missing = CloudShopServices::missingService("addImageToDownload");
    };
    for (const StoreProductPtr& product : products)
        queueMissing(product->imageName(), product->imageURL());
    for (const StoreCategoryPtr& category : categories)
        queueMissing(category->imageName(), category->imageURL());
    return missing;
}

QList<StoreCategoryPtr> ParseStore::orderedCategories() const
{
    return LocalStore::sortedCategories(m_categories.values());
}

QList<StoreCategoryPtr> ParseStore::orderedMenus() const
{
    QList<StoreCategoryPtr> menus = m_menus.values();
    // Stable, so menus with equal index keep the map's objectId order.
    std::stable_sort(menus.begin(), menus.end(),
                     [](const StoreCategoryPtr& a, const StoreCategoryPtr& b) { return a->index() < b->index(); });
    return menus;
}

QList<StoreProductPtr> ParseStore::orderedRecords() const
{
    return LocalStore::sortedRecords(m_records.values());
}

QList<StoreProductPtr> ParseStore::orderedRecordsInCategory() const
{
    return LocalStore::sortedRecordsInCategory(m_records.values());
}

StoreProductPtr ParseStore::recordAtIndex(qint64 index) const
{
    // Reads the order built at the last fill or load. Any index outside it, negative included,
    // gives null.
    if (index < 0 || index >= m_recordOrder.size())
        return nullptr;
    return m_recordOrder.at(index);
}

bool ParseStore::loadStoreWithPath(const QString& folder)
{
    // Kept even when reading fails, so a later saveStore still writes to this folder.
    m_path = folder;
    const QString file = QDir(folder).filePath(parsestore::kFileName);
    bool notReached = false;
    const std::optional<QVariant> root = PropertyList::read(file, nullptr, PropertyList::KeyOrder::Sorted, &notReached);
    // Only a file that could not be reached clears the cache and returns false; an absent file is
    // not this case.
    if (notReached) {
        resetStore();
        return false;
    }
    // Content that is no property list counts as an empty shop.
    const QVariantMap top = root.value_or(QVariant()).toMap();
    m_categories = LocalStore::importCategories(top.value("Categories").toMap());
    m_records = LocalStore::importProducts(top.value("Records").toMap());
    m_menus = LocalStore::importCategories(top.value("Menus").toMap());
    m_recordOrder = orderedRecords();
    // Records loaded from the file carry no server stamp.
    m_recordsStamp = 0;
    return true;
}

void ParseStore::saveStore()
{
    auto exportAll = [](const auto& map) {
        QVariantMap entries;
        for (auto it = map.begin(); it != map.end(); ++it) {
            // Chooses the exporter by the map's value type at compile time, so one lambda serves
            // products and both category maps.
            if constexpr (std::is_same_v<std::decay_t<decltype(*it.value())>, StoreProduct>)
                entries.insert(it.key(), LocalStore::exportProduct(*it.value()));
            else
                entries.insert(it.key(), LocalStore::exportCategory(*it.value()));
        }
        return entries;
    };
    const QVariantMap top{{"Version", 100},
                          {"Categories", exportAll(m_categories)},
                          {"Records", exportAll(m_records)},
                          {"Menus", exportAll(m_menus)}};
    // Used as the log reason when no folder was set. Otherwise PropertyList::write may replace it
    // with its own reason.
    QString why = QStringLiteral("no folder");
    // A failed save is only logged; the caller is not told.
    if (m_path.isEmpty() || !PropertyList::write(top, QDir(m_path).filePath(parsestore::kFileName), &why))
        logLine(QStringLiteral("Store File not saved in ParseStore %1").arg(why));
}
