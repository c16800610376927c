/*
 * Tests the shared ParseStore cache through stubbed services. SetUp wires the loader lists, app id
 * and API version to fixture members, and refill() puts a fixed catalog into those members and
 * calls sortCatalog to copy it into the store. Each test then checks the id-keyed maps, the
 * ordered lists and the results of asynchronous fetches, creations and updates, whose callbacks
 * are awaited through Outcome. The store is a singleton, so SetUp and TearDown both reset it, and
 * every service a test relies on must be set before the store call that reads it.
 */
#include "Store/ParseStore.h"

#include "Platform/Log.h"
#include "Store/ProductManager.h"

#include "CloudTestSupport.h"

#include <QDir>

namespace {

// Builds a category entity from the given fields; `active` defaults to true, so only inactive
// entries need the extra argument.
StoreCategoryPtr parseCategory(const QString& id, qint32 index, const QString& name, bool active = true)
{
    auto entity = std::make_shared<StoreCategory>();
    entity->setObjectId(id);
    entity->setIndex(index);
    entity->setName(name);
    entity->setActive(active);
    return entity;
}

// The product's name is its id, so any tie-break by name among equal indexes follows the id.
StoreProductPtr parseProduct(const QString& id, qint32 index, bool active = true)
{
    auto entity = std::make_shared<StoreProduct>();
    entity->setObjectId(id);
    entity->setIndex(index);
    entity->setName(id);
    entity->setActive(active);
    return entity;
}

// The loader lambdas capture `this` and return the members by value when the store calls them, so
// a test can change loaderProducts after SetUp and the next sortCatalog sees the change.
class ParseStoreTest : public ServicesTest {
protected:
    void SetUp() override
    {
        store.resetStore();
        services.loadedCategories = [this] { return loaderCategories; };
        services.loadedProducts = [this] { return loaderProducts; };
        services.loadedMenus = [this] { return loaderMenus; };
        // The updateCategory test expects this id, while fetches use the id given to
        // store.setAppId instead.
        services.appId = [] { return QString("settings-app"); };
        services.versionAPI = [] { return QString("100"); };
    }
    // resetStore alone leaves the ordered record list in place (see the first test), so a refill
    // after it is what empties that list for the next test.
    void TearDown() override
    {
        store.resetStore();
        store.sortCatalog(); // the services are gone: an empty refill
        ServicesTest::TearDown();
    }

    // Fills the cache as the application does after the loader's fetch.
    void refill()
    {
        // Both categories have index 1, so their order must come from the names: "Cakes" (c1)
        // sorts before "Teas" (c2). c1 is inactive but is still expected in the cache.
        loaderCategories = {parseCategory("c2", 1, "Teas"), parseCategory("c1", 1, "Cakes", false)};
        // Listed out of order on purpose: indexes 2, 0, 1 must come out as p1, p2, p3. The
        // inactive p1 is expected to stay in the records.
        loaderProducts = {parseProduct("p3", 2), parseProduct("p1", 0, false), parseProduct("p2", 1)};
        // m2 is inactive, and the first test expects only m1 to survive the refill.
        loaderMenus = {parseCategory("m1", 0, "Lunch"), parseCategory("m2", 1, "Brunch", false)};
        for (auto& menu : loaderMenus)
            menu->setIsMenu(true);
        store.sortCatalog();
    }

    // A reference to the singleton, so all tests and SetUp/TearDown act on one shared store.
    ParseStore& store = ParseStore::sharedManager();
    QList<StoreCategoryPtr> loaderCategories;
    QList<StoreProductPtr> loaderProducts;
    QList<StoreCategoryPtr> loaderMenus;
};

// Maps entities to their object ids in list order, with an empty string for an entity that has no
// id.
QStringList parseIds(const auto& list)
{
    QStringList result;
    for (const auto& entity : list)
        result << entity->objectId().value_or(QString());
    return result;
}

}

// The completion runs with no error on success. It only sets `completed`, so a callback that never
// ran would also fail the check below.
TEST_F(ParseStoreTest, RefillKeepsActiveMenusOnlyAndOrdersTheCatalog)
{
    bool completed = false;
    refill();
    store.sortCatalog([&](const std::optional<Error>& error) { completed = !error; });
    EXPECT_TRUE(completed);
    EXPECT_EQ(store.dbMenus().keys(), QStringList({"m1"}));
    EXPECT_EQ(store.dbCategories().keys(), QStringList({"c1", "c2"})); // inactive categories go in
    EXPECT_EQ(parseIds(store.orderedCategories()), QStringList({"c1", "c2"})); // equal index: by name
    EXPECT_EQ(parseIds(store.orderedRecords()), QStringList({"p1", "p2", "p3"}));
    ASSERT_EQ(store.numberOfRecords(), 3);
    EXPECT_EQ(store.recordAtIndex(2)->objectId(), "p3");
    // With a null category, itemAtIndex indexes the whole ordered record list: index 0 is p1, and
    // 3 (the count) or -1 is out of range and gives nullptr.
    EXPECT_EQ(store.numberOfItemsInCategory(store.categoryWithUUID("c2")), 3);
    EXPECT_EQ(store.itemAtIndex(0, nullptr)->objectId(), "p1");
    EXPECT_EQ(store.itemAtIndex(3, nullptr), nullptr);
    EXPECT_EQ(store.itemAtIndex(-1, nullptr), nullptr);

    // The record list changes only with a refill.
    store.resetStore();
    EXPECT_FALSE(store.storeHasCategory());
    EXPECT_EQ(store.numberOfRecords(), 3);
}

// Starts from the refill's 3 records and 2 categories. Failed answers must leave both maps alone;
// an answered fetch replaces the map; an answer with neither list nor error clears it.
TEST_F(ParseStoreTest, ARefetchReplacesAMapOnlyWhenTheServerAnswered)
{
    refill();
    // The same `answer` and `list` are captured by reference in the stubs below, so resetting or
    // reassigning them later changes what the next fetch returns.
    std::optional<Error> answer = Error{"StoreAPI", 500, "Server error"};
    std::optional<QList<StoreProductPtr>> list;
    services.getProducts = [&](const QString& appId, const QString& version, auto done) {
        EXPECT_EQ(appId, "cache-app"); // the cache's own app id
        EXPECT_EQ(version, "100");
        done(list, answer);
    };
    // This stub always answers with no list. With the 500 error that keeps the cache; once
    // `answer` is reset it empties the categories.
    services.getCategories = [&](const QString&, const QString&, auto done) { done(std::nullopt, answer); };
    store.setAppId("cache-app");

    Outcome<std::optional<Error>> failed;
    store.updateProducts(failed.callback());
    ASSERT_TRUE(failed.wait());
    ASSERT_TRUE(failed.get<0>());
    EXPECT_EQ(failed.get<0>()->code, 500);
    EXPECT_EQ(store.dbRecords().size(), 3);
    EXPECT_EQ(store.numberOfRecords(), 3);
    Outcome<std::optional<Error>> failedCategories;
    store.updateCategories(failedCategories.callback());
    ASSERT_TRUE(failedCategories.wait());
    EXPECT_EQ(store.dbCategories().size(), 2);

    answer.reset();
    list = QList<StoreProductPtr>{parseProduct("p9", 0)};
    Outcome<std::optional<Error>> fetched;
    store.updateProducts(fetched.callback());
    ASSERT_TRUE(fetched.wait());
    EXPECT_FALSE(fetched.get<0>());
    EXPECT_EQ(store.dbRecords().keys(), QStringList({"p9"}));
    // The ordered list also shrinks to the fetched single product, so a successful updateProducts
    // re-sorts as well as replacing dbRecords.
    EXPECT_EQ(store.numberOfRecords(), 1);

    // No list in the answer (nothing found): the categories are gone, no error.
    Outcome<std::optional<Error>> empty;
    store.updateCategories(empty.callback());
    ASSERT_TRUE(empty.wait());
    EXPECT_FALSE(empty.get<0>());
    EXPECT_FALSE(store.storeHasCategory());
}

// c9 is not in the cache before the update. The service's refusal must keep it out, and acceptance
// must insert the very object passed in; the pointer comparison checks identity, not just equal
// fields.
TEST_F(ParseStoreTest, ARefusedCategoryUpdateLeavesTheCacheUnchanged)
{
    refill();
    std::optional<Error> answer = Error{"StoreProductsAPI", 403, "Refused"};
    services.updateCategory = [&](const StoreCategoryPtr&, const QString& appId, const QString&, auto done) {
        EXPECT_EQ(appId, "settings-app");
        done(answer);
    };
    const StoreCategoryPtr edited = parseCategory("c9", 4, "Coffees");

    Outcome<std::optional<Error>> refused;
    store.updateCategory("c9", edited, refused.callback());
    ASSERT_TRUE(refused.wait());
    EXPECT_TRUE(refused.get<0>());
    EXPECT_EQ(store.categoryWithUUID("c9"), nullptr);

    answer.reset();
    Outcome<std::optional<Error>> accepted;
    store.updateCategory("c9", edited, accepted.callback());
    ASSERT_TRUE(accepted.wait());
    EXPECT_FALSE(accepted.get<0>());
    EXPECT_EQ(store.categoryWithUUID("c9"), edited);
}

// Each case stubs createProduct's answer. A plain string id, or a map holding "objectId", becomes
// the record's id. An error clears the local id to nullopt. The record count stays 3 in every case
// because new records reach the list only through sortCatalog.
TEST_F(ParseStoreTest, CreatedRecordsTakeTheirIdButWaitForTheNextRefill)
{
    refill();
    struct Case {
        QVariant answer;
        std::optional<Error> error;
        std::optional<QString> expectedId;
    };
    const Case cases[] = {
        {QString("new-id"), std::nullopt, QString("new-id")},
        {QVariantMap{{"objectId", "in-record"}}, std::nullopt, QString("in-record")},
        {QVariant(), Error{"StoreProductsAPI", 400, "Bad"}, std::nullopt},
    };
    for (const Case& c : cases) {
        // Captures `c` by reference; it is reassigned before each call and the service answers
        // synchronously inside addRecord.
        services.createProduct = [&](const StoreProductPtr&, const QString&, const QString&, auto done) { done(c.answer, c.error); };
        auto created = std::make_shared<StoreProduct>();
        created->setObjectId(QString("local"));
        Outcome<std::optional<Error>> done;
        store.addRecord(created, done.callback());
        ASSERT_TRUE(done.wait());
        EXPECT_EQ(done.get<0>().has_value(), c.error.has_value());
        EXPECT_EQ(created->objectId(), c.expectedId);
        EXPECT_EQ(store.numberOfRecords(), 3);
    }

    // A refused category creation must also drop the local id, checked below as nullopt.
    services.createCategory = [](const StoreCategoryPtr&, const QString&, const QString&, auto done) {
        done(std::nullopt, Error{"StoreProductsAPI", 400, "Bad"});
    };
    const StoreCategoryPtr refused = parseCategory("local", 0, "Soups");
    Outcome<std::optional<Error>> done;
    store.addCategory(refused, done.callback());
    ASSERT_TRUE(done.wait());
    EXPECT_TRUE(done.get<0>());
    EXPECT_EQ(refused->objectId(), std::nullopt);
}

// Four products cover the cases: a picture already on disk, a missing one, a name that climbs out
// of the folder, and one with no URL. The category shares the missing file name but has its own
// URL. Only the two entries for shared.jpg are expected, products first.
TEST_F(ParseStoreTest, OnlyMissingPicturesAreQueued)
{
    QList<QStringList> queued;
    services.addImageToDownload = [&](const QString& url, const QString& folder, const QString& name) {
        queued.append({url, folder, name});
    };
    loaderProducts = {parseProduct("p1", 0), parseProduct("p2", 1), parseProduct("p3", 2), parseProduct("p4", 3)};
    loaderProducts[0]->setImageName(QString("present.jpg"));
    loaderProducts[1]->setImageName(QString("shared.jpg"));
    loaderProducts[2]->setImageName(QString("../outside.jpg")); // never a path out of the folder
    loaderProducts[3]->setImageName(QString("nourl.jpg"));
    loaderCategories = {parseCategory("c1", 0, "Teas")};
    loaderCategories[0]->setImageName(QString("shared.jpg"));
    for (const auto& entity : loaderProducts)
        entity->setImageURL("https://cdn.example.test/" + entity->imageName().value());
    loaderProducts[3]->setImageURL(std::nullopt);
    loaderCategories[0]->setImageURL(QString("https://cdn.example.test/c1.jpg"));
    store.sortCatalog();

    const QString folder = store.cacheImagesPath();
    EXPECT_TRUE(folder.endsWith("/Store/Images"));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    writeFile(folder + "/present.jpg", "jpeg");
    // Removed so the file is missing even if an earlier run left it behind.
    QFile::remove(folder + "/shared.jpg");

    // With a download queue present, loadStoreImages reports no error; it only queues.
    EXPECT_FALSE(store.loadStoreImages());
    const QList<QStringList> expected{
        {"https://cdn.example.test/shared.jpg", folder, "shared.jpg"},
        {"https://cdn.example.test/c1.jpg", folder, "shared.jpg"},
    };
    EXPECT_EQ(queued, expected);

    // Without a download queue the pictures that are missing name it.
    services.addImageToDownload = nullptr;
    const std::optional<Error> missing = store.loadStoreImages();
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->description, CloudShopServices::missingService("addImageToDownload").description);
    QFile::remove(folder + "/present.jpg");
}

// Pictures added on the server while the project is open: each refetch
// queues those of records that are new or whose picture changed, once.
TEST_F(ParseStoreTest, ARefetchQueuesTheNewPicturesItBrings)
{
    QStringList queued;
    services.addImageToDownload = [&](const QString& url, const QString&, const QString& name) { queued << name + " " + url; };
    // Generic lambda so it serves both products and categories; the URL is always derived from the
    // file name.
    const auto pictured = [](auto entity, const QString& name) {
        entity->setImageName(name);
        entity->setImageURL("https://cdn.example.test/" + name);
        return entity;
    };
    loaderProducts = {pictured(parseProduct("p1", 0), "old.jpg")};
    store.sortCatalog(); // the open queued p1's picture
    const QString folder = store.cacheImagesPath();
    // there.jpg is on disk before any fetch, so p3's picture in the first step counts as present.
    writeFile(folder + "/there.jpg", "jpeg");
    QList<StoreProductPtr> served;
    QList<StoreCategoryPtr> servedCategories;
    services.getProducts = [&](const QString&, const QString&, auto done) { done(served, std::nullopt); };
    services.getCategories = [&](const QString&, const QString&, auto done) { done(servedCategories, std::nullopt); };

    struct Step {
        const char* name;
        QList<StoreProductPtr> products;
        QList<StoreCategoryPtr> categories;
        QStringList queued;
    };
    // Each step serves a new server state. Step two repeats p2's picture and must queue nothing.
    // Step three changes p2's picture and adds a pictured category, and both are expected in that
    // order.
    const Step steps[] = {
        {"new products; one picture already cached",
         {pictured(parseProduct("p1", 0), "old.jpg"), pictured(parseProduct("p2", 1), "new.jpg"),
          pictured(parseProduct("p3", 2), "there.jpg")},
         {},
         {"new.jpg https://cdn.example.test/new.jpg"}},
        {"the same again", {pictured(parseProduct("p2", 1), "new.jpg")}, {}, {}},
        {"a changed picture and a new category",
         {pictured(parseProduct("p2", 1), "changed.jpg")},
         {pictured(parseCategory("c1", 0, "Teas"), "teas.jpg")},
         {"changed.jpg https://cdn.example.test/changed.jpg", "teas.jpg https://cdn.example.test/teas.jpg"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Cleared per step, so each expectation covers only that step's two fetches.
        queued.clear();
        served = step.products;
        servedCategories = step.categories;
        Outcome<std::optional<Error>> products, categories;
        store.updateProducts(products.callback());
        store.updateCategories(categories.callback());
        ASSERT_TRUE(products.wait() && categories.wait());
        EXPECT_EQ(queued, step.queued);
    }
    QFile::remove(folder + "/there.jpg");
}

// With loadedProducts unset, the refill reports the missing service and leaves zero records, but
// the categories list is still loaded.
TEST_F(ParseStoreTest, ARefillWithoutTheLoadersListsNamesWhatIsMissing)
{
    refill();
    services.loadedProducts = nullptr;
    std::optional<Error> answer;
    int calls = 0;
    store.sortCatalog([&](const std::optional<Error>& error) {
        ++calls;
        answer = error;
    });
    // The count is read right after sortCatalog returns, so this also checks that the error
    // callback runs synchronously.
    ASSERT_EQ(calls, 1); // before sortCatalog returns
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->description, CloudShopServices::missingService("loadedProducts").description);
    EXPECT_EQ(store.numberOfRecords(), 0);
    EXPECT_EQ(store.dbCategories().size(), 2) << "the lists that are there still refill";
}

// saveStore writes to the folder given by setPath. loadStoreWithPath must restore the maps, the
// record order and field values, and adopt that folder as the path.
TEST_F(ParseStoreTest, OwnFileRoundTripsAndAMissingFileEmptiesTheCache)
{
    refill();
    QTemporaryDir folder;
    store.setPath(folder.path());
    store.saveStore();
    store.resetStore();
    ASSERT_TRUE(store.loadStoreWithPath(folder.path()));
    EXPECT_EQ(store.path(), folder.path());
    EXPECT_EQ(store.dbCategories().keys(), QStringList({"c1", "c2"}));
    EXPECT_EQ(store.dbMenus().keys(), QStringList({"m1"}));
    EXPECT_EQ(parseIds(store.orderedRecords()), QStringList({"p1", "p2", "p3"}));
    EXPECT_EQ(store.categoryWithUUID("c2")->name(), "Teas");

    QTemporaryDir empty;
    // A folder without a store file makes the load return false and empties categories, records
    // and menus, rather than keeping the restored data.
    EXPECT_FALSE(store.loadStoreWithPath(empty.path()));
    EXPECT_FALSE(store.storeHasCategory());
    EXPECT_TRUE(store.dbRecords().isEmpty());
    EXPECT_TRUE(store.dbMenus().isEmpty());

    LogCapture log;
    // The parent folders do not exist, so the save must fail and log it.
    store.setPath(empty.filePath("missing/folder"));
    store.saveStore();
    // The write logs the full detail of its failure; the store says its own line last.
    ASSERT_FALSE(log.lines().isEmpty());
    EXPECT_TRUE(log.lines().last().startsWith("Store File not saved in ParseStore"));
}

// Only loader services are stubbed here, so getCategories is missing. updateCategories must report
// that through its callback, and only later, not before it returns.
TEST_F(ParseStoreTest, MissingServicesFailTheCallInsteadOfCrashing)
{
    Outcome<std::optional<Error>> done;
    store.updateCategories(done.callback());
    EXPECT_EQ(done.calls(), 0); // never inside the call
    ASSERT_TRUE(done.wait());
    EXPECT_TRUE(done.get<0>());
}
