/*
 * Runs the shop modules end to end on real template projects. Modules are built from the entries
 * of a template's settings file, and their pages are drawn in a DisplayController switched to
 * phone or tablet size. Each drawing is saved as a snapshot and, for most pages, checked for drawn
 * content. One test walks the template shop's pages and tablet page, one the Prestashop screens
 * and the account list of three services, and one what deleting the shop module does to the store
 * in memory and on disk.
 */
#include "ShopModuleFixture.h"

#include "App/TemplateManager.h"
#include "Canvas/DisplayController.h"
#include "Canvas/DisplayDeviceView.h"
#include "Canvas/iOSFlipView.h"
#include "Feeds/DataManagerKeys.h"
#include "Lists/iOSListGeneric.h"
#include "Platform/Localized.h"
#include "Platform/PropertyList.h"
#include "StoreModules/ModulePrestashop.h"
#include "StoreModules/ModuleStore.h"
#include "StoreModules/ModuleStoreAccount.h"
#include "StoreModules/MyGenericStoreCategoriesGrid.h"
#include "StoreModules/MyGenericStoreProduct.h"
#include "StoreModules/MyGenericStoreRecordList.h"
#include "StoreModules/MyGenericStoreUserInfos.h"
#include "StoreModules/MyGenericStore_Tablet.h"
#include "Widgets/iOSLabel.h"
#include "support/Snapshot.h"

#include <QFileInfo>

namespace {

const QString kShopTemplate = QStringLiteral(ORVALIS_SOURCE_RESOURCES "/Templates/DoZuriRadariz.bundle/Contents/Resources/Project");
const QString kPrestashopTemplate = QStringLiteral(ORVALIS_SOURCE_RESOURCES "/Templates/Prestashop.bundle/Contents/Resources/Project");

// The template's module of that kind, as its settings file gives it.
QVariantMap templateModule(const QString& folder, const QString& kind)
{
    // An unreadable file gives an empty list, so the result is an empty map; otherwise the first
    // entry of that kind is returned.
    const auto file = PropertyList::read(folder + "/Settings");
    for (const QVariant& entry : file ? file->toMap().value("modules").toList() : QVariantList()) {
        if (entry.toMap().value("identifier") == kind)
            return entry.toMap();
    }
    return {};
}

// Whether the page shows more than one colour in the rectangle (something is drawn there).
bool drawsSomething(const Image& shown, const QRect& area)
{
    const QImage& pixels = shown.pixels();
    // Every third pixel in each direction is compared with the top-left one. A 120 by 120 box
    // means 40 by 40, so 1600 samples, and the loop stops at the first difference.
    const QColor first = pixels.pixelColor(area.topLeft());
    for (int y = area.top(); y <= area.bottom(); y += 3)
        for (int x = area.left(); x <= area.right(); x += 3)
            if (pixels.pixelColor(x, y) != first)
                return true;
    return false;
}

class ShopMainRoad : public ShopModuleFixture {
protected:
    Image show(const QString& uuid, bool tablet = false)
    {
        // Phone drawings are 600 by 800 and tablet drawings 1100 by 1000; the frame is set before
        // the mode each time.
        display.view()->setFrame(QRectF(0, 0, tablet ? 1100 : 600, tablet ? 1000 : 800));
        if (tablet)
            display.setiPadMode();
        else
            display.setiPhoneMode();
        display.setBasicView(project.basicViewForUUID(uuid));
        return Image::fromWidget(display.displayDeviceView());
    }
    void TearDown() override
    {
        // The display lets go of the page before the fixture's teardown runs.
        display.setBasicView(nullptr);
        ShopModuleFixture::TearDown();
    }
    DisplayController display;
};

}

TEST_F(ShopMainRoad, ShopTemplateShowsItsCategoriesProductsProductPageAndTabletPage)
{
    // The pictures are copied first so that the file checks below find them in the project's store
    // images folder.
    project.copyStoreImages(kShopTemplate);
    ASSERT_FALSE(LocalStore::sharedManager().loadStoreWithPath(kShopTemplate).has_value());
    ASSERT_TRUE(LocalStore::sharedManager().storeHasCategory());
    auto shop = std::dynamic_pointer_cast<ModuleStore>(createModule(templateModule(kShopTemplate, "ModuleStore")));
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->numberOfPages(), 3);

    // Every category and product row names a picture the project has.
    MyGenericStoreCategoriesGrid* categories = shop->genericCategoriesGrid();
    ASSERT_GT(categories->numberOfSourceItems(), 0);
    for (qint32 i = 0; i < categories->numberOfSourceItems(); ++i) {
        const QString picture = categories->itemSourceAtIndex(i).value(DataManagerItemImage).toString();
        EXPECT_TRUE(QFileInfo::exists(QDir(project.storeImagesPath()).filePath(picture))) << picture.toStdString();
    }
    const QList<StoreProductPtr> products = LocalStore::sharedManager().arrayRecords();
    ASSERT_FALSE(products.isEmpty());
    auto* price = control<iOSLabel>(shop->genericRecord()->pageMain(), "Price");
    ASSERT_TRUE(price);
    // The product page shows the first product: its price label must match that product's price
    // written in USD.
    EXPECT_EQ(price->title(), MyGenericStoreProduct::priceText("USD", products.first()->unitPrice()));

    const struct {
        qint32 index;
        const char* file;
    } pages[] = {{0, "shop-categories-grid.png"}, {1, "shop-products-list.png"}, {2, "shop-product-page.png"}};
    for (const auto& page : pages) {
        SCOPED_TRACE(page.file);
        const Image shown = show(shop->pageAtIndex(page.index));
        ASSERT_FALSE(shown.isNull());
        // A 120 by 120 box at the centre of each page must hold more than one colour.
        EXPECT_TRUE(drawsSomething(shown, QRect(shown.pixels().width() / 2 - 60, shown.pixels().height() / 2 - 60, 120, 120)));
        saveSnapshot(shown, page.file);
    }
    // With both templates switched, the same indexes give the categories list and the products
    // under a header.
    shop->setPageTemplate("PageGenericList");
    shop->setPageTemplateSecond("PageStoreListWithHeader");
    saveSnapshot(show(shop->pageAtIndex(0)), "shop-categories-list.png");
    saveSnapshot(show(shop->pageAtIndex(1)), "shop-products-under-header.png");
    const Image tablet = show(shop->pageTabletAtIndex(0), true);
    ASSERT_FALSE(tablet.isNull());
    // The products are listed at the tablet page's top left.
    EXPECT_TRUE(drawsSomething(tablet, QRect(40, 150, 300, 150)));
    saveSnapshot(tablet, "shop-tablet.png");
    auto* tabletList = control<iOSListGeneric>(shop->pageTabletAtIndex(0), "ListGeneric");
    ASSERT_TRUE(tabletList);
    // The tablet list is fed by the tablet screen object itself.
    EXPECT_EQ(tabletList->dataSource().get(), static_cast<iOSListGenericDataSource*>(shop->genericStore_Tablet()));
}

TEST_F(ShopMainRoad, PrestashopScreensAreEmptyAndTheAccountListsThreeServices)
{
    auto shop = std::dynamic_pointer_cast<ModulePrestashop>(
        createModule(templateModule(kPrestashopTemplate, "ModulePrestashop")));
    ASSERT_TRUE(shop);
    // The two Prestashop pages are only drawn and saved; no content is checked.
    for (qint32 index : {0, 1})
        saveSnapshot(show(shop->pageAtIndex(index)), QStringLiteral("prestashop-page-%1.png").arg(index));

    auto account = std::dynamic_pointer_cast<ModuleStoreAccount>(
        createModule(templateModule(kPrestashopTemplate, "ModulePrestashopAccount")));
    ASSERT_TRUE(account);
    MyGenericStoreUserInfos* screen = account->genericUserInfos();
    const QStringList titles{Localized("MOBILE_ACCOUNT_ORDERS_HISTORY"), Localized("MOBILE_ACCOUNT_YOUR_ADDRESSES"),
                             Localized("MOBILE_ACCOUNT_LOYALTY_PROGRAM")};
    const QStringList pictures{"PictoOrders_32", "PictoUserInfo_32", "PictoReward_32"};
    ASSERT_EQ(screen->numberOfSourceItems(), 3);
    for (qint32 i = 0; i < 3; ++i) {
        const QVariantMap item = screen->itemSourceAtIndex(i);
        // Each row holds exactly a title, a picture and a colour; the same colour is used for all
        // three.
        EXPECT_EQ(item, (QVariantMap{{DataManagerItemTitle, titles[i]}, {DataManagerItemImage, pictures[i]}, {"Color", "#00AAA5"}}));
        EXPECT_FALSE(titles[i].startsWith("MOBILE_")) << "every title is in the string table";
    }
    // Index 3 is past the three services and gives an empty map.
    EXPECT_EQ(screen->itemSourceAtIndex(3), QVariantMap());

    // The page shows the flip view's second face with the services' list.
    auto* flip = control<iOSFlipView>(account->pageAtIndex(0), "FlipView");
    ASSERT_TRUE(flip);
    // The account page opens on the flip view's second face, index 1.
    EXPECT_EQ(flip->currentIndex(), 1);
    const Image shown = show(account->pageAtIndex(0));
    saveSnapshot(shown, "shop-account.png");
}

TEST_F(ShopMainRoad, DeletingTheShopEmptiesTheShopAndLeavesTheFileToTheNextSave)
{
    addCategory("Hats", 0);
    addProduct("P1", "Cap", 1250);
    // The shop is saved first so the file's bytes can be compared after the delete.
    ASSERT_FALSE(LocalStore::sharedManager().quickSave().has_value());
    const QString file = QDir(project.projectPath()).filePath("Store.xml");
    QFile before(file);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray saved = before.readAll();

    auto shop = module<ModuleStore>({}, "ModuleStore");
    ASSERT_TRUE(shop);
    // Deleting the module empties the shop in memory but does not touch the file.
    shop->deleteModule();
    EXPECT_FALSE(LocalStore::sharedManager().storeHasCategory());
    EXPECT_TRUE(LocalStore::sharedManager().arrayRecords().isEmpty());
    QFile after(file);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), saved);

    // The next save writes the empty shop.
    ASSERT_FALSE(LocalStore::sharedManager().quickSave().has_value());
    // The stray category exists only in memory; reloading from the project drops it, which shows
    // the earlier save wrote an empty shop.
    LocalStore::sharedManager().addCategory("Stray");
    ASSERT_FALSE(LocalStore::sharedManager().loadStoreWithPath(project.projectPath()).has_value());
    EXPECT_FALSE(LocalStore::sharedManager().storeHasCategory());
}
