/*
 * Checks the store entity types in isolation: the defaults of a new product, category and store,
 * the exact currency table, how initGlobalSettings sets the currency symbol from the code, how
 * Stuart settings are read from a JSON-style map, the shared GlobalStore holder, and 64-bit money
 * multiplication. Each test builds its own values with no fixture, except GlobalStore, whose one
 * instance lives for the whole run.
 */
#include "Store/GlobalStore.h"
#include "Store/StoreCategory.h"
#include "Store/StoreMoney.h"
#include "Store/StoreProduct.h"
#include "Store/StoreStuartSettings.h"

#include <gtest/gtest.h>
#include <limits>

// Optional fields must start absent, so EXPECT_FALSE tests that they hold no value. Numeric fields
// start at zero and flags start false.
TEST(StoreEntities, NewEntitiesStartEmpty)
{
    const StoreProduct product;
    EXPECT_EQ(product.unitPrice(), 0);
    EXPECT_EQ(product.index(), 0);
    EXPECT_EQ(product.indexInCategory(), 0);
    EXPECT_FALSE(product.active());
    EXPECT_FALSE(product.isMenu());
    EXPECT_FALSE(product.objectId());
    EXPECT_FALSE(product.name());
    EXPECT_FALSE(product.descriptionData());
    EXPECT_FALSE(product.optionSets()); // absent, not an empty list
    EXPECT_FALSE(product.imageFile());

    const StoreCategory category;
    EXPECT_FALSE(category.menuSets());
    EXPECT_EQ(category.unitPrice(), 0);

    const StoreStore store;
    EXPECT_FALSE(store.openingHours());
    EXPECT_FALSE(store.deliveryHours());
    EXPECT_FALSE(store.takeawayHours());
    EXPECT_FALSE(store.deliveryZones());
    EXPECT_EQ(store.takeAwayDelay(), 0);
    EXPECT_EQ(store.deliveryDelay(), 0);
    EXPECT_EQ(store.latitude(), 0.0);
    EXPECT_EQ(store.longitude(), 0.0);
}

TEST(StoreEntities, CurrencyTableIsExact)
{
    // The Symbol key is added only when a symbol is given. Rows without one therefore have no
    // Symbol key at all, not an empty one, and the map comparison depends on that.
    auto row = [](const char* unit, const char* country, const char* symbol = nullptr) {
        QVariantMap map{{"Unit", QString::fromUtf8(unit)}, {"Country", QString::fromUtf8(country)}};
        if (symbol)
            map.insert("Symbol", QString::fromUtf8(symbol));
        return map;
    };
    const QVariantMap expected{
        {"USD", row("dollar", "USA", "$")},
        {"EUR", row("euro", "Europe", "\u20AC")},
        {"CHF", row("franc", "Switzerland")},
        {"GBP", row("pound", "United Kingdom", "\u00A3")},
        {"AUD", row("dollar", "Autralia")},
        {"BRL", row("real", "Brazil")},
        {"CNY", row("yuan renminbi", "China")},
        {"JPY", row("yen", "Japan")},
        {"KRW", row("won", "South Korea")},
        {"MXN", row("peso", "Mexico")},
        {"RUB", row("rouble", "Russia")},
        {"TRY", row("pound", "Turkey")},
    };
    // The whole map is compared. Any added, missing or changed code or field fails the test, not
    // only the entries checked here.
    EXPECT_EQ(StoreGlobalSettings::currencies_ISO_4217(), expected);
}

TEST(StoreEntities, InitGlobalSettingsTakesTheSymbol)
{
    // Each row gives a currency code and the symbol expected after initGlobalSettings runs.
    const struct {
        std::optional<QString> code;
        std::optional<QString> symbol;
    } rows[] = {
        {"GBP", QString::fromUtf8("\u00A3")},
        {"EUR", QString::fromUtf8("\u20AC")},
        {"USD", "$"},
        {"CHF", std::nullopt},
        {"JPY", std::nullopt},
        {"XYZ", std::nullopt},
        {"", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& row : rows) {
        StoreGlobalSettings settings;
        // The symbol is set to a value first. The nullopt rows then show that initGlobalSettings
        // clears it when the code has no symbol in the table, is unknown, is empty or is absent,
        // rather than keeping the old value.
        settings.setCurrencySymbol("stale");
        settings.setCurrencyCode(row.code);
        settings.initGlobalSettings();
        // The code is streamed so a failure names its row; an absent code prints as "(absent)".
        EXPECT_EQ(settings.currencySymbol(), row.symbol) << row.code.value_or("(absent)").toStdString();
    }
}

TEST(StoreEntities, StuartSettingsFromJson)
{
    // A QVariant holding nullptr models a JSON null value.
    const QVariant null = QVariant::fromValue(nullptr);
    // An empty map still yields an object, with every text absent and active false.
    auto empty = StoreStuartSettings::importForJSON({});
    EXPECT_FALSE(empty->active());
    EXPECT_FALSE(empty->objectId());
    EXPECT_FALSE(empty->storeId());
    EXPECT_FALSE(empty->pickupCity());

    const struct {
        QVariant active;
        bool expected;
    } flags[] = {{null, false}, {qint64(1), true}, {qint64(0), false}, {true, true}, {false, false}, {2.0, true}};
    for (const auto& row : flags)
        EXPECT_EQ(StoreStuartSettings::importForJSON({{"active", row.active}})->active(), row.expected)
            << row.active.toString().toStdString();

    auto full = StoreStuartSettings::importForJSON({
        {"objectId", "st1"}, {"active", true}, {"storeId", "s1"}, {"client_email", "a@b.c"},
        {"api_client", "client"}, {"api_secret", "secret"}, {"pickupAddress_1", "1 Main St"},
        {"pickupAddress_2", ""}, {"pickupZipCode", "75001"}, {"pickupCity", null},
    });
    EXPECT_EQ(full->objectId(), "st1");
    EXPECT_EQ(full->storeId(), "s1");
    EXPECT_EQ(full->client_email(), "a@b.c");
    EXPECT_EQ(full->api_client(), "client");
    EXPECT_EQ(full->api_secret(), "secret");
    EXPECT_EQ(full->pickupAddress_1(), "1 Main St");
    EXPECT_EQ(full->pickupAddress_2(), QString("")); // empty, not absent
    EXPECT_EQ(full->pickupZipCode(), "75001");
    // A null pickupCity reads as absent, unlike the empty pickupAddress_2, which stays an empty
    // string.
    EXPECT_FALSE(full->pickupCity());
}

TEST(StoreEntities, SharedStoreIsOneEmptyHolder)
{
    // Every call to sharedStore returns the same instance. The empty-field checks hold only while
    // nothing earlier in the same run has filled it.
    GlobalStore& a = GlobalStore::sharedStore();
    GlobalStore& b = GlobalStore::sharedStore();
    EXPECT_EQ(&a, &b);
    EXPECT_FALSE(a.globalSettings());
    EXPECT_FALSE(a.stores());
    EXPECT_FALSE(a.parseAppId());
    EXPECT_FALSE(a.versionAPI());
}

TEST(StoreEntities, MoneyTimesQuantityDoesNotWrap)
{
    const qint32 max = std::numeric_limits<qint32>::max();
    // times returns a 64-bit product, so results beyond qint32 keep their value: max * 2 is
    // 4294967294, and min * min is 2^31 * 2^31 = 2^62, with the sign kept in each case.
    EXPECT_EQ(StoreMoney::times(250, 3), 750);
    EXPECT_EQ(StoreMoney::times(-1250, 3), -3750);
    EXPECT_EQ(StoreMoney::times(max, 2), qint64(max) * 2);
    EXPECT_EQ(StoreMoney::times(std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::min()),
              qint64(1) << 62);
}
