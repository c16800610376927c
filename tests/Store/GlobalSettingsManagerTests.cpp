/*
 * Checks the shared GlobalSettingsManager against a local HTTPS server, whose host goes in through
 * ORVALIS_STORE_HOST. SetUp also sets the app id and API version on the shared GlobalStore, and
 * TearDown clears them. Each test routes a canned JSON answer, starts an asynchronous request with
 * a completion that records what it got, and runs the event loop until that completion fires. The
 * cases cover how shops are filtered and ordered, how missing or malformed parts read, how a save
 * chooses create or update from the recorded settings id, and that the currency table comes back
 * as a copy.
 */
#include "Platform/HTTPClient.h"
#include "Store/GlobalSettingsManager.h"
#include "Store/GlobalStore.h"
#include "support/LocalHttpServer.h"
#include "support/TestEventLoop.h"

#include <gtest/gtest.h>

namespace {

using Answer = LocalHttpServer::Answer;

// Every route here answers HTTP 200 with a JSON type. Failures are reported only through the
// "result" code inside the body.
Answer jsonAnswer(const QByteArray& body)
{
    return Answer::text(body, 200, "application/json");
}

// Records what one completion receives, and counts calls so a second delivery shows up. The
// completion captures this, so the Read must stay alive until the request has answered.
struct Read {
    int calls = 0;
    StoreGlobalSettingsPtr settings;
    std::optional<Error> error;
    GlobalSettingsManager::SettingsCompletion completion()
    {
        return [this](const StoreGlobalSettingsPtr& s, const std::optional<Error>& e) {
            ++calls;
            settings = s;
            error = e;
        };
    }
};

// Gives "absent" when the settings or their shop list are missing, so an empty list ("") stays
// distinct from no list. A shop without an id shows as "?".
std::string shopIds(const StoreGlobalSettingsPtr& settings)
{
    if (!settings || !settings->stores())
        return "absent";
    QStringList ids;
    for (const StoreStorePtr& store : *settings->stores())
        ids << store->storeId().value_or("?");
    return ids.join(',').toStdString();
}

class SettingsManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The local server signs with its own CA, and the shared client must trust it to accept
        // the HTTPS connection.
        HTTPClient::shared().addTrustedCertificate(server.caCertificate());
        // Points the store host at this server's random port. It has to be set before any request
        // is built.
        qputenv("ORVALIS_STORE_HOST", QString("127.0.0.1:%1").arg(server.port()).toUtf8());
        GlobalStore::sharedStore().setParseAppId("a1");
        GlobalStore::sharedStore().setVersionAPI("100");
    }
    void TearDown() override
    {
        qunsetenv("ORVALIS_STORE_HOST");
        // Without this reset, later tests would inherit the app id and version that every request
        // puts in its query.
        GlobalStore::sharedStore().setParseAppId(std::nullopt);
        GlobalStore::sharedStore().setVersionAPI(std::nullopt);
    }

    // After the first completion, settle() keeps the loop running so that a stray second call
    // would break calls == 1.
    Read getStoreSettings(const QByteArray& answer, bool includeInactive)
    {
        // Routing the same path again replaces the earlier answer, so one test can call this
        // several times.
        server.route("GET", "/rest/getstoresettings", jsonAnswer(answer));
        Read read;
        GlobalSettingsManager::sharedManager().getStoreSettings(includeInactive, read.completion());
        EXPECT_TRUE(waitUntil([&] { return read.calls > 0; }));
        EXPECT_TRUE(settle());
        EXPECT_EQ(read.calls, 1);
        return read;
    }

    LocalHttpServer server{LocalHttpServer::Scheme::Https};
};

TEST_F(SettingsManagerTest, ShopsAreKeptInTheirOrderAndFilteredByTheirFlag)
{
    const QByteArray answer = R"({"result":200,"content":{"storesettings":{
        "global":{"objectId":"g1","currencyCode":"GBP","taxesIncluded":1},
        "store":[{"objectId":"s3","active":1},{"objectId":"s1","active":0},{"objectId":"s2","active":"1"},
                 {"objectId":"s4","active":2},null,"text"]}}})";
    // With includeInactive false, s3 (active 1) and s2 (active "1") are kept, while s1 (0) and s4
    // (2) are dropped. The null and "text" entries are never shops.
    const Read active = getStoreSettings(answer, false);
    ASSERT_TRUE(active.settings);
    EXPECT_FALSE(active.error);
    EXPECT_EQ(shopIds(active.settings), "s3,s2");
    EXPECT_EQ(active.settings->settingsId(), "g1");
    // The symbol is derived from currencyCode GBP, and taxesIncluded 1 reads as true.
    EXPECT_EQ(active.settings->currencySymbol(), QString::fromUtf8("£"));
    EXPECT_TRUE(active.settings->taxesIncluded());
    EXPECT_EQ(shopIds(getStoreSettings(answer, true).settings), "s3,s1,s2,s4");
    // The first request, made with includeInactive false, carries only the app id and version set
    // in SetUp.
    EXPECT_EQ(server.requests().first().rawQuery, "appId=a1&version=100");
}

TEST_F(SettingsManagerTest, MissingSettingsOrShopsReadAsEmptyOnes)
{
    // The three forms are no "global" key, a null, and an array in place of an object. Each gives
    // empty settings while the shops still parse.
    for (const QByteArray global : {QByteArray(""), QByteArray(R"("global":null,)"), QByteArray(R"("global":[1],)")}) {
        const Read read = getStoreSettings(R"({"result":200,"content":{"storesettings":{)" + global
                                               + R"("store":[{"objectId":"s1","active":1}]}}})",
                                           false);
        ASSERT_TRUE(read.settings) << global.constData();
        EXPECT_FALSE(read.settings->currencyCode());
        EXPECT_FALSE(read.settings->currencySymbol());
        EXPECT_FALSE(read.settings->welcomeActive());
        EXPECT_EQ(shopIds(read.settings), "s1");
    }
    // With no "store" key, the list is present but empty.
    EXPECT_EQ(shopIds(getStoreSettings(R"({"result":200,"content":{"storesettings":{"global":{}}}})", true).settings), "");

    // The HTTP status is still 200. A body result of 500 becomes Error{"StoreAPI", 500, message}
    // with no settings.
    const Read failed = getStoreSettings(R"({"result":500,"message":"Down"})", true);
    EXPECT_FALSE(failed.settings);
    ASSERT_TRUE(failed.error);
    EXPECT_EQ(*failed.error, (Error{"StoreAPI", 500, "Down"}));
}

TEST_F(SettingsManagerTest, SettingsAlone)
{
    server.route("GET", "/rest/getglobalsettings",
                 jsonAnswer(R"({"result":200,"content":{"globalsettings":[{"objectId":"g1","currencyCode":null}]}})"));
    Read read;
    GlobalSettingsManager::sharedManager().getGlobalSettingsWithCompletionBlock(read.completion());
    ASSERT_TRUE(waitUntil([&] { return read.calls > 0; }));
    ASSERT_TRUE(read.settings);
    // A null currencyCode still reads as "EUR". This endpoint carries no shops, so stores() is
    // absent.
    EXPECT_EQ(read.settings->currencyCode(), "EUR");
    EXPECT_FALSE(read.settings->stores());

    // Content without "globalsettings" still gives a settings object and no error.
    server.route("GET", "/rest/getglobalsettings", jsonAnswer(R"({"result":200,"content":{}})"));
    Read none;
    GlobalSettingsManager::sharedManager().getGlobalSettingsWithCompletionBlock(none.completion());
    ASSERT_TRUE(waitUntil([&] { return none.calls > 0; }));
    ASSERT_TRUE(none.settings);
    EXPECT_FALSE(none.error);
    EXPECT_FALSE(none.settings->settingsId());
}

TEST_F(SettingsManagerTest, SavingNewSettingsRecordsTheirIdSoTheNextSaveUpdates)
{
    server.route("POST", "/rest/createglobalsettings",
                 jsonAnswer(R"({"result":201,"content":{"createglobalsettings":{"objectId":"g7"}}})"));
    server.route("POST", "/rest/updateglobalsettings", jsonAnswer(R"({"result":200})"));
    // The settings start with no id, so the first save posts to create. The objectId "g7" in the
    // reply is written back into this same object, so the second save goes to update.
    auto settings = std::make_shared<StoreGlobalSettings>();
    settings->setCurrencyNumericCode(978);
    QList<std::optional<Error>> outcomes;
    // outcomes is drained with takeFirst after each save, so the next wait needs a new entry.
    const auto save = [&] {
        GlobalSettingsManager::sharedManager().saveGlobalSettings(settings, [&](const std::optional<Error>& e) { outcomes << e; });
        EXPECT_TRUE(waitUntil([&] { return !outcomes.isEmpty(); }));
    };
    save();
    EXPECT_FALSE(outcomes.takeFirst());
    EXPECT_EQ(settings->settingsId(), "g7");
    save();
    EXPECT_FALSE(outcomes.takeFirst());
    const QList<LocalHttpServer::Request> requests = server.requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].path, "/rest/createglobalsettings");
    EXPECT_EQ(requests[1].path, "/rest/updateglobalsettings");
    // The update query appends settingsId, then taxesIncluded (0 when never set), then the
    // currency numeric code.
    EXPECT_EQ(requests[1].rawQuery, "appId=a1&version=100&settingsId=g7&taxesIncluded=0&currencyNumericCode=978");

    // A failing update reports its body code through the completion.
    server.route("POST", "/rest/updateglobalsettings", jsonAnswer(R"({"result":500,"message":"No"})"));
    save();
    ASSERT_TRUE(outcomes.first());
    EXPECT_EQ(outcomes.first()->code, 500);
}

TEST(GlobalSettingsManager, CurrencyTableIsANewCopyEachTime)
{
    // The manager's table equals the one on StoreGlobalSettings. Removing a key from the returned
    // map leaves the next call at 12 entries, and sharedManager returns one instance.
    QVariantMap first = GlobalSettingsManager::currencies_ISO_4217();
    EXPECT_EQ(first, StoreGlobalSettings::currencies_ISO_4217());
    EXPECT_EQ(first.size(), 12);
    first.remove("EUR");
    EXPECT_EQ(GlobalSettingsManager::currencies_ISO_4217().size(), 12);
    EXPECT_EQ(&GlobalSettingsManager::sharedManager(), &GlobalSettingsManager::sharedManager());
}

} // namespace
