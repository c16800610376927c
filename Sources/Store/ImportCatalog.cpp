/*
 * Turns catalog answers, already decoded from JSON into QVariant trees, into new category,
 * product, option and menu entities. Each public reader hands its list to the generic each, which
 * turns every element into a map and passes it to one record reader; record readers copy keys into
 * setters and call further readers for nested lists. The list endpoints and the whole-catalog
 * document spell some keys differently and encode nested lists differently (JSON text versus real
 * arrays), so similar entities get separate readers. Only importCatalog keeps state across
 * records: a set of product ids already seen, used to add each menu-listed product only once.
 */
#include "Store/ImportCatalog.h"

#include "Store/StoreJSON.h"

#include <QSet>

using namespace StoreJSON;

namespace {

// Applies read to each element after object turns it into a map, so the result has exactly one
// entry per element, in input order; reserve sizes it once for that count.
template <typename Entity, typename Reader>
QList<std::shared_ptr<Entity>> each(const QVariantList& elements, Reader read)
{
    QList<std::shared_ptr<Entity>> result;
    result.reserve(elements.size());
    for (const QVariant& element : elements)
        result.append(read(object(element)));
    return result;
}

// A full option item, where "price" becomes the unit price; the option-list endpoint and nested
// option sets both use it.
StoreProductOptionItemPtr optionItem(const QVariantMap& record)
{
    auto item = std::make_shared<StoreProductOptionItem>();
    item->setObjectId(text(record.value("objectId")));
    item->setName(text(record.value("name")));
    item->setUnitPrice(integer(record.value("price")));
    return item;
}

// An option item known by its id only, until the loader fills it in.
StoreProductOptionItemPtr optionItemReference(const QVariantMap& record)
{
    auto item = std::make_shared<StoreProductOptionItem>();
    item->setObjectId(text(record.value("objectId")));
    return item;
}

// An option set nested in a product, with its items in full.
StoreProductOptionSetPtr nestedOptionSet(const QVariantMap& record)
{
    auto set = std::make_shared<StoreProductOptionSet>();
    set->setObjectId(text(record.value("objectId")));
    set->setName(text(record.value("name")));
    set->setSelectionType(integer(record.value("selectionType")));
    // Here the items arrive as a real array under "options", unlike the modifier-set endpoint,
    // which sends them as JSON text.
    set->setOptionItems(each<StoreProductOptionItem>(list(record.value("options")), optionItem));
    return set;
}

// The keys that the product list and the whole catalog's products share.
StoreProductPtr product(const QVariantMap& record)
{
    auto product = std::make_shared<StoreProduct>();
    product->setObjectId(text(record.value("objectId")));
    product->setActive(nonZero(record.value("active")));
    product->setIndex(integer(record.value("index")));
    product->setIndexInCategory(integer(record.value("indexInCategory")));
    product->setName(text(record.value("name")));
    product->setSubTitle(text(record.value("subtitle")));
    product->setDescriptionHTML(text(record.value("descHTML")));
    product->setDescriptionRTFD(text(record.value("descData")));
    product->setImageName(text(record.value("imageName")));
    product->setImageURL(text(record.value("imageUrl")));
    // "price1" is the unit price here, while option items and menus read "price".
    product->setUnitPrice(integer(record.value("price1")));
    // Option sets are set only when the key holds something other than null, so a product without
    // them keeps the option sets a fresh product has.
    const QVariant sets = record.value("optionsets");
    if (!isNull(sets))
        product->setOptionSets(each<StoreProductOptionSet>(list(sets), nestedOptionSet));
    return product;
}

// Adds the two keys that only the product list carries; in the whole catalog the category id comes
// from the enclosing category instead.
StoreProductPtr listedProduct(const QVariantMap& record)
{
    StoreProductPtr listed = product(record);
    listed->setCategoryId(text(record.value("categoryId")));
    listed->setDescriptionText(text(record.value("desc")));
    return listed;
}

// A product as a menu set of the whole catalog sums it up.
StoreProductPtr productSummary(const QVariantMap& record)
{
    auto product = std::make_shared<StoreProduct>();
    product->setObjectId(text(record.value("objectId")));
    product->setName(text(record.value("name")));
    // This record spells the key "subTitle", not "subtitle" as product records do, and its image
    // URL comes from "imageFile".
    product->setSubTitle(text(record.value("subTitle")));
    product->setDescriptionText(text(record.value("desc")));
    product->setImageURL(text(record.value("imageFile")));
    return product;
}

// A category from the category list, where "offset" gives the index and "filename" the image name;
// catalogCategory reads the same entity from the whole catalog with other keys.
StoreCategoryPtr category(const QVariantMap& record)
{
    auto category = std::make_shared<StoreCategory>();
    category->setObjectId(text(record.value("objectId")));
    category->setActive(nonZero(record.value("active")));
    category->setName(text(record.value("name")));
    category->setSubTitle(text(record.value("subtitle")));
    category->setIndex(integer(record.value("offset")));
    category->setCustomCategory(text(record.value("customCategory")));
    category->setImageName(text(record.value("filename")));
    category->setImageURL(text(record.value("imageFile")));
    return category;
}

// Collects the text "objectId" of each reference and skips those without one: for [{objectId a},
// {}, {objectId b}] the result is [a, b].
QStringList idsOf(const QVariantList& references)
{
    QStringList ids;
    ids.reserve(references.size());
    for (const QVariant& reference : references)
        if (const std::optional<QString> id = text(object(reference).value("objectId")))
            ids.append(*id);
    return ids;
}

// A set of a menu, with the ids of the products it offers.
StoreMenuSetPtr menuSetEntry(const QVariantMap& record)
{
    auto set = std::make_shared<StoreMenuSet>();
    set->setObjectId(text(record.value("objectId")));
    set->setName(text(record.value("name")));
    set->setProductItems(idsOf(list(record.value("setProductList"))));
    return set;
}

// The menu keys that the menu list and the whole catalog share; not the sets.
StoreCategoryPtr menu(const QVariantMap& record)
{
    auto menu = std::make_shared<StoreCategory>();
    // Menus share the category entity, and this flag is what marks one as a menu.
    menu->setIsMenu(true);
    menu->setObjectId(text(record.value("objectId")));
    menu->setActive(nonZero(record.value("active")));
    menu->setName(text(record.value("name")));
    menu->setImageName(text(record.value("imageName")));
    menu->setImageURL(text(record.value("menuImg")));
    menu->setUnitPrice(integer(record.value("price")));
    return menu;
}

StoreCategoryPtr listedMenu(const QVariantMap& record)
{
    StoreCategoryPtr listed = menu(record);
    listed->setSubTitle(text(record.value("subTitle")));
    // Here "sets" holds JSON text parsed by listInText; text that gives no list sets an empty set
    // list, while a null leaves the menu sets as a fresh entity has them.
    const QVariant sets = record.value("sets");
    if (!isNull(sets))
        listed->setMenuSets(each<StoreMenuSet>(listInText(sets).value_or(QVariantList()), menuSetEntry));
    return listed;
}

// Unlike nestedOptionSet this reads "description", and text under "options" that does not parse to
// a list gives an empty item list.
StoreProductOptionSetPtr modifierSet(const QVariantMap& record)
{
    auto set = std::make_shared<StoreProductOptionSet>();
    set->setObjectId(text(record.value("objectId")));
    set->setName(text(record.value("name")));
    set->setDescriptionText(text(record.value("description")));
    set->setSelectionType(integer(record.value("selectionType")));
    set->setOptionItems(
        each<StoreProductOptionItem>(listInText(record.value("options")).value_or(QVariantList()), optionItemReference));
    return set;
}

// When the text under "products" does not parse to a list, the set offers no products.
StoreMenuSetPtr menuSet(const QVariantMap& record)
{
    auto set = std::make_shared<StoreMenuSet>();
    set->setObjectId(text(record.value("objectId")));
    set->setName(text(record.value("name")));
    set->setProductItems(idsOf(listInText(record.value("products")).value_or(QVariantList())));
    return set;
}

// A category as the whole catalog sends it: "index" rather than "offset", a file checksum, and the
// image URL from "categImg".
StoreCategoryPtr catalogCategory(const QVariantMap& record)
{
    auto category = std::make_shared<StoreCategory>();
    category->setObjectId(text(record.value("objectId")));
    category->setActive(nonZero(record.value("active")));
    category->setName(text(record.value("name")));
    category->setIndex(integer(record.value("index")));
    category->setCustomCategory(text(record.value("customCategory")));
    category->setChecksum(text(record.value("fileChecksum")));
    category->setImageName(text(record.value("imageName")));
    category->setImageURL(text(record.value("categImg")));
    return category;
}

} // namespace

QList<StoreCategoryPtr> ImportCatalog::importCategories(const QVariant& records)
{
    return each<StoreCategory>(list(records), category);
}

QList<StoreProductPtr> ImportCatalog::importProducts(const QVariant& records)
{
    // Uses listedProduct, so each product also gets its categoryId and plain-text description.
    return each<StoreProduct>(list(records), listedProduct);
}

QList<StoreProductOptionSetPtr> ImportCatalog::importModifierSets(const QVariant& records)
{
    return each<StoreProductOptionSet>(list(records), modifierSet);
}

QList<StoreProductOptionItemPtr> ImportCatalog::importOptionItems(const QVariant& records)
{
    return each<StoreProductOptionItem>(list(records), optionItem);
}

QList<StoreCategoryPtr> ImportCatalog::importMenus(const QVariant& records)
{
    return each<StoreCategory>(list(records), listedMenu);
}

QList<StoreMenuSetPtr> ImportCatalog::importMenuSets(const QVariant& records)
{
    return each<StoreMenuSet>(list(records), menuSet);
}

void ImportCatalog::importCatalog(const QVariant& document, const CatalogCompletion& completion)
{
    const QVariantMap catalog = object(document);
    // menus and categories are separate lists of the same entity type; products gets category
    // products first, then menu-listed ones not seen yet.
    QList<StoreCategoryPtr> categories, menus;
    QList<StoreProductPtr> products;
    // The ids already in `products`: a linear search per menu-set product
    // would make large catalogs quadratic.
    QSet<QString> known;

    for (const QVariant& element : list(catalog.value("categories"))) {
        const QVariantMap record = object(element);
        StoreCategoryPtr category = catalogCategory(record);
        // Every product of a category is kept and its id recorded, even when the category is
        // dropped below as inactive; repeated ids among category products are not merged.
        for (const QVariant& productElement : list(record.value("products"))) {
            StoreProductPtr item = product(object(productElement));
            // The category id comes from the enclosing record, since no category key of the
            // product record is read here.
            item->setCategoryId(category->objectId());
            if (item->objectId())
                known.insert(*item->objectId());
            products.append(std::move(item));
        }
        // Only the category itself is filtered; its products were already appended above.
        if (category->active())
            categories.append(std::move(category));
    }

    for (const QVariant& element : list(catalog.value("menus"))) {
        const QVariantMap record = object(element);
        StoreCategoryPtr item = menu(record);
        const QVariant sets = record.value("sets");
        if (!isNull(sets)) {
            QList<StoreMenuSetPtr> menuSets;
            // In this document "sets" is a real array, not the JSON text that importMenus parses.
            for (const QVariant& setElement : list(sets)) {
                const QVariantMap setRecord = object(setElement);
                // menuSetEntry records the set's product ids; the inner loop adds the summaries
                // behind those ids to products.
                StoreMenuSetPtr set = menuSetEntry(setRecord);
                for (const QVariant& summaryElement : list(setRecord.value("setProductList"))) {
                    StoreProductPtr summary = productSummary(object(summaryElement));
                    const std::optional<QString> id = summary->objectId();
                    // A summary without an id is always appended, one with an id only the first
                    // time. Example: category product p1, then a menu set listing p1, p2, p2 gives
                    // products p1, p2, keeping the category's full record of p1.
                    if (!id || !known.contains(*id)) {
                        if (id)
                            known.insert(*id);
                        products.append(std::move(summary));
                    }
                }
                menuSets.append(std::move(set));
            }
            item->setMenuSets(std::move(menuSets));
        }
        menus.append(std::move(item));
    }

    // Called exactly once, synchronously, after both passes have filled all three lists.
    completion(menus, categories, products);
}

bool ImportCatalog::products(const QList<StoreProductPtr>& products, const StoreProductPtr& containsProduct)
{
    // A product without an id matches none: ids are how the server names products.
    if (!containsProduct || !containsProduct->objectId())
        return false;
    // Compares the optional ids, so a match needs an equal id present on both sides; null entries
    // in the list are skipped.
    for (const StoreProductPtr& product : products)
        if (product && product->objectId() == containsProduct->objectId())
            return true;
    return false;
}
