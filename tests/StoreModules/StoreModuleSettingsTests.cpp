/*
 * Checks how the shop modules read a settings dictionary and write it back. Each module is built
 * by the fixture's module helper from a dictionary and an identifier. The tests cover defaults for
 * absent keys, a full round trip of every key, and cell classes that ignore the input. They also
 * cover the categories group that styles the grid page, Prestashop's own keys, the account and
 * location modules, and the dictionaries in the shipped templates.
 */
#include "ShopModuleFixture.h"

#include "App/ModuleClasses.h"
#include "Canvas/iOSSimpleView.h"
#include "Canvas/iOSToolBar.h"
#include "Extensions/ColorExtensions.h"
#include "Platform/PropertyList.h"
#include "StoreModules/ModulePrestashop.h"
#include "StoreModules/ModulePrestashopAccount.h"
#include "StoreModules/ModuleStore.h"
#include "StoreModules/ModuleStoreAccount.h"
#include "StoreModules/ModuleStoreLocation.h"
#include "StoreModules/MyGenericStoreCategoriesGrid.h"
#include "StoreModules/MyGenericStoreLocation.h"
#include "support/IntegerValue.h"

namespace {

// Turns a colour into the hex string the settings use, so a colour getter can be compared with a
// written string such as "778899".
QString hex(const QColor& color)
{
    return ColorExtensions::hexStringFromColor(color);
}

// Every key of the given dictionary is in the written one with the same value (nested alike).
bool holds(const QVariantMap& written, const QVariantMap& given)
{
    // Only the keys of the given dictionary are walked, so extra keys in the written one never
    // make it fail; an empty given dictionary always holds.
    for (auto it = given.cbegin(); it != given.cend(); ++it) {
        if (!written.contains(it.key()))
            return false;
        // A nested group is checked by recursion instead of whole, so the written group may carry
        // more keys than the given one.
        if (it->typeId() == QMetaType::QVariantMap) {
            if (!holds(written.value(it.key()).toMap(), it->toMap()))
                return false;
        } else if (written.value(it.key()) != *it) {
            return false;
        }
    }
    return true;
}

using ShopSettings = ShopModuleFixture;

// A dictionary with every key of the shop module set to a value other than its default.
QVariantMap fullShop()
{
    // Every value differs from its default, so a key the module ignored on reading would show up
    // as a mismatch; "AKeyOfALaterVersion" is read by nothing and checks that unknown keys are
    // written back.
    return {{"MainPageIdentifier", "PageGenericList"},
            {"SecondPageIdentifier", "PageStoreListWithHeader"},
            {"DetailPageIdentifier", "SlideStoreProductHalfPage"},
            {"Title", "Shop"},
            {"CurrencyCode", "JPY"},
            {"LocationPicker", integer(1)},
            {"DefaultStoreType", integer(2)},
            {"DefaultStoreDelivery", integer(3)},
            {"GridCategoryCellClass", "GridCellStore_1"},
            {"ListCategoryCellClass", "TableCellStore_1"},
            {"GridRecordCellClass", "GridCellStore_1"},
            {"ListRecordCellClass", "TableCellStore_1"},
            {"SlideRecordClass", "SlideRecordOther"},
            {"CategoriesSettings",
             QVariantMap{{"PageBGColor", "112233"}, {"CellTextHidden", integer(1)}, {"CellTextColor", "445566"},
                         {"CellBGColor", "778899"}, {"ImageMode", integer(3)}, {"CellOverlayWhite", integer(200)},
                         {"CellOverlayAlpha", integer(40)}}},
            {"ProductsSettings",
             QVariantMap{{"PageBGColor", "AA0000"}, {"CellTextColor", "00AA00"}, {"CellBGColor", "0000AA"},
                         {"ImageMode", integer(1)}, {"CellOverlayWhite", integer(10)}, {"CellOverlayAlpha", integer(20)}}},
            {"StoreProductSettings",
             QVariantMap{{"ImageMode", integer(0)}, {"BackgroundColor", "010203"}, {"TextColor", "040506"},
                         {"ImageColor", "070809"}}},
            {"StoreButtonTextColor", "0A0B0C"},
            {"StoreButtonBGColor", "0D0E0F"},
            {"StoreButtonBorderColor", "101112"},
            {"StoreButtonMarginBottom", integer(10)},
            {"StoreButtonMarginH", integer(4)},
            {"StoreButtonMarginV", integer(5)},
            {"StoreButtonBorder", integer(1)},
            {"StoreButtonCorner", integer(8)},
            {"AKeyOfALaterVersion", "kept"}};
}

}

// An empty dictionary: the getters answer defaults, and the written groups spell every default
// out, except the currency, which is only written once set.
TEST_F(ShopSettings, ShopModuleReadsDefaultsForAbsentKeysAndWritesItsGroups)
{
    auto shop = module<ModuleStore>({}, "ModuleStore");
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->mainPageIdentifier(), "PageGenericGrid");
    EXPECT_EQ(shop->secondPageIdentifier(), "PageGenericList");
    EXPECT_EQ(shop->currencyCode(), "USD");
    EXPECT_EQ(shop->slideRecordClass(), "SlideRecordClass");
    EXPECT_EQ(shop->categoriesImageMode(), 2);
    EXPECT_EQ(shop->storeButtonBorderColor(), QColor(Qt::white));

    const QVariantMap written = shop->settings();
    // No currency was chosen: an untouched project saves as it came.
    EXPECT_FALSE(written.contains("CurrencyCode"));
    // Defaults as written: white as "FFFFFF", black as "000000", image mode 2, overlay white 0 and
    // overlay alpha 122.
    EXPECT_EQ(written.value("CategoriesSettings").toMap(),
              (QVariantMap{{"PageBGColor", "FFFFFF"}, {"CellTextHidden", integer(0)}, {"CellTextColor", "000000"},
                           {"CellBGColor", "FFFFFF"}, {"ImageMode", integer(2)}, {"CellOverlayWhite", integer(0)},
                           {"CellOverlayAlpha", integer(122)}}));
    EXPECT_EQ(written.value("ProductsSettings").toMap(),
              (QVariantMap{{"PageBGColor", "FFFFFF"}, {"CellTextColor", "000000"}, {"CellBGColor", "FFFFFF"},
                           {"ImageMode", integer(2)}, {"CellOverlayWhite", integer(0)}, {"CellOverlayAlpha", integer(122)}}));
    EXPECT_EQ(written.value("StoreProductSettings").toMap(),
              (QVariantMap{{"ImageMode", integer(2)}, {"BackgroundColor", "FFFFFF"}, {"TextColor", "000000"},
                           {"ImageColor", "FFFFFF"}}));
    // Each integer key, the border flag included, is written as 0 when it was absent.
    for (const char* key : {"LocationPicker", "DefaultStoreType", "DefaultStoreDelivery", "StoreButtonMarginBottom",
                            "StoreButtonMarginH", "StoreButtonMarginV", "StoreButtonBorder", "StoreButtonCorner"})
        EXPECT_EQ(written.value(key), integer(0)) << key;
    EXPECT_EQ(written.value("StoreButtonTextColor"), "000000");
    EXPECT_EQ(written.value("StoreButtonBGColor"), "FFFFFF");
    EXPECT_EQ(written.value("StoreButtonBorderColor"), "FFFFFF");

    // Values set after creation reach the next settings() call; a true border is written as
    // integer 1.
    shop->setCurrencyCode("EUR");
    shop->setStoreButtonBorder(true);
    EXPECT_EQ(shop->settings().value("CurrencyCode"), "EUR");
    EXPECT_EQ(shop->settings().value("StoreButtonBorder"), integer(1));
}

// Built from fullShop(), the module must write back every given key and no key of its own beyond
// the base keys.
TEST_F(ShopSettings, ShopModuleWritesBackEveryKeyItReads)
{
    const QVariantMap given = fullShop();
    auto shop = module<ModuleStore>(given, "ModuleStore");
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->currencyCode(), "JPY");
    EXPECT_TRUE(shop->storeButtonBorder());
    EXPECT_EQ(hex(shop->categoriesCellBGColor()), "778899");
    EXPECT_EQ(shop->productsCellOverlayAlpha(), 20);
    EXPECT_EQ(shop->detailImageMode(), 0);
    QVariantMap written = shop->settings();
    // The products list's and the product page's own settings come with them.
    written.remove("ListSettings");
    written.remove("DetailSettings");
    // The written dictionary also carries the module's identifier and the UUID
    // "UUID-ModuleStore_1", so both are added to what must hold.
    QVariantMap expected = given;
    expected.insert("identifier", "ModuleStore");
    expected.insert("UUID", "UUID-ModuleStore_1");
    EXPECT_TRUE(holds(written, expected));
    // This is the reverse check: a written key must be one that was given, or one of
    // OneModule::baseKeys().
    for (auto it = written.cbegin(); it != written.cend(); ++it)
        EXPECT_TRUE(expected.contains(it.key()) || OneModule::baseKeys().contains(it.key())) << it.key().toStdString();
}

// For both kinds, the four cell classes are the store ones whatever the dictionary gives, and each
// is written, including the two that were absent.
TEST_F(ShopSettings, CellStylesAreTheShopsWhateverTheFileSays)
{
    QVariantMap given{{"GridRecordCellClass", "GridCellOther"}, {"ListCategoryCellClass", "TableCellNews_1"}};
    for (const char* kind : {"ModuleStore", "ModulePrestashop"}) {
        SCOPED_TRACE(kind);
        // The cast to StoreModuleBase lets one set of checks run on both kinds; it is null if the
        // made module is not one, and the ASSERT then stops that pass.
        auto shop = std::dynamic_pointer_cast<StoreModuleBase>(module<OneModule>(given, kind));
        ASSERT_TRUE(shop);
        EXPECT_EQ(shop->gridRecordCellClass(), "GridCellStore_1");
        EXPECT_EQ(shop->listCategoryCellClass(), "TableCellStore_1");
        const QVariantMap written = shop->settings();
        EXPECT_EQ(written.value("GridRecordCellClass"), "GridCellStore_1");
        EXPECT_EQ(written.value("GridCategoryCellClass"), "GridCellStore_1");
        EXPECT_EQ(written.value("ListCategoryCellClass"), "TableCellStore_1");
        EXPECT_EQ(written.value("ListRecordCellClass"), "TableCellStore_1");
    }
}

// A BackgroundColor inside CategoriesSettings reaches the categories grid page, but the written
// group keeps only the module's own keys.
TEST_F(ShopSettings, CategoriesGroupStylesTheGridPageButOnlyTheGroupIsWritten)
{
    QVariantMap categories{{"BackgroundColor", "ABCDEF"}, {"CellBGColor", "123456"}};
    auto shop = module<ModuleStore>({{"CategoriesSettings", categories}}, "ModuleStore");
    ASSERT_TRUE(shop);
    // The page is looked up by the UUID string its screen's pageMain() returns; the cast is null
    // if it is not a simple view.
    const auto* page = dynamic_cast<iOSSimpleView*>(project.viewWithUUID(shop->genericCategoriesGrid()->pageMain()));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->settings().value("BackgroundColor"), "ABCDEF");
    const QVariantMap written = shop->settings().value("CategoriesSettings").toMap();
    EXPECT_FALSE(written.contains("BackgroundColor"));
    EXPECT_EQ(written.value("CellBGColor"), "123456");
}

// A Prestashop module keeps its shop address and key, and reads only part of the shop keys.
TEST_F(ShopSettings, PrestashopKeepsItsShopAddressKeyAndCurrency)
{
    const QVariantMap given{{"StoreURL", "https://shop.example/"}, {"SecretKey", "K3Y"},
                            {"StoreButtonBGColor", "336699"}, {"StoreButtonCorner", integer(9)}};
    auto shop = module<ModulePrestashop>(given, "ModulePrestashop");
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->storeURL(), "https://shop.example/");
    EXPECT_EQ(shop->secretKey(), "K3Y");
    // The shop module's settings it has not are answered with their defaults.
    EXPECT_EQ(shop->storeButtonCorner(), 0);
    EXPECT_EQ(shop->categoriesImageMode(), 2);
    EXPECT_FALSE(shop->storeButtonBorder());

    const QVariantMap written = shop->settings();
    EXPECT_EQ(written.value("StoreURL"), "https://shop.example/");
    EXPECT_EQ(written.value("SecretKey"), "K3Y");
    // The currency is written as "USD" though none was given, unlike ModuleStore, which leaves it
    // out until one is chosen.
    EXPECT_EQ(written.value("CurrencyCode"), "USD");
    EXPECT_EQ(written.value("StoreButtonBGColor"), "336699");
    // A key it does not read goes back as it came; none of its own is added.
    EXPECT_EQ(written.value("StoreButtonCorner"), integer(9));
    // Keys the Prestashop module does not read are not added with defaults.
    for (const char* key : {"LocationPicker", "DefaultStoreType", "StoreButtonBorder", "StoreButtonMarginH"})
        EXPECT_FALSE(written.contains(key)) << key;
    // Its groups have no CellTextHidden or ImageMode, unlike ModuleStore's groups in the first
    // test.
    EXPECT_EQ(written.value("CategoriesSettings").toMap(),
              (QVariantMap{{"PageBGColor", "FFFFFF"}, {"CellTextColor", "000000"}, {"CellBGColor", "FFFFFF"},
                           {"CellOverlayWhite", integer(0)}, {"CellOverlayAlpha", integer(122)}}));
    EXPECT_EQ(written.value("StoreProductSettings").toMap(),
              (QVariantMap{{"BackgroundColor", "FFFFFF"}, {"TextColor", "000000"}, {"ImageColor", "FFFFFF"}}));

    // Without an address, storeURL() is a null string, and neither the address nor the key is
    // written.
    auto bare = module<ModulePrestashop>({}, "ModulePrestashop");
    EXPECT_TRUE(bare->storeURL().isNull());
    EXPECT_FALSE(bare->settings().contains("StoreURL"));
    EXPECT_FALSE(bare->settings().contains("SecretKey"));
}

TEST_F(ShopSettings, AccountAndLocationModulesKeepTheBaseKeys)
{
    for (const char* kind : {"ModuleStoreAccount", "ModulePrestashopAccount"}) {
        SCOPED_TRACE(kind);
        // Both kinds are reached as ModuleStoreAccount, and each keeps the identifier it was made
        // with.
        auto account = module<ModuleStoreAccount>({{"Title", "Me"}}, kind);
        ASSERT_TRUE(account);
        EXPECT_EQ(account->identifier(), kind);
        // Only a title was given, yet the page is a user-infos page, and its layout identifier is
        // written.
        EXPECT_TRUE(account->pageAtIndex(0).startsWith("UUID-PageStoreUserInfos_"));
        const QVariantMap written = account->settings();
        EXPECT_EQ(written.value("MainPageIdentifier"), "PageStoreUserInfos");
        EXPECT_EQ(written.value("identifier"), kind);
    }

    // The location module keeps a layout identifier it was given, and an unknown key "Older".
    auto location = module<ModuleStoreLocation>({{"MainPageIdentifier", "PageGenericList"}, {"Older", "kept"}},
                                                "ModuleStoreLocation");
    ASSERT_TRUE(location);
    EXPECT_TRUE(location->pageAtIndex(0).startsWith("UUID-PageStoreLocation_"));
    // The page's tool bar is found by its control name; changing its style must not add a ToolBar
    // key to the module's own settings.
    auto* bar = control<iOSToolBar>(location->pageAtIndex(0), "Toolbar");
    ASSERT_TRUE(bar);
    bar->setBarStyle(2);
    const QVariantMap written = location->settings();
    EXPECT_EQ(written.value("MainPageIdentifier"), "PageGenericList");
    EXPECT_EQ(written.value("Older"), "kept");
    EXPECT_FALSE(written.contains("ToolBar"));

    // The screen keeps its page's and its tool bar's settings.
    MyGenericStoreLocation* screen = location->genericLocation();
    // The tool bar's style lives in the screen's settings under ToolBar; applying the saved
    // settings after a reset to 0 brings the style back to 2.
    const QVariantMap saved = screen->settings();
    EXPECT_EQ(saved.value("ToolBar").toMap().value("BarStyle"), integer(2));
    bar->setBarStyle(0);
    screen->setSettings(saved);
    EXPECT_EQ(bar->barStyle(), 2);
}

// Every shop or Prestashop module in three shipped templates must write back each key its template
// gives.
TEST_F(ShopSettings, ShippedShopTemplatesLoseNoKey)
{
    for (const char* name : {"DoZuriRadariz", "RoZuduDizod", "Prestashop"}) {
        SCOPED_TRACE(name);
        // The path is built from the ORVALIS_SOURCE_RESOURCES macro; the ASSERT stops that
        // template if its file cannot be read.
        const auto file = PropertyList::read(QStringLiteral(ORVALIS_SOURCE_RESOURCES "/Templates/%1.bundle/Contents/"
                                                            "Resources/Project/Settings").arg(name));
        ASSERT_TRUE(file);
        for (const QVariant& entry : file->toMap().value("modules").toList()) {
            const QVariantMap given = entry.toMap();
            const QString kind = given.value("identifier").toString();
            // Modules whose identifier contains neither "Store" nor "Prestashop" are skipped.
            if (!kind.contains("Store") && !kind.contains("Prestashop"))
                continue;
            // createModule makes the module from the template's dictionary alone, identifier
            // included.
            const auto made = createModule(given);
            ASSERT_TRUE(made) << kind.toStdString();
            EXPECT_TRUE(holds(made->settings(), given)) << kind.toStdString();
        }
    }
}
