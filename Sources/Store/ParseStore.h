#pragma once

#include "Platform/Error.h"
#include "Store/StoreCategory.h"
#include "Store/StoreProduct.h"

#include <QList>
#include <QMap>
#include <QString>
#include <functional>
#include <optional>

// The in-memory cache of the cloud shop's catalog: its categories, products
// and active menus, each under its object id, and the folder of the cached
// catalog pictures. One shared instance serves the whole process, on the main
// thread.
//
// It is filled from the catalog loader (sortCatalog), refetched from the store
// server, and writes product changes to the Parse backend; the store server,
// the loader and the download queue are reached through CloudShopServices.
//
// The ordered record list behind numberOfRecords() and recordAtIndex() is
// rebuilt only by a refill (sortCatalog, a successful updateProducts, the own
// file reader): products created in between are counted from the next refill.
class ParseStore {
public:
    using Completion = std::function<void(const std::optional<Error>& error)>;

    static ParseStore& sharedManager();

    // Empties the three maps; the ordered record list, app id and path stay.
    void resetStore();
    // "Store/Images" in the application's cache folder, made when missing.
    QString cacheImagesPath() const;

    // Refills the cache from the catalog loader's lists; inactive menus stay
    // out. Synchronous: the completion runs before this returns, with the
    // missing service when a list could not be taken.
    void sortCatalog(Completion completion = {});
    // Refetch from the store server. A failure reaches the completion and
    // leaves the cache as it was; an answer without a list empties the map.
    // The missing pictures of records that are new, or whose picture changed,
    // are queued as loadStoreImages() queues them at open (without a download
    // queue, which the open reports, nothing is queued).
    void updateCategories(Completion completion);
    void updateProducts(Completion completion);
    // Saves the product to the Parse backend (the id is not used: the product
    // is the entity the cache holds).
    void updateProduct(const QString& objectId, const StoreProductPtr& product, Completion completion);
    // Saves the category on the store server; only an accepted category is
    // put into the cache, under the given id.
    void updateCategory(const QString& objectId, const StoreCategoryPtr& category, Completion completion);
    // Creates the record on the store server; its objectId becomes the new id
    // (nothing after a failure). It is not put into the cache.
    void addCategory(const StoreCategoryPtr& category, Completion completion);
    void addRecord(const StoreProductPtr& product, Completion completion);

    void setCategories(QList<StoreCategoryPtr> categories) { m_fetchCategories = std::move(categories); }
    void setProducts(QList<StoreProductPtr> products) { m_fetchProducts = std::move(products); }
    void setMenus(QList<StoreCategoryPtr> menus) { m_fetchMenus = std::move(menus); }
    const QList<StoreCategoryPtr>& fetchCategories() const { return m_fetchCategories; }
    const QList<StoreProductPtr>& fetchProducts() const { return m_fetchProducts; }
    const QList<StoreCategoryPtr>& fetchMenus() const { return m_fetchMenus; }

    // Queues the download of every product's, then every category's, picture
    // that has no file in the picture folder yet. Without a download queue
    // nothing is queued and the missing service is the answer.
    std::optional<Error> loadStoreImages();

    const QMap<QString, StoreCategoryPtr>& dbCategories() const { return m_categories; }
    const QMap<QString, StoreProductPtr>& dbRecords() const { return m_records; }
    const QMap<QString, StoreCategoryPtr>& dbMenus() const { return m_menus; }

    bool storeHasCategory() const { return !m_categories.isEmpty(); }
    QList<StoreCategoryPtr> orderedCategories() const;
    StoreCategoryPtr categoryWithUUID(const QString& objectId) const { return m_categories.value(objectId); }
    QList<StoreCategoryPtr> orderedMenus() const;
    QList<StoreProductPtr> orderedRecords() const;
    // Every product of the cache (not of one category), by place in its category.
    QList<StoreProductPtr> orderedRecordsInCategory() const;
    StoreProductPtr recordWithUUID(const QString& objectId) const { return m_records.value(objectId); }

    qsizetype numberOfRecords() const { return m_recordOrder.size(); }
    // The CloudShopChanges stamp of the products read from the store server
    // (0: filled otherwise, from the loader or the cache's file).
    quint64 recordsStamp() const { return m_recordsStamp; }
    // Null outside the list.
    StoreProductPtr recordAtIndex(qint64 index) const;
    // The category is not looked at: the cache lists all its products.
    qsizetype numberOfItemsInCategory(const StoreCategoryPtr&) const { return numberOfRecords(); }
    qsizetype numberOfRecordsInCategory(const StoreCategoryPtr&) const { return numberOfRecords(); }
    StoreProductPtr itemAtIndex(qint64 index, const StoreCategoryPtr&) const { return recordAtIndex(index); }

    // The cache's own "Store.xml" in the folder (the local shop file's layout).
    // A missing file empties the cache and gives false.
    bool loadStoreWithPath(const QString& folder);
    void saveStore();

    const QString& appId() const { return m_appId; }
    void setAppId(const QString& appId) { m_appId = appId; }
    const QString& path() const { return m_path; }
    void setPath(const QString& folder) { m_path = folder; }

private:
    ParseStore() = default;
    std::optional<Error> queueMissingImages(const QList<StoreProductPtr>& products, const QList<StoreCategoryPtr>& categories);

    QMap<QString, StoreCategoryPtr> m_categories;
    QMap<QString, StoreProductPtr> m_records;
    QMap<QString, StoreCategoryPtr> m_menus;
    QList<StoreCategoryPtr> m_fetchCategories;
    QList<StoreProductPtr> m_fetchProducts;
    QList<StoreCategoryPtr> m_fetchMenus;
    QList<StoreProductPtr> m_recordOrder;
    quint64 m_recordsStamp = 0;
    QString m_appId;
    QString m_path;
};
