/*
 * Checks which page each shop module answers for an index, given its layout identifiers and
 * whether the local shop has categories. It also checks that a Prestashop module has a fixed three
 * pages showing only alerts, and that one-page modules answer every index. The rows the screens'
 * data sources produce are checked, along with the paths and sources bound to the lists and grids.
 * Each test fills the fixture's local shop before or after building the module, and the sources
 * read the shop's current entries.
 */
#include "ShopModuleFixture.h"

#include "Feeds/DataManagerKeys.h"
#include "Lists/iOSGridGenericView.h"
#include "Lists/iOSListGeneric.h"
#include "StoreModules/ModulePrestashop.h"
#include "StoreModules/ModuleStore.h"
#include "StoreModules/ModuleStoreAccount.h"
#include "StoreModules/ModuleStoreLocation.h"
#include "StoreModules/MyGenericStoreCategoriesGrid.h"
#include "StoreModules/MyGenericStoreCategoriesList.h"
#include "StoreModules/MyGenericStoreListWithHeader.h"
#include "StoreModules/MyGenericStoreProduct.h"
#include "StoreModules/MyGenericStoreProductFullscreen.h"
#include "StoreModules/MyGenericStoreProductHalfPage.h"
#include "StoreModules/MyGenericStoreRecordGrid.h"
#include "StoreModules/MyGenericStoreRecordList.h"
#include "StoreModules/MyGenericStore_Tablet.h"
#include "support/IntegerValue.h"
#include "support/TestEventLoop.h"

#include <map>

namespace {

using ShopPages = ShopModuleFixture;

}

// The screen of a shop module by a short name.
static QString pageOf(const ModuleStore& shop, const QString& screen)
{
    // Maps a short name to a screen of the module and answers that screen's page UUID.
    const std::map<QString, const MyGenericView*> screens{
        {"categories grid", shop.genericCategoriesGrid()}, {"categories list", shop.genericCategoriesList()},
        {"products grid", shop.genericRecordGrid()},       {"products list", shop.genericRecordList()},
        {"header list", shop.genericRecordListWithHeader()}, {"product", shop.genericRecord()},
        {"full screen", shop.genericRecordFullscreen()},   {"half page", shop.genericRecordHalfPage()}};
    const auto found = screens.find(screen);
    // An unknown name or a null screen answers a text no page has, so a wrong name in a table
    // cannot pass by matching an empty answer.
    return found != screens.end() && found->second ? found->second->pageMain() : QStringLiteral("no such screen");
}

TEST_F(ShopPages, PagesFollowTheLayoutsAndWhetherTheShopHasCategories)
{
    // A null identifier is left out of the settings, so the module's default layout applies.
    struct Row {
        const char* main;
        const char* second;
        const char* detail;
        bool categories;
        const char* pages[3]; // the screens at indexes 0, 1 and 2
    };
    // With categories, the pages are categories, products, product. Without them, each page moves
    // down one and index 2 still answers the product page. "PageOther" as second and detail
    // layout, with a header list as main, sends every index to the product page.
    const Row rows[] = {
        {nullptr, nullptr, nullptr, true, {"categories grid", "products list", "product"}},
        {nullptr, nullptr, nullptr, false, {"products list", "product", "product"}},
        {"PageGenericList", "PageGenericGrid", "SlideStoreProductFullscreen", true,
         {"categories list", "products grid", "full screen"}},
        {"PageGenericGrid", "PageStoreListWithHeader", "SlideStoreProductHalfPage", true,
         {"categories grid", "header list", "half page"}},
        {"PageStoreListWithHeader", "PageOther", "PageOther", true, {"product", "product", "product"}},
        {"PageGenericGrid", "PageStoreListWithHeader", nullptr, false, {"header list", "product", "product"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << (row.main ? row.main : "-") << " " << (row.second ? row.second : "-") << " "
                                        << row.categories);
        // The store is emptied for each row, so an earlier row's category cannot carry over.
        LocalStore::sharedManager().resetStore();
        if (row.categories)
            addCategory("Hats", 0);
        QVariantMap settings;
        if (row.main)
            settings.insert("MainPageIdentifier", row.main);
        if (row.second)
            settings.insert("SecondPageIdentifier", row.second);
        if (row.detail)
            settings.insert("DetailPageIdentifier", row.detail);
        auto shop = module<ModuleStore>(settings, "ModuleStore");
        ASSERT_TRUE(shop);
        // There are three pages with categories and two without.
        EXPECT_EQ(shop->numberOfPages(), row.categories ? 3 : 2);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(shop->pageAtIndex(i), pageOf(*shop, row.pages[i])) << i;
        // Indexes past the end or below zero answer an empty string.
        EXPECT_EQ(shop->pageAtIndex(3), QString());
        EXPECT_EQ(shop->pageAtIndex(-1), QString());
        const QString tablet = shop->genericStore_Tablet()->pageMain();
        EXPECT_TRUE(tablet.startsWith("UUID-PageStore_Tablet_"));
        // Every index, even 7 with at most three pages, answers the one tablet page.
        for (int i : {0, 1, 7})
            EXPECT_EQ(shop->pageTabletAtIndex(i), tablet);
    }

    // Adding the first category puts the categories page first.
    LocalStore::sharedManager().resetStore();
    // The module is made with no categories; the first category added then gives three pages at
    // once, with no refresh.
    auto shop = module<ModuleStore>({}, "ModuleStore");
    EXPECT_EQ(shop->pageAtIndex(0), pageOf(*shop, "products list"));
    addCategory("Hats", 0);
    EXPECT_EQ(shop->numberOfPages(), 3);
    EXPECT_EQ(shop->pageAtIndex(0), pageOf(*shop, "categories grid"));
    // A layout chosen later changes the page at once.
    shop->setPageTemplateSecond("PageGenericGrid");
    shop->setPageTemplateDetail("SlideStoreProductFullscreen");
    EXPECT_EQ(shop->pageAtIndex(1), pageOf(*shop, "products grid"));
    EXPECT_EQ(shop->pageAtIndex(2), pageOf(*shop, "full screen"));
}

// The page count stays three with no local categories; a grid as second layout picks the products
// grid, and there is no tablet page.
TEST_F(ShopPages, PrestashopAlwaysHasThreePagesAndNoTabletPage)
{
    auto shop = module<ModulePrestashop>({{"SecondPageIdentifier", "PageGenericGrid"}}, "ModulePrestashop");
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->numberOfPages(), 3);
    EXPECT_EQ(shop->pageAtIndex(0), shop->genericCategoriesGrid()->pageMain());
    EXPECT_EQ(shop->pageAtIndex(1), shop->genericRecordGrid()->pageMain());
    EXPECT_EQ(shop->pageAtIndex(2), shop->genericRecord()->pageMain());
    EXPECT_EQ(shop->pageAtIndex(3), QString());
    EXPECT_EQ(shop->pageTabletAtIndex(0), QString());
    // An unknown main layout sends index 0 to the product page.
    shop->setPageTemplate("PageOther");
    EXPECT_EQ(shop->pageAtIndex(0), shop->genericRecord()->pageMain());

    // Its screens show nothing of the local shop.
    addCategory("Hats", 0);
    addProduct("P1", "Cap", 1250);
    shop->refresh();
    EXPECT_EQ(shop->genericCategoriesGrid()->numberOfSourceItems(), 0);
    EXPECT_EQ(shop->genericRecordList()->numberOfSourceItems(), 0);
    auto* list = control<iOSListGeneric>(shop->genericRecordList()->pageMain(), "ListGeneric");
    ASSERT_TRUE(list);
    // The list's data source is the record-list screen itself; both pointers are compared as the
    // data-source base.
    EXPECT_EQ(list->dataSource().get(), static_cast<iOSListGenericDataSource*>(shop->genericRecordList()));
}

// The designer never shows a Prestashop shop's content: each page says in one
// line what to set, then, once the address is set, where the content shows.
TEST_F(ShopPages, PrestashopPagesSayWhereTheirContentComesFrom)
{
    auto shop = module<ModulePrestashop>({}, "ModulePrestashop");
    ASSERT_TRUE(shop);
    shop->refresh();
    // waitUntil is used because the alerts may not be set at once after refresh(); it passes only
    // once the alert of every page holds the text.
    auto everyPageSays = [&](const QString& text) {
        return waitUntil([&] {
            for (qint32 index = 0; index < shop->numberOfPages(); ++index)
                if (!alert(shop->pageAtIndex(index)).contains(text))
                    return false;
            return true;
        });
    };
    EXPECT_TRUE(everyPageSays("Shop address")) << "every page asking for the shop's address";
    // After the address is set, a refresh changes each alert to say the content shows in the
    // published app.
    shop->setStoreURL("https://shop.example.com");
    shop->refresh();
    EXPECT_TRUE(everyPageSays("published app")) << "every page saying the shop shows in the published app";
    const auto* page = dynamic_cast<iOSSimpleView*>(project.viewWithUUID(shop->pageAtIndex(0)));
    ASSERT_TRUE(page && page->alertOverlayView());
    // The overlay stays of kind ToSet even once the address is set.
    EXPECT_EQ(page->alertOverlayView()->kind(), OverlayAlertView::Kind::ToSet);
}

TEST_F(ShopPages, OnePageModulesAnswerEveryIndexWithTheirPage)
{
    auto account = module<ModuleStoreAccount>({}, "ModuleStoreAccount");
    auto location = module<ModuleStoreLocation>({}, "ModuleStoreLocation");
    // Both modules are cast to OneModule so one loop checks them.
    for (const OneModule* one : {static_cast<OneModule*>(account.get()), static_cast<OneModule*>(location.get())}) {
        ASSERT_TRUE(one);
        EXPECT_EQ(one->numberOfPages(), 1);
        EXPECT_FALSE(one->pageAtIndex(0).isEmpty());
        // Indexes past the single page answer that page, not an empty string.
        for (int i : {1, 5})
            EXPECT_EQ(one->pageAtIndex(i), one->pageAtIndex(0));
    }
}

TEST_F(ShopPages, RowsCarryTheirScreensKeysAndTheModulesCurrentStyle)
{
    StoreCategoryPtr hats = addCategory("Hats", 0, QString("hats.png"));
    hats->setSubTitle(QString("For the head"));
    addCategory("Bags", 1);
    StoreProductPtr cap = addProduct("P1", "Cap", 1250, QString("cap.png"));
    cap->setImageURL(QString("https://pictures.example/cap.png"));
    // The groups override a few keys. All others keep their defaults: black text, overlay white 0,
    // and overlay alpha 122 for categories.
    auto shop = module<ModuleStore>({{"CategoriesSettings", QVariantMap{{"CellTextHidden", integer(1)},
                                                                         {"CellBGColor", "112233"},
                                                                         {"ImageMode", integer(3)}}},
                                     {"ProductsSettings", QVariantMap{{"CellBGColor", "445566"},
                                                                       {"CellOverlayAlpha", integer(40)}}}},
                                    "ModuleStore");
    ASSERT_TRUE(shop);
    // Category rows carry a subtitle and no image URL; product rows carry an image URL and no
    // subtitle.
    const QVariantMap categoryKeys{{DataManagerItemTitle, "Hats"},
                                   {DataManagerItemSubTitle, "For the head"},
                                   {DataManagerItemImage, "hats.png"},
                                   {"BGColor", QColor(0x11, 0x22, 0x33)},
                                   {"TextColor", QColor(Qt::black)},
                                   {"OverlayWhite", integer(0)},
                                   {"OverlayAlpha", integer(122)}};
    const QVariantMap productKeys{{DataManagerItemTitle, "Cap"},
                                  {DataManagerItemImage, "cap.png"},
                                  {DataManagerItemImageURL, "https://pictures.example/cap.png"},
                                  {"BGColor", QColor(0x44, 0x55, 0x66)},
                                  {"TextColor", QColor(Qt::black)},
                                  {"OverlayWhite", integer(0)},
                                  {"OverlayAlpha", integer(40)}};
    struct Row {
        const char* screen;
        iOSListGenericDataSource* source;
        QVariantMap expected;
        qint64 count;
    };
    // Copies the base row and inserts the extra keys, replacing any already there.
    const auto with = [](QVariantMap item, std::initializer_list<std::pair<QString, QVariant>> more) {
        for (const auto& [key, value] : more)
            item.insert(key, value);
        return item;
    };
    // Category screens add ImageMode 3, and the list also adds TextHidden. Product screens add the
    // default ImageMode 2, except the list under a header, which adds no image mode. There are two
    // categories and one product.
    const Row rows[] = {
        {"categories grid", shop->genericCategoriesGrid(), with(categoryKeys, {{"ImageMode", integer(3)}}), 2},
        {"categories list", shop->genericCategoriesList(),
         with(categoryKeys, {{"ImageMode", integer(3)}, {"TextHidden", integer(1)}}), 2},
        {"products grid", shop->genericRecordGrid(), with(productKeys, {{"ImageMode", integer(2)}}), 1},
        {"products list", shop->genericRecordList(), with(productKeys, {{"ImageMode", integer(2)}}), 1},
        {"list under a header", shop->genericRecordListWithHeader(), productKeys, 1},
        {"tablet page", shop->genericStore_Tablet(), with(productKeys, {{"ImageMode", integer(2)}}), 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.screen);
        EXPECT_EQ(row.source->numberOfSourceItems(), row.count);
        // A row is compared whole, so any extra key fails. Hats, with index 0, is row 0.
        EXPECT_EQ(row.source->itemSourceAtIndex(0), row.expected);
        // The index equal to the count, and -1, both answer an empty map.
        EXPECT_EQ(row.source->itemSourceAtIndex(qint32(row.count)), QVariantMap());
        EXPECT_EQ(row.source->itemSourceAtIndex(-1), QVariantMap());
    }

    // A colour changed on the module is in the next row asked for, unrefreshed.
    shop->setProductsCellBGColor(Qt::red);
    // Like the colour, text hidden set to 0 shows in the next categories row without a refresh.
    shop->setCategoriesCellTextHidden(0);
    EXPECT_EQ(shop->genericRecordList()->itemSourceAtIndex(0).value("BGColor"), QColor(Qt::red));
    EXPECT_EQ(shop->genericCategoriesList()->itemSourceAtIndex(0).value("TextHidden"), integer(0));
}

// The lists get their image and cache paths, classes and sources from the module, and the grid is
// bound to its screen.
TEST_F(ShopPages, ListsAreBoundAtOnceAndGridsAtTheModulesRefresh)
{
    shopPicture("hats.png", Qt::red);
    addCategory("Hats", 0, QString("hats.png"));
    addProduct("P1", "Cap", 1250);
    auto shop = module<ModuleStore>({}, "ModuleStore");
    ASSERT_TRUE(shop);
    const QString shopFolder = project.storeImagesPath();
    auto* categories = control<iOSListGeneric>(shop->genericCategoriesList()->pageMain(), "ListGeneric");
    auto* products = control<iOSListGeneric>(shop->genericRecordList()->pageMain(), "ListGeneric");
    auto* grid = control<iOSGridGenericView>(shop->genericCategoriesGrid()->pageMain(), "GridView");
    ASSERT_TRUE(categories && products && grid);
    // The categories list reads and caches in the project's shop folder. The products list caches
    // under the module's own cache path, named after its UUID.
    EXPECT_EQ(categories->imagePath(), shopFolder);
    EXPECT_EQ(categories->cachePath(), shopFolder);
    EXPECT_EQ(products->imagePath(), shopFolder);
    EXPECT_EQ(products->cachePath(), shop->cachePath());
    EXPECT_TRUE(shop->cachePath().endsWith("/UUID-ModuleStore_1"));
    // The module's grid already has its screen as source; a grid screen made alone, below, gets
    // one only on refresh().
    EXPECT_EQ(grid->dataSource().get(), static_cast<iOSListGenericDataSource*>(shop->genericCategoriesGrid()));
    EXPECT_EQ(grid->imagePath(), shopFolder);
    // The grid and categories list use the forced store classes; the list under a header uses a
    // product cell class.
    EXPECT_EQ(grid->gridClass(), "GridCellStore_1");
    EXPECT_EQ(categories->cellStyleClass(), "TableCellStore_1");
    auto* header = control<iOSListGeneric>(shop->genericRecordListWithHeader()->pageMain(), "ListGeneric");
    ASSERT_TRUE(header);
    EXPECT_EQ(header->cellStyleClass(), "TableCellStoreProduct_1");

    // A grid screen made alone has no source before its first refresh.
    auto lone = MyGenericStoreCategoriesGrid::make(shop.get());
    auto* loneGrid = control<iOSGridGenericView>(lone->pageMain(), "GridView");
    ASSERT_TRUE(loneGrid);
    EXPECT_FALSE(loneGrid->dataSource());
    lone->refresh();
    EXPECT_TRUE(loneGrid->dataSource());
}

// A screen keeps the shop's entries it shows between questions, and reads
// them again once the shop's entries change or the screen refreshes (the
// back office refreshes the shop's screens after an edit in place).
TEST_F(ShopPages, RowsFollowEveryChangeOfTheShop)
{
    const StoreCategoryPtr hats = addCategory("Hats", 0);
    addCategory("Bags", 1);
    addProduct("P1", "Cap", 1250);
    auto shop = module<ModuleStore>({}, "ModuleStore");
    ASSERT_TRUE(shop);
    iOSListGenericDataSource* categories = shop->genericCategoriesList();
    // The products are read through the record grid's source.
    iOSListGenericDataSource* products = shop->genericRecordGrid();
    auto titles = [](iOSListGenericDataSource* source) {
        QStringList list;
        for (qint32 i = 0; i < source->numberOfSourceItems(); ++i)
            list << source->itemSourceAtIndex(i).value(DataManagerItemTitle).toString();
        return list;
    };
    // Categories come in index order: Hats (0), then Bags (1).
    EXPECT_EQ(titles(categories), (QStringList{"Hats", "Bags"}));
    EXPECT_EQ(titles(products), QStringList{"Cap"});

    LocalStore& store = LocalStore::sharedManager();
    addProduct("P0", "Bag", 900);
    // A product added after the module was made is shown with no refresh.
    EXPECT_EQ(titles(products), (QStringList{"Bag", "Cap"}));
    // The product is deleted by the object id it was added with, and drops out of the next read.
    store.deleteRecordWithUUID("P1");
    EXPECT_EQ(titles(products), QStringList{"Bag"});
    store.addCategory("Shoes");
    EXPECT_EQ(titles(categories), (QStringList{"Hats", "Shoes", "Bags"}));
    // Changing a shown category's index is not a change of the shop's entries, so the screen needs
    // refresh() before Hats moves last under index 9.
    hats->setIndex(9);
    shop->refresh();
    EXPECT_EQ(titles(categories), (QStringList{"Shoes", "Bags", "Hats"}));
    // Emptying the store empties both screens without a refresh.
    store.resetStore();
    EXPECT_EQ(titles(categories), QStringList{});
    EXPECT_EQ(titles(products), QStringList{});
}
