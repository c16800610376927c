/*
 * Tests StoreManager against the test server held in the ParseServerTest fixture. The save and get
 * helpers call the shared manager, wait on an Outcome callback and expect no error, while the
 * tests read raw columns through server to see what was actually stored. Tests cover creating and
 * updating a shop, finding one beyond a first page, deletion, picture upload, address text built
 * from a stores list, and the update path through the CloudShopServices hooks. The manager and the
 * services are process-wide, so the last test resets the services it replaced.
 */
#include "Store/StoreManager.h"

#include "CloudTestSupport.h"

namespace {

using StoreOutcome = Outcome<StoreStorePtr, std::optional<Error>>;

// Every field gets its own value, so a field mapped to the wrong column shows up on read-back.
StoreStorePtr fullShop()
{
    auto shop = std::make_shared<StoreStore>();
    shop->setActive(true);
    shop->setName(QString("Harbour"));
    shop->setInfos(QString("Open late"));
    shop->setAddress(QString("1 Quay"));
    shop->setAddress_2(QString("Unit 2"));
    shop->setZipCode(QString("29200"));
    shop->setCity(QString("Brest"));
    shop->setLatitude(48.39);
    shop->setLongitude(-4.49);
    shop->setMail(QString("shop@example.test"));
    shop->setPhoneNumber(QString("0102030405"));
    shop->setTakeAwayDelay(20);
    shop->setDeliveryDelay(45);
    shop->setPaymentAt(2);
    shop->setStripeActive(true);
    shop->setStripeLive(false);
    shop->setStripeTestPublishable(QString("pk_test"));
    shop->setStripeTestSecret(QString("sk_test"));
    shop->setStripeLivePublishable(QString("pk_live"));
    shop->setStripeLiveSecret(QString("sk_live"));
    shop->setDeliveryProvider(1);
    shop->setDelivery(3);
    return shop;
}

class StoreManagerTest : public ParseServerTest {
protected:
    // A nullopt objectId creates a new shop. The EXPECT checks let the helper return even on
    // failure, possibly a null pointer, so callers assert before using the result.
    StoreStorePtr save(const std::optional<QString>& objectId, const StoreStorePtr& shop)
    {
        StoreOutcome saved;
        StoreManager::sharedManager().saveStoreWithObjectId(objectId, shop, saved.callback());
        EXPECT_TRUE(saved.wait());
        EXPECT_FALSE(saved.get<1>());
        return saved.get<0>();
    }

    // For an unknown id this returns nullptr without an error, as the lookup test expects.
    ParseObjectPtr get(const QString& objectId)
    {
        Outcome<ParseObjectPtr, std::optional<Error>> found;
        StoreManager::sharedManager().getStoreWithStoreId(objectId, found.callback());
        EXPECT_TRUE(found.wait());
        EXPECT_FALSE(found.get<1>());
        return found.get<0>();
    }
};

}

TEST_F(StoreManagerTest, SavesANewShopAndReadsItBackById)
{
    const StoreStorePtr saved = save(std::nullopt, fullShop());
    ASSERT_TRUE(saved && saved->storeId());

    // fetch returns the raw stored columns. The live Stripe keys sit under stripeListPublishable
    // and stripeListSecret, and no stripeLivePublishable column exists.
    const QVariantMap columns = server->fetch("Store", *saved->storeId()).value_or(QVariantMap());
    EXPECT_EQ(columns.value("active"), QVariant(true));
    EXPECT_EQ(columns.value("stripeActive"), QVariant(true));
    EXPECT_EQ(columns.value("takeAwayDelay").toDouble(), 20.0);
    EXPECT_EQ(columns.value("stripeListPublishable").toString(), "pk_live");
    EXPECT_EQ(columns.value("stripeListSecret").toString(), "sk_live");
    EXPECT_FALSE(columns.contains("stripeLivePublishable"));

    const ParseObjectPtr object = get(*saved->storeId());
    ASSERT_TRUE(object);
    // storeFromCloudObject maps the columns back, and the object id becomes the shop's storeId.
    const StoreStorePtr read = StoreManager::storeFromCloudObject(object);
    const StoreStorePtr expected = fullShop();
    EXPECT_EQ(read->storeId(), saved->storeId());
    EXPECT_EQ(read->name(), expected->name());
    EXPECT_EQ(read->infos(), expected->infos());
    EXPECT_EQ(read->address_2(), expected->address_2());
    EXPECT_EQ(read->zipCode(), expected->zipCode());
    EXPECT_EQ(read->city(), expected->city());
    EXPECT_DOUBLE_EQ(read->latitude(), 48.39);
    EXPECT_DOUBLE_EQ(read->longitude(), -4.49);
    EXPECT_EQ(read->mail(), expected->mail());
    EXPECT_EQ(read->phoneNumber(), expected->phoneNumber());
    EXPECT_EQ(read->takeAwayDelay(), 20);
    EXPECT_EQ(read->deliveryDelay(), 45);
    EXPECT_EQ(read->paymentAt(), 2);
    EXPECT_TRUE(read->stripeActive());
    EXPECT_FALSE(read->stripeLive());
    EXPECT_EQ(read->stripeTestSecret(), expected->stripeTestSecret());
    EXPECT_EQ(read->stripeLivePublishable(), expected->stripeLivePublishable());
    EXPECT_EQ(read->stripeLiveSecret(), expected->stripeLiveSecret());
    EXPECT_EQ(read->deliveryProvider(), 1);
    EXPECT_EQ(read->delivery(), 3);
}

TEST_F(StoreManagerTest, SavingAShopWithoutTextsKeepsTheStoredTexts)
{
    const StoreStorePtr saved = save(std::nullopt, fullShop());
    ASSERT_TRUE(saved && saved->storeId());
    auto bare = std::make_shared<StoreStore>();
    bare->setTakeAwayDelay(5);
    // Updating with a bare shop keeps the stored texts its absent fields would cover. Plain fields
    // are still written: active becomes false and the delay of 5 replaces 20.
    const StoreStorePtr again = save(saved->storeId(), bare);
    EXPECT_EQ(again->storeId(), saved->storeId());
    const QVariantMap columns = server->fetch("Store", *saved->storeId()).value_or(QVariantMap());
    EXPECT_EQ(columns.value("name").toString(), "Harbour");
    EXPECT_EQ(columns.value("stripeTestSecret").toString(), "sk_test");
    EXPECT_EQ(columns.value("active"), QVariant(false));
    EXPECT_EQ(columns.value("takeAwayDelay").toInt(), 5);
}

TEST_F(StoreManagerTest, FindsAShopPastTheFirstPageAndMissesUnknownIds)
{
    // Emptying the class first makes the count exact at 102 rows, so a single page of 100 cannot
    // hold both the first and the last.
    server->deleteAll("Store");
    const std::optional<QString> first = server->create("Store", {{"name", "First"}});
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(server->create("Store", {{"name", QString("Filler %1").arg(i)}}));
    const std::optional<QString> last = server->create("Store", {{"name", "Last"}});
    ASSERT_TRUE(first && last);
    for (const QString& id : {*first, *last}) {
        const ParseObjectPtr object = get(id);
        ASSERT_TRUE(object) << id.toStdString();
        EXPECT_EQ(object->objectId(), id);
    }
    EXPECT_EQ(get("unknown123"), nullptr);

    Outcome<bool, std::optional<Error>> deleted;
    // The delete reports true, and a later lookup of that id finds nothing.
    StoreManager::sharedManager().deleteStoreWithObjectId(*last, deleted.callback());
    ASSERT_TRUE(deleted.wait());
    EXPECT_TRUE(deleted.get<0>());
    EXPECT_EQ(get(*last), nullptr);
}

TEST_F(StoreManagerTest, SetsAPictureOnAShopOrOnANewObject)
{
    const StoreStorePtr saved = save(std::nullopt, fullShop());
    ASSERT_TRUE(saved && saved->storeId());
    const QByteArray picture = pngBytes(Qt::magenta);

    struct Case {
        QString storeId;
        bool known;
    };
    // A known id updates that shop, matched by objectId and keeping its name. An unknown id
    // creates a new object that carries the id in its storeId column.
    for (const Case& c : {Case{*saved->storeId(), true}, Case{"no-such-shop", false}}) {
        Outcome<ParseFilePtr, std::optional<Error>> done;
        StoreManager::sharedManager().setImage(picture, "front.png", c.storeId, done.callback());
        ASSERT_TRUE(done.wait());
        ASSERT_FALSE(done.get<1>());
        ASSERT_TRUE(done.get<0>() && done.get<0>()->isSaved());
        EXPECT_EQ(server->download(done.get<0>()->url()), picture);

        QVariantMap holder;
        for (const QVariant& item : server->findAll("Store").value_or(QVariantList())) {
            const QVariantMap object = item.toMap();
            // The object holding the picture is the one whose DataManagerItemImage column equals
            // the file name.
            if (object.value("DataManagerItemImage") == "front.png"
                && (c.known ? object.value("objectId") == c.storeId : object.value("storeId") == c.storeId))
                holder = object;
        }
        ASSERT_FALSE(holder.isEmpty()) << c.storeId.toStdString();
        EXPECT_EQ(holder.value("imageFile").toMap().value("name"), done.get<0>()->name());
        if (c.known)
            EXPECT_EQ(holder.value("name").toString(), "Harbour");
    }

    // A refused file ends the chain before any object is written.
    const int stores = server->findAll("Store").value_or(QVariantList()).size();
    Outcome<ParseFilePtr, std::optional<Error>> refused;
    StoreManager::sharedManager().setImage(picture, "front.html", "another-shop", refused.callback());
    ASSERT_TRUE(refused.wait());
    EXPECT_EQ(refused.get<0>(), nullptr);
    EXPECT_TRUE(refused.get<1>());
    EXPECT_EQ(server->findAll("Store").value_or(QVariantList()).size(), stores);
}

TEST(StoreManagerAddress, FormatsTheEntryOfTheShop)
{
    StoreManager& manager = StoreManager::sharedManager();
    // setStores takes raw maps keyed by storeId, with address, address2, zipcode and city columns.
    manager.setStores(QVariantList{
        QVariantMap{{"storeId", "a"}, {"address", "1 Quay"}, {"address2", "Unit 2"}, {"zipcode", "29200"}, {"city", "Brest"}},
        QVariantMap{{"storeId", "b"}, {"city", "Quimper"}},
        QVariantMap{{"storeId", "c"}},
    });
    // Each present address line is preceded by a newline, then the zip code and city follow joined
    // by a space. A shop with only a city gives " Quimper", and a shop with none of these gives an
    // empty string.
    EXPECT_EQ(manager.addressWithStoreId("a"), QString("\n1 Quay\nUnit 2\n29200 Brest"));
    EXPECT_EQ(manager.addressWithStoreId("b"), QString(" Quimper"));
    EXPECT_EQ(manager.addressWithStoreId("c"), QString(""));
    // An unknown id, or no stores list at all, gives nullopt rather than an empty string.
    EXPECT_EQ(manager.addressWithStoreId("z"), std::nullopt);
    manager.setStores(std::nullopt);
    EXPECT_EQ(manager.addressWithStoreId("a"), std::nullopt);
}

TEST(StoreManagerSettings, UpdateGoesToTheSettingsServiceWithTheProjectsIds)
{
    CloudShopServices& services = CloudShopServices::shared();
    QStringList sent;
    // The hooks replace the service calls. updateStore takes the app id and API version from them
    // and passes the service's error back unchanged.
    services.appId = [] { return QString("app-7"); };
    services.versionAPI = [] { return QString("100"); };
    services.updateStore = [&](const StoreStorePtr& shop, const QString& appId, const QString& version,
                               CloudShopServices::StatusCompletion done) {
        sent << shop->name().value_or(QString()) << appId << version;
        done(Error{"StoreAPI", 500, "down"});
    };
    auto shop = std::make_shared<StoreStore>();
    shop->setName(QString("Harbour"));
    Outcome<std::optional<Error>> done;
    StoreManager::sharedManager().updateStore(shop, done.callback());
    ASSERT_TRUE(done.wait());
    EXPECT_EQ(sent, QStringList({"Harbour", "app-7", "100"}));
    ASSERT_TRUE(done.get<0>());
    EXPECT_EQ(done.get<0>()->code, 500);
    // Resetting the services removes the hooks, which capture this test's local list, before later
    // tests run.
    services = CloudShopServices();
}
