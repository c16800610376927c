#pragma once

#include "Platform/Error.h"
#include "Store/StoreCategory.h"
#include "Store/StoreMenuSet.h"
#include "Store/StoreProduct.h"
#include "Store/StoreProductOptionItem.h"
#include "Store/StoreProductOptionSet.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

// The process-wide holder of the cloud catalog: six lists read from the store
// server's catalogue service. Main thread only.
//
// Each list is held behind a shared handle: a caller that takes one (the cloud
// category editor takes the categories) edits the loader's own list until a
// later successful read replaces it. A list is absent (null) until read.
//
// Changing the app id or resetting forgets what belongs to the earlier app:
// answers of loads started before are dropped, and such a load ends with an
// error, so another app's catalog never lands in the lists.
class GlobalCatalogManager {
public:
    template <typename T>
    using SharedList = std::shared_ptr<QList<T>>;
    using Completion = std::function<void(const std::optional<Error>& error)>;

    // The catalogue service's six reads: (app id, interface version,
    // completion with the list of records under the call's member, or an error).
    using ValueCompletion = std::function<void(const QVariant& list, const std::optional<Error>& error)>;
    using Read = std::function<void(const QString& appId, const QString& apiVersion, ValueCompletion completion)>;
    struct CatalogReads {
        Read getCategories, getProducts, getMenus, getOptionSets, getOptionItems, getMenuSets;
    };

    static GlobalCatalogManager& sharedManager();

    const std::optional<QString>& appId() const { return m_appId; }
    void setAppId(std::optional<QString> value);
    const std::optional<QString>& versionAPI() const { return m_versionAPI; }
    void setVersionAPI(std::optional<QString> value) { m_versionAPI = std::move(value); }

    // Starts the six reads and returns. The completion runs once: with no error
    // after the sixth success, whatever the order of the answers, or with the
    // first failure as soon as it arrives. Every successful read replaces its
    // list, also after another read has failed.
    void loadEverything(Completion completion);
    // Reads the categories again; a failure leaves them as they were.
    void updateCategories(Completion completion);
    // Copies name and price of the option items into the items of the option
    // sets that name them by id; the sets keep their own item objects.
    void setProductOptionItems();

    // The first entity with that id, or null (also while the list is absent).
    StoreCategoryPtr categoryWithCategoryId(const QString& objectId) const;
    StoreProductPtr productWithProductId(const QString& objectId) const;
    StoreProductOptionItemPtr optionItemWithOptionItemId(const QString& objectId) const;

    const SharedList<StoreCategoryPtr>& categories() const { return m_categories; }
    void setCategories(SharedList<StoreCategoryPtr> value) { m_categories = std::move(value); }
    // The CloudShopChanges stamp of the read the categories came from (0: none, or set by hand).
    quint64 categoriesStamp() const { return m_categoriesStamp; }
    const SharedList<StoreProductPtr>& products() const { return m_products; }
    void setProducts(SharedList<StoreProductPtr> value) { m_products = std::move(value); }
    const SharedList<StoreProductOptionSetPtr>& optionSets() const { return m_optionSets; }
    void setOptionSets(SharedList<StoreProductOptionSetPtr> value) { m_optionSets = std::move(value); }
    const SharedList<StoreProductOptionItemPtr>& optionItems() const { return m_optionItems; }
    void setOptionItems(SharedList<StoreProductOptionItemPtr> value) { m_optionItems = std::move(value); }
    const SharedList<StoreCategoryPtr>& menus() const { return m_menus; }
    void setMenus(SharedList<StoreCategoryPtr> value) { m_menus = std::move(value); }
    const SharedList<StoreMenuSetPtr>& menuSets() const { return m_menuSets; }
    void setMenuSets(SharedList<StoreMenuSetPtr> value) { m_menuSets = std::move(value); }

    // Back to a new instance's state: no app, no version, no lists; loads in
    // flight end with an error and store nothing.
    void reset();

    // Where the reads go: the shared catalogue client unless replaced (tests).
    // Empty reads bring the shared client back.
    void setCatalogReads(CatalogReads reads);

private:
    GlobalCatalogManager();

    std::optional<QString> m_appId;
    std::optional<QString> m_versionAPI;
    SharedList<StoreCategoryPtr> m_categories;
    quint64 m_categoriesStamp = 0;
    SharedList<StoreProductPtr> m_products;
    SharedList<StoreProductOptionSetPtr> m_optionSets;
    SharedList<StoreProductOptionItemPtr> m_optionItems;
    SharedList<StoreCategoryPtr> m_menus;
    SharedList<StoreMenuSetPtr> m_menuSets;
    CatalogReads m_reads;
    quint64 m_generation = 0; // raised whenever what belongs to the app is forgotten
};
