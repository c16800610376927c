/*
 * Checks ImportCatalog's static converters from parsed JSON into catalog objects: categories,
 * products with nested option sets, option items, modifier sets, menu sets, menus, and a whole
 * catalog handed to one callback. The helpers turn objects into strings with textOrDash, so a
 * whole record compares in one expectation. The cases fix which keys each converter reads and how
 * numbers, texts, booleans and null convert. They also cover nested lists given as JSON text
 * inside a string, and which records the whole-catalog import keeps, merges or drops.
 */
#include "Store/ImportCatalog.h"
#include "Store/OptionalText.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// Bad JSON fails the test but still returns a variant, which is null in that case.
QVariant catalogJson(const char* text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
    return document.toVariant();
}

// "absent" for a missing list and "" for an empty one keep those two cases apart.
std::string idList(const std::optional<QStringList>& list)
{
    return list ? list->join(',').toStdString() : "absent";
}

// Fields are joined with "|" in a fixed order, and a missing text shows as "-".
std::string categoryLine(const StoreCategoryPtr& c)
{
    return textOrDash(c->objectId()) + "|" + (c->active() ? "on" : "off") + "|" + textOrDash(c->name()) + "|" + textOrDash(c->subTitle()) + "|"
        + std::to_string(c->index()) + "|" + textOrDash(c->customCategory()) + "|" + textOrDash(c->imageName()) + "|"
        + textOrDash(c->imageURL());
}

} // namespace

TEST(ImportCatalog, CategoryRecords)
{
    struct Row {
        const char* record;
        std::string category;
    };
    // Traced rows: "offset" feeds index and truncates toward zero (2.9 gives 2, -2.9 gives -2). A
    // text offset "3" reads as 3, and a null offset reads 0. "subtitle" feeds subTitle, "filename"
    // feeds imageName, "imageFile" feeds imageURL, and unknown keys are ignored.
    const Row rows[] = {
        {R"({"objectId":"c1","active":1,"name":"Pizza","subtitle":"S","offset":2.9,"customCategory":"x",
             "filename":"p.jpg","imageFile":"https://i/p.jpg","unknown":5})",
         "c1|on|Pizza|S|2|x|p.jpg|https://i/p.jpg"},
        {R"({"objectId":"c2","active":true,"offset":"3"})", "c2|on|-|-|3|-|-|-"},
        {R"({"objectId":"c3","active":null,"offset":null,"subtitle":null})", "c3|off|-|-|0|-|-|-"},
        {R"({"objectId":"c4","active":0,"offset":-2.9})", "c4|off|-|-|-2|-|-|-"},
        // Only numbers and booleans are flags; a text is no number here.
        {R"({"objectId":"c5","active":"1","name":7})", "c5|off|-|-|0|-|-|-"},
        {R"({})", "-|off|-|-|0|-|-|-"},
    };
    for (const Row& row : rows) {
        // Each record is wrapped in an array because importCategories reads a list.
        const QList<StoreCategoryPtr> result = ImportCatalog::importCategories(catalogJson((QByteArray("[") + row.record + "]").constData()));
        ASSERT_EQ(result.size(), 1);
        EXPECT_EQ(categoryLine(result.first()), row.category) << row.record;
    }
    // A null variant gives an empty list.
    EXPECT_TRUE(ImportCatalog::importCategories({}).isEmpty());
    EXPECT_TRUE(ImportCatalog::importCategories(catalogJson("[]")).isEmpty());
    // Nothing is filtered or sorted.
    const auto two = ImportCatalog::importCategories(catalogJson(R"([{"objectId":"b","active":0,"offset":9},{"objectId":"a","offset":1}])"));
    ASSERT_EQ(two.size(), 2);
    EXPECT_EQ(textOrDash(two[0]->objectId()) + textOrDash(two[1]->objectId()), "ba");
}

TEST(ImportCatalog, ProductsWithNestedOptionSets)
{
    // Products read "index" and "indexInCategory" rather than "offset", and "imageUrl" rather than
    // "imageFile". The text index "4" reads as 4.
    const auto products = ImportCatalog::importProducts(catalogJson(R"([
        {"objectId":"p1","active":1,"categoryId":"c1","index":"4","indexInCategory":2,"name":"Marg","subtitle":"s",
         "desc":"d","descHTML":"<b>","imageName":"m.jpg","imageUrl":"https://i/m","price1":"12.50","taxes":[1],
         "optionsets":[{"objectId":"os1","name":"Size","selectionType":2,
                        "options":[{"objectId":"o1","name":"L","price":150},{"objectId":"o2","name":"XL","price":250.7}]},
                       {"objectId":"os2"}]},
        {"objectId":"p2","optionsets":null},
        {"objectId":"p3","optionsets":[]}
    ])"));
    ASSERT_EQ(products.size(), 3);
    const StoreProductPtr& p = products[0];
    EXPECT_EQ(textOrDash(p->categoryId()) + textOrDash(p->name()) + textOrDash(p->subTitle()) + textOrDash(p->descriptionText()) + textOrDash(p->descriptionHTML())
                  + textOrDash(p->imageName()) + textOrDash(p->imageURL()),
              "c1Margsd<b>m.jpghttps://i/m");
    EXPECT_TRUE(p->active());
    EXPECT_EQ(p->index(), 4);
    EXPECT_EQ(p->indexInCategory(), 2);
    EXPECT_EQ(p->unitPrice(), 12); // no scaling: the leading integer of the text
    ASSERT_TRUE(p->optionSets());
    ASSERT_EQ(p->optionSets()->size(), 2);
    const StoreProductOptionSetPtr& size = p->optionSets()->at(0);
    EXPECT_EQ(textOrDash(size->objectId()) + textOrDash(size->name()), "os1Size");
    EXPECT_EQ(size->selectionType(), 2);
    ASSERT_TRUE(size->optionItems());
    ASSERT_EQ(size->optionItems()->size(), 2);
    EXPECT_EQ(textOrDash(size->optionItems()->at(1)->name()), "XL");
    // A fractional price of 250.7 truncates to 250.
    EXPECT_EQ(size->optionItems()->at(1)->unitPrice(), 250);
    // A nested set without "options" still gets a list.
    ASSERT_TRUE(p->optionSets()->at(1)->optionItems());
    EXPECT_TRUE(p->optionSets()->at(1)->optionItems()->isEmpty());
    // A null "optionsets" leaves the list absent, while [] gives a present, empty list.
    EXPECT_FALSE(products[1]->optionSets());
    ASSERT_TRUE(products[2]->optionSets());
    EXPECT_TRUE(products[2]->optionSets()->isEmpty());
}

TEST(ImportCatalog, OptionItemsModifierSetsAndMenuSetsFromJSONText)
{
    // A text price "90" reads as 90, and a null price reads as 0.
    const auto items = ImportCatalog::importOptionItems(catalogJson(R"([{"objectId":"o1","name":"Cheese","price":"90"},{"price":null}])"));
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(textOrDash(items[0]->name()), "Cheese");
    EXPECT_EQ(items[0]->unitPrice(), 90);
    EXPECT_EQ(items[1]->unitPrice(), 0);

    // Here "options" is JSON text that gets parsed a second time. Only ids come through, in the
    // given order. Text that is not JSON, or that holds an object instead of an array, gives an
    // empty list rather than none.
    const auto sets = ImportCatalog::importModifierSets(catalogJson(R"([
        {"objectId":"m1","name":"Extras","description":"d","selectionType":1,
         "options":"[{\"objectId\":\"o3\"},{\"objectId\":\"o1\"},{\"objectId\":\"o2\"}]"},
        {"objectId":"m2","options":"not json"},
        {"objectId":"m3","options":"{\"objectId\":\"o1\"}"}
    ])"));
    ASSERT_EQ(sets.size(), 3);
    EXPECT_EQ(textOrDash(sets[0]->descriptionText()), "d");
    ASSERT_TRUE(sets[0]->optionItems());
    QStringList referenced;
    for (const auto& item : *sets[0]->optionItems()) {
        referenced << item->objectId().value_or("?");
        EXPECT_FALSE(item->name());
        EXPECT_EQ(item->unitPrice(), 0);
    }
    EXPECT_EQ(referenced.join(',').toStdString(), "o3,o1,o2");
    for (int i : {1, 2}) {
        ASSERT_TRUE(sets[i]->optionItems());
        EXPECT_TRUE(sets[i]->optionItems()->isEmpty());
    }

    // "products" is also JSON text. Duplicate ids stay, so "p2,p1,p2" is kept as is, and text that
    // fails to parse gives an empty list.
    const auto menuSets = ImportCatalog::importMenuSets(catalogJson(R"([
        {"objectId":"s1","name":"Drinks","products":"[{\"objectId\":\"p2\"},{\"objectId\":\"p1\"},{\"objectId\":\"p2\"}]"},
        {"objectId":"s2","name":"Empty","products":"oops"}
    ])"));
    ASSERT_EQ(menuSets.size(), 2);
    EXPECT_EQ(idList(menuSets[0]->productItems()), "p2,p1,p2");
    EXPECT_EQ(idList(menuSets[1]->productItems()), "");
}

TEST(ImportCatalog, Menus)
{
    // importMenus reads "subTitle" and ignores lowercase "subtitle". It takes "menuImg" as the
    // image URL and "price" as unitPrice, and parses "sets" from text. A set without
    // "setProductList" gets an empty list. A null "sets" leaves menuSets absent, while broken text
    // gives an empty list.
    const auto menus = ImportCatalog::importMenus(catalogJson(R"([
        {"objectId":"m1","active":0,"name":"Lunch","subTitle":"Sub","subtitle":"wrong","imageName":"l.jpg",
         "menuImg":"https://i/l","price":1290,
         "sets":"[{\"objectId\":\"s1\",\"name\":\"Main\",\"setProductList\":[{\"objectId\":\"p1\",\"name\":\"x\"},{\"objectId\":\"p2\"}]},{\"objectId\":\"s2\",\"setProductList\":[]},{\"objectId\":\"s3\"}]"},
        {"objectId":"m2","sets":null},
        {"objectId":"m3","sets":"[broken"}
    ])"));
    ASSERT_EQ(menus.size(), 3);
    for (const auto& menu : menus)
        EXPECT_TRUE(menu->isMenu());
    const StoreCategoryPtr& lunch = menus[0];
    EXPECT_FALSE(lunch->active()); // returned all the same
    EXPECT_EQ(textOrDash(lunch->subTitle()) + textOrDash(lunch->imageName()) + textOrDash(lunch->imageURL()), "Subl.jpghttps://i/l");
    EXPECT_EQ(lunch->unitPrice(), 1290);
    ASSERT_TRUE(lunch->menuSets());
    ASSERT_EQ(lunch->menuSets()->size(), 3);
    EXPECT_EQ(textOrDash(lunch->menuSets()->at(0)->name()), "Main");
    EXPECT_EQ(idList(lunch->menuSets()->at(0)->productItems()), "p1,p2");
    EXPECT_EQ(idList(lunch->menuSets()->at(1)->productItems()), "");
    EXPECT_EQ(idList(lunch->menuSets()->at(2)->productItems()), "");
    EXPECT_FALSE(menus[1]->menuSets());
    ASSERT_TRUE(menus[2]->menuSets());
    EXPECT_TRUE(menus[2]->menuSets()->isEmpty());
}

TEST(ImportCatalog, WholeCatalog)
{
    // In a whole catalog, "sets" is a real array rather than text. Categories read "index",
    // "fileChecksum" and "categImg", and products read "descData" for the RTFD description.
    const QVariant document = catalogJson(R"({
        "categories":[
            {"objectId":"c1","active":1,"name":"Pizza","index":2,"fileChecksum":"AB","imageName":"c.jpg","categImg":"https://i/c",
             "products":[{"objectId":"p1","active":1,"name":"Marg","descData":"rtfd","price1":900,"categoryId":"ignored",
                          "optionsets":[{"objectId":"os1","options":[{"objectId":"o1","name":"L","price":1}]}]},
                         {"objectId":"p2","name":"Reg"}]},
            {"objectId":"c2","active":0,"name":"Hidden","products":[{"objectId":"p3","name":"Secret"}]},
            {"objectId":"c3","active":1,"name":"Empty"}
        ],
        "menus":[
            {"objectId":"m1","active":0,"name":"Lunch","subTitle":"not read","price":1500,
             "sets":[{"objectId":"s1","name":"Main","setProductList":[
                 {"objectId":"p1","name":"Other name"},{"objectId":"p9","name":"Cola","subTitle":"33cl","desc":"d","imageFile":"https://i/k"},
                 {"objectId":"p9","name":"Cola again"}]}]},
            {"objectId":"m2","active":1,"sets":null}
        ]})");
    int calls = 0;
    QList<StoreCategoryPtr> menus, categories;
    QList<StoreProductPtr> products;
    // The callback runs once, before importCatalog returns, with menus, categories and products.
    ImportCatalog::importCatalog(document, [&](const auto& m, const auto& c, const auto& p) {
        ++calls;
        menus = m;
        categories = c;
        products = p;
    });
    ASSERT_EQ(calls, 1);

    QStringList names;
    for (const auto& c : categories)
        names << c->objectId().value_or("?");
    // c2 is inactive, so it is dropped from the categories.
    EXPECT_EQ(names.join(',').toStdString(), "c1,c3"); // the inactive category is left out ...
    EXPECT_EQ(textOrDash(categories[0]->checksum()) + textOrDash(categories[0]->imageName()) + textOrDash(categories[0]->imageURL()), "ABc.jpghttps://i/c");
    EXPECT_EQ(categories[0]->index(), 2);

    QStringList productLines;
    for (const auto& p : products)
        productLines << p->objectId().value_or("?") + ":" + p->categoryId().value_or("-") + ":" + p->name().value_or("-");
    // ... but not its products; the first record of a product wins; a menu adds a product once.
    EXPECT_EQ(productLines.join(' ').toStdString(), "p1:c1:Marg p2:c1:Reg p3:c2:Secret p9:-:Cola");
    EXPECT_EQ(textOrDash(products[0]->descriptionRTFD()), "rtfd");
    EXPECT_EQ(products[0]->unitPrice(), 900);
    ASSERT_TRUE(products[0]->optionSets());
    EXPECT_EQ(textOrDash(products[0]->optionSets()->at(0)->optionItems()->at(0)->name()), "L");
    EXPECT_EQ(textOrDash(products[3]->subTitle()) + textOrDash(products[3]->descriptionText()) + textOrDash(products[3]->imageURL()), "33cldhttps://i/k");

    ASSERT_EQ(menus.size(), 2); // whatever their flag
    // Unlike importMenus, the whole-catalog import does not read the menu's "subTitle".
    EXPECT_FALSE(menus[0]->subTitle());
    EXPECT_EQ(menus[0]->unitPrice(), 1500);
    ASSERT_TRUE(menus[0]->menuSets());
    EXPECT_EQ(idList(menus[0]->menuSets()->at(0)->productItems()), "p1,p9,p9"); // duplicates stay in the set
    EXPECT_FALSE(menus[1]->menuSets());

    // A null document still calls the callback once, with three empty lists.
    ImportCatalog::importCatalog({}, [&](const auto& m, const auto& c, const auto& p) {
        ++calls;
        EXPECT_TRUE(m.isEmpty() && c.isEmpty() && p.isEmpty());
    });
    EXPECT_EQ(calls, 2);
}

TEST(ImportCatalog, ProductsContainsProduct)
{
    // Builds a product that carries only an object id, which is all the membership check compares.
    auto product = [](std::optional<QString> id) {
        auto p = std::make_shared<StoreProduct>();
        p->setObjectId(std::move(id));
        return p;
    };
    const QList<StoreProductPtr> list = {product("a"), product("b")};
    // Matching is by object id and is case-sensitive. An empty list never matches, and a missing
    // id never matches even another missing id.
    EXPECT_TRUE(ImportCatalog::products(list, product("b")));
    EXPECT_FALSE(ImportCatalog::products(list, product("B")));
    EXPECT_FALSE(ImportCatalog::products({}, product("a")));
    EXPECT_FALSE(ImportCatalog::products({product(std::nullopt)}, product(std::nullopt)));
}
