#pragma once

#include "Platform/Error.h"
#include "Store/StoreCategory.h"
#include "Store/StoreMenuSet.h"
#include "Store/StoreProduct.h"
#include "Store/StoreProductOptionItem.h"
#include "Store/StoreProductOptionSet.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

// The client of the store service's catalogue: categories, products, options,
// option sets ("modifier sets"), menus and menu sets ("sets").
//
// Every operation builds its whole request during the call, image file
// included, so later changes to the entity or the file do not reach it; it
// goes over https to the store host, and its completion runs exactly once, on
// the main thread. Calls share nothing, so overlapping calls complete in the
// order their answers arrive.
//
// Outcomes: a refused answer (a result the operation does not accept) is an
// error of domain "StoreAPI" for the reads and "StoreProductsAPI" for the
// writes, with the result as code and the server's message as description,
// and so is a write the service refused with an error status; any other
// failed request passes the HTTP client's error on unchanged.
class OrvStoreProductsAPI {
public:
    // (value, error): the value as the answer holds it; invalid when there is none.
    using ValueCompletion = std::function<void(const QVariant& value, const std::optional<Error>& error)>;
    // (object id, error) of the creates.
    using IdCompletion = std::function<void(const std::optional<QString>& objectId, const std::optional<Error>& error)>;
    using ErrorCompletion = std::function<void(const std::optional<Error>& error)>;

    // The one client of the process, made on first use from whatever thread.
    static OrvStoreProductsAPI& sharedManager();

    void getCategories(const QString& appId, const QString& apiVersion, ValueCompletion completion);
    void createCategory(const StoreCategory& category, const QString& appId, const QString& apiVersion,
                        IdCompletion completion);
    void updateCategory(const StoreCategory& category, const QString& appId, const QString& apiVersion,
                        ErrorCompletion completion);
    void deleteCategory(const QString& objectId, const QString& appId, const QString& apiVersion,
                        ErrorCompletion completion);

    void getListProducts(const QString& appId, const QString& apiVersion, ValueCompletion completion);
    void getProducts(const QString& appId, const QString& apiVersion, ValueCompletion completion);
    // The value under "createproduct" is passed on as the answer holds it.
    void createProduct(const StoreProduct& product, const QString& appId, const QString& apiVersion,
                       ValueCompletion completion);
    // Sends the product's own checksum; the image file is not sent.
    void updateProduct(const StoreProduct& product, const QString& appId, const QString& apiVersion,
                       ErrorCompletion completion);
    void deleteProduct(const QString& objectId, const QString& appId, const QString& apiVersion,
                       ErrorCompletion completion);

    void getOptionItems(const QString& appId, const QString& apiVersion, ValueCompletion completion);
    void createOptionItem(const StoreProductOptionItem& option, const QString& appId, const QString& apiVersion,
                          IdCompletion completion);
    void updateOptionItem(const StoreProductOptionItem& option, const QString& appId, const QString& apiVersion,
                          ErrorCompletion completion);

    void getOptionSets(const QString& appId, const QString& apiVersion, ValueCompletion completion);
    void createOptionSet(const StoreProductOptionSet& optionSet, const QString& appId, const QString& apiVersion,
                         IdCompletion completion);
    void updateOptionSet(const StoreProductOptionSet& optionSet, const QString& appId, const QString& apiVersion,
                         ErrorCompletion completion);
    void deleteOptionSet(const QString& objectId, const QString& appId, const QString& apiVersion,
                         ErrorCompletion completion);

    // A menu is a category whose isMenu() is on.
    void getMenus(const QString& appId, const QString& apiVersion, ValueCompletion completion);
    void createMenu(const StoreCategory& menu, const QString& appId, const QString& apiVersion,
                    IdCompletion completion);
    void updateMenu(const StoreCategory& menu, const QString& appId, const QString& apiVersion,
                    ErrorCompletion completion);
    void deleteMenu(const QString& objectId, const QString& appId, const QString& apiVersion,
                    ErrorCompletion completion);

    void getMenuSets(const QString& appId, const QString& apiVersion, ValueCompletion completion);
    void createMenuSet(const StoreMenuSet& menuSet, const QString& appId, const QString& apiVersion,
                       IdCompletion completion);
    void updateMenuSet(const StoreMenuSet& menuSet, const QString& appId, const QString& apiVersion,
                       ErrorCompletion completion);
    void deleteMenuSet(const QString& objectId, const QString& appId, const QString& apiVersion,
                       ErrorCompletion completion);

private:
    OrvStoreProductsAPI() = default;
    OrvStoreProductsAPI(const OrvStoreProductsAPI&) = delete;
    OrvStoreProductsAPI& operator=(const OrvStoreProductsAPI&) = delete;
};
