#pragma once

#include "Store/StoreCategory.h"
#include "Store/StoreMenuSet.h"
#include "Store/StoreProduct.h"
#include "Store/StoreProductOptionItem.h"
#include "Store/StoreProductOptionSet.h"

#include <QList>
#include <QVariant>
#include <functional>

// Reads the store server's catalog answers, already decoded from JSON, into
// new catalog entities. Each list reader gives one entity per element, in the
// list's order, filtering and sorting nothing; a missing list gives an empty
// result. Nothing is reported: a JSON null, a missing key or a value of the
// wrong kind leaves its field as a fresh entity has it. Entities name each
// other by id only; nothing is resolved here.
class ImportCatalog {
public:
    ImportCatalog() = delete;

    // "categories" of rest/getcategories ("offset" is the index).
    static QList<StoreCategoryPtr> importCategories(const QVariant& records);
    // "products" of rest/getproducts, option sets and their items nested.
    static QList<StoreProductPtr> importProducts(const QVariant& records);
    // "modifiersets" of rest/getmodifiersets; their items carry only their ids,
    // read from the JSON text under "options".
    static QList<StoreProductOptionSetPtr> importModifierSets(const QVariant& records);
    // "options" of rest/getoptions.
    static QList<StoreProductOptionItemPtr> importOptionItems(const QVariant& records);
    // "menus" of rest/getmenus: categories with isMenu on, their sets read from
    // the JSON text under "sets".
    static QList<StoreCategoryPtr> importMenus(const QVariant& records);
    // "sets" of rest/getsets: product ids from the JSON text under "products".
    static QList<StoreMenuSetPtr> importMenuSets(const QVariant& records);

    using CatalogCompletion = std::function<void(const QList<StoreCategoryPtr>& menus,
                                                 const QList<StoreCategoryPtr>& categories,
                                                 const QList<StoreProductPtr>& products)>;
    // A whole-catalog document {"categories": [...], "menus": [...]}. Only
    // active categories are kept, but the products of every category are; a
    // product that a menu set lists is added once, unless a category already
    // gave it (the first record seen wins). Calls the completion once, before
    // returning.
    static void importCatalog(const QVariant& document, const CatalogCompletion& completion);

    // True when an element of the list has the product's objectId.
    static bool products(const QList<StoreProductPtr>& products, const StoreProductPtr& containsProduct);
};
