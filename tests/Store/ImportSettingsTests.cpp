/*
 * Tests the importers that turn parsed JSON records into store entities: global settings, tax
 * rates, web-store settings, shops with their delivery zones and hour tables, and promo codes.
 * Each test parses JSON text through settingsJson, hands the resulting QVariant to an import
 * function, and checks the entity's getters. textOrDash, which the expectations show writing "-"
 * for an absent value, lets several optional fields be checked in one string comparison. The
 * tables pin down how loosely typed values are read: which numbers count as true, when text is
 * accepted as a number, and when a wrong type leaves a field absent.
 */
#include "Platform/ParseFile.h"
#include "Store/ImportGlobalSettings.h"
#include "Store/ImportPromoCodes.h"
#include "Store/ImportStore.h"
#include "Store/OptionalText.h"
#include "Store/StoreClock.h"

#include <QJsonDocument>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

// Parses JSON text for a test record and still returns a variant when parsing fails, so the test
// goes on and reports what it reads.
QVariant settingsJson(const QByteArray& text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns
    // a value; the offending text is printed with the failure.
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text.constData();
    return document.toVariant();
}

} // namespace

TEST(ImportGlobalSettings, SettingsRecords)
{
    // One record and the currency code, currency symbol and three flags its import must yield.
    struct Row {
        QByteArray record;
        std::string code, symbol;
        bool welcome, taxes, reward;
    };
    // A null currencyCode still yields EUR and €, while CHF yields no symbol. welcomeActive counts
    // 1, true and the text "1" as on, but not 2; taxesIncluded -1 is off. The empty record leaves
    // both currency fields absent and all three flags off.
    const Row rows[] = {
        {R"({"objectId":"g1","currencyCode":null,"welcomeActive":1,"taxesIncluded":true,"rewardProgram":1})", "EUR", "€", true, true, true},
        {R"({"currencyCode":"GBP","welcomeActive":true})", "GBP", "£", true, false, false},
        {R"({"currencyCode":"CHF","welcomeActive":2,"taxesIncluded":-1})", "CHF", "-", false, false, false},
        {R"({"welcomeActive":"1","taxesIncluded":null})", "-", "-", true, false, false},
        {R"({})", "-", "-", false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.record.constData());
        const StoreGlobalSettingsPtr settings = ImportGlobalSettings::importGlobalSettings(settingsJson(row.record));
        EXPECT_EQ(textOrDash(settings->currencyCode()), row.code);
        EXPECT_EQ(textOrDash(settings->currencySymbol()), row.symbol);
        EXPECT_EQ(settings->welcomeActive(), row.welcome);
        EXPECT_EQ(settings->taxesIncluded(), row.taxes);
        EXPECT_EQ(settings->rewardProgramActive(), row.reward);
        // No record in the table carries shops, so the shop list stays absent.
        EXPECT_FALSE(settings->stores());
    }
    const auto read = ImportGlobalSettings::importGlobalSettings(settingsJson(R"({"objectId":"g1","welcomeMessage":"Hi"})"));
    // Checks two optional fields at once: "g1" plus "Hi" must give "g1Hi".
    EXPECT_EQ(textOrDash(read->settingsId()) + textOrDash(read->welcomeMessage()), "g1Hi");
    // No record at all reads as a record without keys.
    EXPECT_FALSE(ImportGlobalSettings::importGlobalSettings({})->currencyCode());
}

TEST(ImportGlobalSettings, TaxRatesAndWebSettings)
{
    // The text "5.5" reads as 5, null reads as 0, and the number 20 reads as 20.
    const auto taxes = ImportGlobalSettings::importTaxRates(
        settingsJson(R"([{"objectId":"t1","name":"Reduced","value":"5.5"},{"objectId":"t2","value":null},{"objectId":"t3","value":20}])"));
    // Stops before the indexing below if the list has a different length.
    ASSERT_EQ(taxes.size(), 3);
    EXPECT_EQ(textOrDash(taxes[0]->objectId()) + textOrDash(taxes[1]->objectId()) + textOrDash(taxes[2]->objectId()), "t1t2t3");
    EXPECT_EQ(textOrDash(taxes[0]->name()), "Reduced");
    EXPECT_EQ(taxes[0]->value(), 5);
    EXPECT_EQ(taxes[1]->value(), 0);
    EXPECT_EQ(taxes[2]->value(), 20);

    const auto web = ImportGlobalSettings::importWebStoreSettings(settingsJson(R"({"objectId":"w1","titleHeader":12,
        "descriptionHeader":"Desc","cssFilename":null,"categByCateg":true,"showImgByProduct":1,"inProduction":"1",
        "imgHeader_1400x470":"https://i/h","logoTopMobile_59x23":"https://i/m","logoTop_190x23":"https://i/t","iconBrowser":"https://i/i"})"));
    // The number 12 as a title and the null css name are both absent, giving "w1" + "-" + "Desc" +
    // "-".
    EXPECT_EQ(textOrDash(web->objectId()) + textOrDash(web->titleHeader()) + textOrDash(web->descriptionHeader()) + textOrDash(web->cssFilename()), "w1-Desc-");
    EXPECT_TRUE(web->categByCateg());
    // The number 1 counts as true here, like the boolean true above.
    EXPECT_TRUE(web->showImgByProduct());
    EXPECT_FALSE(web->inProduction()); // a text is not a number here
    EXPECT_EQ(textOrDash(web->headerImage_1400_470_url()) + textOrDash(web->logoTopMobile_59_23_url()) + textOrDash(web->logoTop_190_23_url())
                  + textOrDash(web->iconBrowser_url()),
              "https://i/hhttps://i/mhttps://i/thttps://i/i");
    // The image keys fill only the *_url getters; the image-name getter stays absent.
    EXPECT_FALSE(web->headerImage_1400_470_imageName());
}

TEST(ImportStore, ShopRecords)
{
    const StoreStorePtr shop = ImportStore::importStore(settingsJson(R"({
        "active":1,"objectId":"s1","name":"Main","infos":"i","address":"1 rue","address2":"bis","zipcode":"75001",
        "city":"Paris","latitude":"48.85","longitude":2.35,"mail":"m@x","phoneNumber":"01","takeAwayDelay":"15",
        "deliveryDelay":30.9,"paymentAt":2,"imageName":"shop.jpg","imageURL":"https://i/s","stripeActive":1,"stripeLive":2,
        "stripeTestPublishable":"pk_t","stripeTestSecret":"sk_t","stripeListPublishable":"pk_l","stripeListSecret":"sk_l",
        "deliveryProvider":1,"delivery":3,
        "deliveryfeesAmounts":[{"active":null,"objectId":"z1","storeId":"s1","offset":3,"zipcode":"75002","value":250,"orderMinAmount":"1500"},
                               {"active":1}],
        "openingHours":{"openingHours":{"a":{"objectId":"h1","dayIndex":1,"morningHourActive":1,"afternoonHourActive":0,
                                             "hourBeginMorning":"09:30","hourEndMorning":"9h30","hourBeginAfternoon":"24:00"}},
                        "deliveryHours":{"20240105":{"dayIndex":5,"morningTimes":["12:00"],"afternoonTimes":"no",
                                                     "hourEndAfternoon":"22:15"}},
                        "takeawayHours":[1,2]}})"));
    // Text holding a number is read as that number: "48.85" gives 48.85 and "15" gives 15, while
    // 30.9 is cut to 30.
    EXPECT_TRUE(shop->active());
    EXPECT_EQ(textOrDash(shop->storeId()) + textOrDash(shop->address_2()) + textOrDash(shop->zipCode()) + textOrDash(shop->city()), "s1bis75001Paris");
    EXPECT_DOUBLE_EQ(shop->latitude(), 48.85);
    EXPECT_DOUBLE_EQ(shop->longitude(), 2.35);
    EXPECT_EQ(shop->takeAwayDelay(), 15);
    EXPECT_EQ(shop->deliveryDelay(), 30);
    EXPECT_EQ(shop->paymentAt(), 2);
    // A plain text imageName fills no imageName; it becomes an imageFile of that name instead.
    EXPECT_FALSE(shop->imageName());
    ASSERT_TRUE(shop->imageFile());
    EXPECT_EQ(shop->imageFile()->name(), "shop.jpg");
    // The file-object form of imageName carries its own url.
    const StoreStorePtr stored = ImportStore::importStore(settingsJson(R"({"imageName":{"__type":"File","name":"a.png","url":"https://f/a.png"}})"));
    ASSERT_TRUE(stored->imageFile());
    EXPECT_EQ(stored->imageFile()->url(), QUrl("https://f/a.png"));
    EXPECT_TRUE(shop->stripeActive());
    // stripeLive is 2 in the record.
    EXPECT_FALSE(shop->stripeLive()); // only 1 is on
    // The stripeListPublishable and stripeListSecret keys fill the live getters.
    EXPECT_EQ(textOrDash(shop->stripeLivePublishable()) + textOrDash(shop->stripeLiveSecret()), "pk_lsk_l");
    EXPECT_EQ(shop->deliveryProvider(), 1);
    EXPECT_EQ(shop->delivery(), 3);

    ASSERT_TRUE(shop->deliveryZones());
    ASSERT_EQ(shop->deliveryZones()->size(), 2);
    const StoreDeliveryZonePtr& zone = shop->deliveryZones()->first();
    // A null active is off; offset becomes the index, and the text "1500" becomes the order
    // minimum.
    EXPECT_FALSE(zone->active());
    EXPECT_EQ(zone->index(), 3);
    EXPECT_EQ(zone->value(), 250);
    EXPECT_EQ(zone->orderMinAmount(), 1500);
    // The zone has no storeName key, so that part reads "-".
    EXPECT_EQ(textOrDash(zone->zipcode()) + textOrDash(zone->storeId()) + textOrDash(zone->storeName()), "75002s1-");
    EXPECT_TRUE(shop->deliveryZones()->at(1)->active());

    ASSERT_TRUE(shop->openingHours());
    ASSERT_EQ(shop->openingHours()->size(), 1);
    // The weekly table is an object whose values become entries; its key "a" is not kept, so
    // stringDate stays absent.
    const StoreOpeningHoursPtr& week = shop->openingHours()->first();
    EXPECT_EQ(textOrDash(week->objectId()), "h1");
    EXPECT_FALSE(week->stringDate());
    EXPECT_EQ(week->dayIndex(), 1);
    EXPECT_TRUE(week->morningActive());
    EXPECT_FALSE(week->afternoonActive());
    // Only a valid "HH:mm" text gives a valid time: "09:30" passes, while "9h30" and "24:00" do
    // not.
    const QDateTime begin = StoreClock::local(week->morningBegin());
    EXPECT_EQ(begin.time(), QTime(9, 30));
    EXPECT_FALSE(week->morningEnd().isValid());     // "9h30"
    EXPECT_FALSE(week->afternoonBegin().isValid()); // no hour 24

    ASSERT_TRUE(shop->deliveryHours());
    ASSERT_EQ(shop->deliveryHours()->size(), 1);
    const StoreOpeningHoursPtr& dated = shop->deliveryHours()->first();
    // In the delivery table the object's key becomes the entry's stringDate.
    EXPECT_EQ(textOrDash(dated->stringDate()), "20240105");
    EXPECT_EQ(dated->dayIndex(), 5);
    EXPECT_EQ(dated->morningTimes(), std::optional<QVariantList>(QVariantList{"12:00"}));
    // "no" is text, not a list, so afternoonTimes stays absent.
    EXPECT_FALSE(dated->afternoonTimes());
    EXPECT_EQ(StoreClock::local(dated->afternoonEnd()).time(), QTime(22, 15));
    EXPECT_FALSE(shop->takeawayHours()); // a list, not an object
}

TEST(ImportStore, MissingMembersOfAShop)
{
    // With no hour tables at all, openingHours is still a present empty list, while delivery and
    // takeaway hours stay absent and a null latitude reads as 0.
    const StoreStorePtr bare = ImportStore::importStore(settingsJson(R"({"active":0,"latitude":null})"));
    EXPECT_FALSE(bare->active());
    EXPECT_FALSE(bare->deliveryZones());
    ASSERT_TRUE(bare->openingHours());
    EXPECT_TRUE(bare->openingHours()->isEmpty());
    EXPECT_FALSE(bare->deliveryHours());
    EXPECT_FALSE(bare->takeawayHours());
    EXPECT_EQ(bare->latitude(), 0);

    // Empty arrays give present empty lists, unlike absent keys; an array in place of the
    // openingHours object also reads as empty.
    const StoreStorePtr empty = ImportStore::importStore(settingsJson(R"({"deliveryfeesAmounts":[],"openingHours":{"openingHours":[]}})"));
    ASSERT_TRUE(empty->deliveryZones());
    EXPECT_TRUE(empty->deliveryZones()->isEmpty());
    ASSERT_TRUE(empty->openingHours());
    EXPECT_TRUE(empty->openingHours()->isEmpty());

    ASSERT_TRUE(ImportStore::importStore({})->openingHours());
    // Empty input to the list importers gives empty lists.
    EXPECT_TRUE(ImportStore::importDeliveryHours({}).isEmpty());
    EXPECT_TRUE(ImportStore::importDeliveryZones({}).isEmpty());
}

TEST(ImportStore, HoursAreReadInTheShopsZone)
{
    // The zone is cleared straight after the call and before any assertion, so a failure here
    // cannot leave other tests reading hours in Paris time.
    StoreClock::setTimeZone(QTimeZone(QByteArray("Europe/Paris")));
    const QDateTime nine = ImportStore::timeOfDay("09:00");
    StoreClock::setTimeZone(std::nullopt);
    ASSERT_TRUE(nine.isValid());
    EXPECT_EQ(nine.timeZone(), QTimeZone(QByteArray("Europe/Paris")));
    // 09:00 in Paris is expected as 08:00 UTC.
    EXPECT_EQ(nine.toUTC().time(), QTime(8, 0));
    // Neither a number nor a time with seconds is accepted.
    EXPECT_FALSE(ImportStore::timeOfDay(930).isValid());
    EXPECT_FALSE(ImportStore::timeOfDay("09:30:00").isValid());
}

TEST(ImportStore, PromoCodesAgreeInBothReaders)
{
    const QVariant records = settingsJson(R"([{"active":1,"objectId":"p1","code":"HELLO","value":"10","type":2},
                                      {"active":null,"objectId":null,"code":null,"value":null},
                                      {"active":2}])");
    // Both promo readers get the same records and the same checks, so any difference between them
    // fails here.
    for (const auto& codes : {ImportStore::importPromoCodes(records), ImportPromoCodes::importPromoCodes(records)}) {
        ASSERT_EQ(codes.size(), 3);
        EXPECT_TRUE(codes[0]->active());
        EXPECT_EQ(textOrDash(codes[0]->objectId()) + textOrDash(codes[0]->code()), "p1HELLO");
        // The text "10" is read as 10, and the index follows the record's position, 0 for the
        // first.
        EXPECT_EQ(codes[0]->value(), 10);
        EXPECT_EQ(codes[0]->type(), 2);
        EXPECT_EQ(codes[0]->index(), 0);
        EXPECT_FALSE(codes[1]->active() || codes[1]->objectId() || codes[1]->code());
        // 2 is not on for a promo code either.
        EXPECT_FALSE(codes[2]->active());
    }
}
