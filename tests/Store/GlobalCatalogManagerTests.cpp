/*
 * Tests the shared catalogue loader, which starts six reads (categories, products, menus, option
 * sets, option items, menu sets) and calls its one completion when they are done. Most tests
 * replace the reads with a fake that holds each completion until the test answers it, so answer
 * order and errors are chosen. A string of six list sizes shows what was stored. Because the
 * manager is a process-wide singleton, the fixture resets it and installs the fake before each
 * test, and removes both afterwards. The last test runs the real catalogue client against a local
 * HTTPS server whose answers come back out of order.
 */
#include "Platform/ParseClient.h"
#include "Store/CloudShopServices.h"
#include "Store/CloudShopSetup.h"
#include "Store/GlobalCatalogManager.h"
#include "Store/GlobalStore.h"
#include "Store/ParseStore.h"
#include "WebServices/OrvStoreAPI.h"
#include "Platform/HTTPClient.h"
#include "support/LocalHttpServer.h"
#include "support/TestEventLoop.h"

#include <QJsonDocument>
#include <algorithm>
#include <array>
#include <atomic>
#include <memory>

#include <gtest/gtest.h>

namespace {

using Manager = GlobalCatalogManager;

// The six reads in the order the loader starts them, with one answer each.
const std::array<const char*, 6> Reads = {"categories", "products", "menus", "optionSets", "optionItems", "menuSets"};

// Turns a JSON array literal into the QVariant list form that a read completion passes on.
QVariant records(const char* text)
{
    return QJsonDocument::fromJson(text).toVariant();
}

// Default answers for each read. With them the sizes come to "211121": 2 categories, 1 product, 1
// menu, 1 option set, 2 option items, 1 menu set. Categories and option items each repeat an
// objectId so lookups can be checked against the first of two. The option set names "o2", which
// exists, and "o9", which does not.
QVariant answerFor(const QString& read)
{
    if (read == "categories")
        return records(R"([{"objectId":"c1","name":"Pizza"},{"objectId":"c1","name":"Second"}])");
    if (read == "products")
        return records(R"([{"objectId":"p1","name":"Marg"}])");
    if (read == "menus")
        return records(R"([{"objectId":"m1","active":1}])");
    if (read == "optionSets")
        return records(R"([{"objectId":"os1","options":"[{\"objectId\":\"o2\"},{\"objectId\":\"o9\"}]"}])");
    if (read == "optionItems")
        return records(R"([{"objectId":"o2","name":"Cheese","price":90},{"objectId":"o2","name":"Later","price":1}])");
    // Every other name falls through to here, including "menuSets".
    return records(R"([{"objectId":"s1","products":"[]"}])");
}

// Holds each read's completion until the test answers it.
struct FakeCatalog {
    // Keyed by read name. A second request for a read still waiting would replace the held
    // completion, because QMap::insert overwrites.
    QMap<QString, Manager::ValueCompletion> pending;
    // One "name appId version" entry per request, in the order the loader made them.
    QStringList asked;

    Manager::CatalogReads reads()
    {
        auto read = [this](const QString& name) {
            // Captures this, so the fake must outlive the manager's use of these reads. TearDown
            // clears them before the fixture's fake is destroyed.
            return [this, name](const QString& appId, const QString& version, Manager::ValueCompletion completion) {
                asked << name + " " + appId + " " + version;
                pending.insert(name, std::move(completion));
            };
        };
        // The braces fill CatalogReads in its declared order, which must match the names given
        // here.
        return {read("categories"), read("products"), read("menus"), read("optionSets"), read("optionItems"),
                read("menuSets")};
    }
    void answer(const QString& name, const QVariant& list = {}, const std::optional<Error>& error = {})
    {
        ASSERT_TRUE(pending.contains(name)) << name.toStdString();
        // Any error sends an invalid QVariant. Otherwise the given list is sent, or the default
        // from answerFor when no list is given. The ASSERT_TRUE above returns early when the read
        // is not pending, so the test fails instead of calling a missing completion.
        pending.take(name)(error ? QVariant() : (list.isValid() ? list : answerFor(name)), error);
    }
};

// Counts completions and keeps the last error. The completion captures this, so each Outcome stays
// in scope until its load has completed.
struct Outcome {
    int calls = 0;
    std::optional<Error> error;
    Manager::Completion completion()
    {
        return [this](const std::optional<Error>& e) {
            ++calls;
            error = e;
        };
    }
};

class CatalogLoaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clears lists left behind by an earlier test before the fake reads go in.
        manager().reset();
        manager().setCatalogReads(fake.reads());
        manager().setAppId("a1");
        manager().setVersionAPI("100");
    }
    void TearDown() override
    {
        manager().reset();
        // Empty reads put the real catalogue client back, as the HTTPS test below relies on. This
        // also drops the lambdas that point at the fake.
        manager().setCatalogReads({});
        // No app options: as a test below shows, this clears the app id from every shared service.
        CloudShopSetup::configureWithAppOptions({});
    }
    static Manager& manager() { return Manager::sharedManager(); }

    // The size of each list, "-" for an absent one, in the loader's order.
    static std::string sizes()
    {
        // A null list prints "-", so "not loaded" and "loaded empty" ("0") look different.
        const auto size = [](const auto& list) { return list ? std::to_string(list->size()) : std::string("-"); };
        return size(manager().categories()) + size(manager().products()) + size(manager().menus())
            + size(manager().optionSets()) + size(manager().optionItems()) + size(manager().menuSets());
    }

    FakeCatalog fake;
};

TEST_F(CatalogLoaderTest, SixSuccessesInAnyOrderCompleteOnceAfterTheLast)
{
    // Starts sorted, so next_permutation walks all 720 orders of the six answers before it returns
    // false.
    std::array<int, 6> order = {0, 1, 2, 3, 4, 5};
    do {
        // Each pass resets the manager and sets the app and version again, as SetUp does.
        manager().reset();
        manager().setAppId("a1");
        manager().setVersionAPI("100");
        fake.asked.clear();
        Outcome outcome;
        manager().loadEverything(outcome.completion());
        // All six requests are made at once and in a fixed order, whatever order the answers will
        // come in.
        ASSERT_EQ(fake.asked.join(',').toStdString(),
                  "categories a1 100,products a1 100,menus a1 100,optionSets a1 100,optionItems a1 100,menuSets a1 100");
        for (int i = 0; i < 6; ++i) {
            // The completion must not run until the sixth answer, in every order.
            EXPECT_EQ(outcome.calls, 0);
            fake.answer(Reads[order[i]]);
        }
        ASSERT_EQ(outcome.calls, 1);
        EXPECT_FALSE(outcome.error);
        EXPECT_EQ(sizes(), "211121");
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(CatalogLoaderTest, OnlyTheFirstFailureCompletesAndSuccessfulListsAreStillStored)
{
    const Error down{"HTTP", 503, "down"};
    const Error refused{"StoreAPI", 500, "No"};
    struct Row {
        QList<std::pair<QString, std::optional<Error>>> answers;
        int completedAt; // answers given when the completion ran
        int errorCode;
        std::string sizes;
    };
    // Row one: categories fails on the third answer, so completion comes at 3 and categories keeps
    // its earlier 5 ("511121"). Row two: menus fails first, so completion comes at 1. The later
    // categories failure is not reported, and menus stays null ("51-121"). Row three: menuSets
    // fails last and keeps its earlier 5 ("211125").
    const QList<Row> rows = {
        {{{"menus", {}}, {"products", {}}, {"categories", down}, {"optionSets", {}}, {"optionItems", {}}, {"menuSets", {}}},
         3, 503, "511121"},
        {{{"menus", refused}, {"products", {}}, {"categories", down}, {"optionSets", {}}, {"optionItems", {}}, {"menuSets", {}}},
         1, 500, "51-121"},
        {{{"menus", {}}, {"products", {}}, {"categories", {}}, {"optionSets", {}}, {"optionItems", {}}, {"menuSets", refused}},
         6, 500, "211125"},
    };
    // The manager is not reset between rows. Lists that a row does not set are whatever the
    // previous row stored.
    for (const Row& row : rows) {
        // A previous load's lists: the failed read keeps its own.
        auto earlier = [](int n, auto make) {
            auto list = std::make_shared<QList<decltype(make())>>();
            for (int i = 0; i < n; ++i)
                list->append(make());
            return list;
        };
        manager().setCategories(earlier(5, [] { return std::make_shared<StoreCategory>(); }));
        manager().setMenuSets(earlier(5, [] { return std::make_shared<StoreMenuSet>(); }));
        // A null menus list lets a failed menus read show as "-" instead of a stale size.
        manager().setMenus(nullptr);
        Outcome outcome;
        manager().loadEverything(outcome.completion());
        int given = 0;
        for (const auto& [read, error] : row.answers) {
            fake.answer(read, {}, error);
            ++given;
            if (given < row.completedAt)
                EXPECT_EQ(outcome.calls, 0);
        }
        EXPECT_EQ(outcome.calls, 1);
        ASSERT_TRUE(outcome.error);
        EXPECT_EQ(outcome.error->code, row.errorCode);
        EXPECT_EQ(sizes(), row.sizes);
    }
}

TEST_F(CatalogLoaderTest, AnAnswerWithoutAListGivesAnEmptyList)
{
    Outcome outcome;
    manager().loadEverything(outcome.completion());
    for (const char* read : Reads)
        if (QString(read) != "menus")
            fake.answer(read);
    // Calls the completion directly, because answer() would swap an invalid list for the default.
    // A success that carries no list stores an empty menus list, so menus shows "0".
    fake.pending.take("menus")(QVariant(), std::nullopt);
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.error);
    EXPECT_EQ(sizes(), "210121");
}

TEST_F(CatalogLoaderTest, UpdateCategoriesReplacesOnlyTheCategories)
{
    Outcome load;
    manager().loadEverything(load.completion());
    for (const char* read : Reads)
        fake.answer(read);
    const auto products = manager().products();

    Outcome failed;
    // Only the categories read is made. A failure leaves the two loaded categories in place.
    manager().updateCategories(failed.completion());
    fake.answer("categories", {}, Error{"StoreAPI", 500, "No"});
    EXPECT_EQ(failed.calls, 1);
    EXPECT_EQ(failed.error->code, 500);
    EXPECT_EQ(manager().categories()->size(), 2);

    // The editor's list is the loader's own until a successful read replaces it.
    const auto editorsList = manager().categories();
    // The getter hands out the stored list itself, so this edit shows through the manager.
    editorsList->removeLast();
    EXPECT_EQ(manager().categories()->size(), 1);

    Outcome succeeded;
    manager().updateCategories(succeeded.completion());
    fake.answer("categories", records(R"([{"objectId":"c7"},{"objectId":"c8"},{"objectId":"c9"}])"));
    EXPECT_EQ(succeeded.calls, 1);
    EXPECT_FALSE(succeeded.error);
    EXPECT_EQ(manager().categories()->size(), 3);
    // Same shared pointer: the categories update left the products list untouched.
    EXPECT_EQ(manager().products(), products);
}

TEST_F(CatalogLoaderTest, LookupsAndOptionItemsFilledIn)
{
    // Before any load, lookups find nothing and every list is absent.
    EXPECT_FALSE(manager().categoryWithCategoryId("c1"));
    EXPECT_FALSE(manager().productWithProductId("p1"));
    EXPECT_FALSE(manager().optionItemWithOptionItemId("o2"));
    EXPECT_EQ(sizes(), "------");

    Outcome outcome;
    manager().loadEverything(outcome.completion());
    for (const char* read : Reads)
        fake.answer(read);
    // Of the two categories with "c1", the first one answered wins.
    EXPECT_EQ(manager().categoryWithCategoryId("c1")->name(), "Pizza"); // the first of two
    EXPECT_EQ(manager().productWithProductId("p1")->name(), "Marg");
    // Ids are matched case by case.
    EXPECT_FALSE(manager().productWithProductId("P1"));

    const auto items = *manager().optionSets()->first()->optionItems();
    manager().setProductOptionItems();
    ASSERT_EQ(manager().optionSets()->first()->optionItems()->size(), 2);
    EXPECT_EQ(manager().optionSets()->first()->optionItems()->at(0), items[0]); // the set keeps its own items
    EXPECT_EQ(items[0]->name(), "Cheese");
    EXPECT_EQ(items[0]->unitPrice(), 90);
    EXPECT_FALSE(items[1]->name()); // "o9" is no option item
    EXPECT_EQ(items[1]->unitPrice(), 0);
}

TEST_F(CatalogLoaderTest, OpeningAProjectWithoutCloudSettingsForgetsTheEarlierApp)
{
    // An app id with an https server URL is accepted. It sets the app id on every shared service,
    // and the version "100" is set without being given.
    ASSERT_TRUE(CloudShopSetup::configureWithAppOptions({{"appId", "a1"}, {"serverURL", "https://parse.example/"}}));
    EXPECT_EQ(OrvStoreAPI::sharedManager().appId(), "a1");
    EXPECT_EQ(OrvStoreAPI::sharedManager().versionAPI(), "100");
    EXPECT_EQ(GlobalStore::sharedStore().parseAppId(), "a1");
    EXPECT_EQ(GlobalStore::sharedStore().versionAPI(), "100");
    EXPECT_EQ(manager().appId(), "a1");
    EXPECT_EQ(manager().versionAPI(), "100");
    EXPECT_EQ(ParseClient::shared().applicationId(), "a1");
    EXPECT_EQ(ParseStore::sharedManager().appId(), "a1");

    Outcome first;
    manager().loadEverything(first.completion());
    for (const char* read : Reads)
        fake.answer(read);
    ASSERT_EQ(sizes(), "211121");
    GlobalStore::sharedStore().setGlobalSettings(std::make_shared<StoreGlobalSettings>());
    CloudShopSetup::installServices();
    ParseStore::sharedManager().sortCatalog();
    ASSERT_EQ(ParseStore::sharedManager().numberOfRecords(), 1);

    // A load in flight when the next project opens stores nothing of its app.
    Outcome inFlight;
    manager().loadEverything(inFlight.completion());
    fake.answer("categories");
    // The same app id without a server URL is refused, and the app is cleared. The answers that
    // follow, including the categories already answered, store nothing. The load completes once,
    // with an error.
    EXPECT_FALSE(CloudShopSetup::configureWithAppOptions({{"appId", "a1"}}));
    for (const char* read : {"products", "menus", "optionSets", "optionItems", "menuSets"})
        fake.answer(read);
    EXPECT_EQ(inFlight.calls, 1);
    ASSERT_TRUE(inFlight.error);
    EXPECT_EQ(sizes(), "------");
    EXPECT_FALSE(OrvStoreAPI::sharedManager().appId());
    EXPECT_FALSE(OrvStoreAPI::sharedManager().versionAPI());
    EXPECT_FALSE(GlobalStore::sharedStore().parseAppId());
    EXPECT_FALSE(GlobalStore::sharedStore().globalSettings());
    EXPECT_FALSE(manager().appId());
    EXPECT_FALSE(ParseClient::shared().isInitialized());
    EXPECT_EQ(ParseStore::sharedManager().appId(), "");
    EXPECT_EQ(ParseStore::sharedManager().numberOfRecords(), 0);
    EXPECT_TRUE(ParseStore::sharedManager().dbCategories().isEmpty());
    // Clears the services that installServices filled, for the part that follows.
    CloudShopServices::shared() = CloudShopServices();

    // And nothing is asked for without an app.
    Outcome offline;
    // With no app, nothing is requested. The error comes back through the event loop, so the test
    // waits for it.
    manager().loadEverything(offline.completion());
    ASSERT_TRUE(waitUntil([&] { return offline.calls == 1; }));
    EXPECT_TRUE(fake.pending.isEmpty());
    EXPECT_TRUE(offline.error);
}

TEST_F(CatalogLoaderTest, AnotherAppDropsTheCatalogButTheSameAppKeepsIt)
{
    CloudShopSetup::configureWithAppOptions({{"appId", "a1"}, {"serverURL", "https://p/"}});
    Outcome outcome;
    manager().loadEverything(outcome.completion());
    for (const char* read : Reads)
        fake.answer(read);
    // The same app and URL again keep the loaded lists.
    CloudShopSetup::configureWithAppOptions({{"appId", "a1"}, {"serverURL", "https://p/"}});
    EXPECT_EQ(sizes(), "211121");
    CloudShopSetup::configureWithAppOptions({{"appId", "a2"}, {"serverURL", "https://p/"}});
    EXPECT_EQ(sizes(), "------");
    EXPECT_EQ(OrvStoreAPI::sharedManager().appId(), "a2");

    // A backend that is not reached over https is no cloud shop.
    EXPECT_FALSE(CloudShopSetup::configureWithAppOptions({{"appId", "a3"}, {"serverURL", "http://p/"}}));
    EXPECT_FALSE(OrvStoreAPI::sharedManager().appId());
    EXPECT_FALSE(ParseClient::shared().isInitialized());
}

// The loader over the real catalogue client and a local store server whose
// answers arrive in another order than the requests went out.
TEST(CatalogLoaderOverHttps, LoadsThroughTheCatalogueClient)
{
    // The server uses its own certificate authority, which the client is told to trust. The
    // environment variable points the catalogue client at the server's port.
    LocalHttpServer server(LocalHttpServer::Scheme::Https);
    HTTPClient::shared().addTrustedCertificate(server.caCertificate());
    qputenv("ORVALIS_STORE_HOST", QString("127.0.0.1:%1").arg(server.port()).toUtf8());
    const auto answer = [](const QByteArray& body, int delayMs) {
        LocalHttpServer::Answer a = LocalHttpServer::Answer::text(body, 200, "application/json");
        a.delayMs = delayMs;
        return a;
    };
    // The delays make answers arrive as products, options, modifier sets, sets, menus, then
    // categories. That is not the order of the requests.
    server.route("GET", "/rest/getcategories", answer(R"({"result":200,"content":{"categories":[{"objectId":"c1"}]}})", 150));
    // A result sent as the string "200" counts as success too.
    server.route("GET", "/rest/getproducts", answer(R"({"result":"200","content":{"products":[{"objectId":"p1"},{"objectId":"p2"}]}})", 0));
    // This 404 still ends the load without error, and menus is stored as an empty list.
    server.route("GET", "/rest/getmenus", answer(R"({"result":404,"message":"Nothing"})", 100));
    server.route("GET", "/rest/getmodifiersets", answer(R"({"result":200,"content":{"modifiersets":[]}})", 50));
    server.route("GET", "/rest/getoptions", answer(R"({"result":200,"content":{"options":[{"objectId":"o1"}]}})", 25));
    server.route("GET", "/rest/getsets", answer(R"({"result":200,"content":{"sets":[{"objectId":"s1","products":"[]"}]}})", 75));

    GlobalCatalogManager& manager = GlobalCatalogManager::sharedManager();
    manager.reset();
    manager.setCatalogReads({});
    // The space checks that the query encodes the app id: "a%201".
    manager.setAppId("a 1");
    manager.setVersionAPI("100");
    Outcome outcome;
    manager.loadEverything(outcome.completion());
    ASSERT_TRUE(waitUntil([&] { return outcome.calls > 0; }));
    // Lets any late events run, so the single completion counted above is final.
    ASSERT_TRUE(settle());
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.error);
    EXPECT_EQ(manager.categories()->size(), 1);
    EXPECT_EQ(manager.products()->size(), 2);
    EXPECT_TRUE(manager.menus()->isEmpty());
    EXPECT_TRUE(manager.optionSets()->isEmpty());
    EXPECT_EQ(manager.menuSets()->size(), 1);
    const QList<LocalHttpServer::Request> requests = server.requests();
    ASSERT_EQ(requests.size(), 6);
    for (const auto& request : requests)
        EXPECT_EQ(request.rawQuery, "appId=a%201&version=100");

    // A refusal ends the load at once; the reads still on their way are stored when they come.
    server.route("GET", "/rest/getproducts", answer(R"({"result":500,"message":"Down"})", 0));
    // The categories answer waits until the refusal was heard, however slow this host.
    const auto categoriesLet = std::make_shared<std::atomic<bool>>(false);
    // The server holds this answer until the test sets the flag. The flag is atomic so the server
    // can read it while the test writes it.
    LocalHttpServer::Answer heldCategories = answer(R"({"result":200,"content":{"categories":[{"objectId":"c1"}]}})", 0);
    heldCategories.heldUntil = [categoriesLet] { return categoriesLet->load(); };
    server.route("GET", "/rest/getcategories", heldCategories);
    const auto firstCategories = manager.categories();
    Outcome failed;
    manager.loadEverything(failed.completion());
    ASSERT_TRUE(waitUntil([&] { return failed.calls > 0; }));
    // A body result of 500 becomes a StoreAPI error with that code and the body's message. It ends
    // the load before categories has answered.
    EXPECT_EQ(*failed.error, (Error{"StoreAPI", 500, "Down"}));
    EXPECT_EQ(manager.categories(), firstCategories); // its answer is still on the way
    *categoriesLet = true;
    // The categories answer is still stored after the load has failed. It replaces the list with a
    // new one.
    ASSERT_TRUE(waitUntil([&] { return manager.categories() != firstCategories; }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(failed.calls, 1);
    // The failed products read kept the two products from the first load.
    EXPECT_EQ(manager.products()->size(), 2); // the failed read keeps its list

    // This plain test has no fixture TearDown, so it clears the manager and the host override
    // itself.
    manager.reset();
    qunsetenv("ORVALIS_STORE_HOST");
}

} // namespace
