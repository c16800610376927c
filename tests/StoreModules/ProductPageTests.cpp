/*
 * Checks the shop's product pages: how a price is written, where the standard page puts its order
 * button and price, and which module settings every refresh copies onto the order button. It also
 * checks where pictures are read from and which pages take the product text colour. Products and
 * categories are added through ShopModuleFixture helpers and a ModuleStore is built over them.
 * Controls are found on a page by identifier and compared after a refresh.
 */
#include "ShopModuleFixture.h"

#include "Canvas/iOSSimpleView.h"
#include "StoreModules/ModuleStore.h"
#include "StoreModules/MyGenericStoreListWithHeader.h"
#include "StoreModules/MyGenericStoreProduct.h"
#include "StoreModules/MyGenericStoreProductFullscreen.h"
#include "StoreModules/MyGenericStoreProductHalfPage.h"
#include "Widgets/iOSButtonFullWidth.h"
#include "Widgets/iOSImageView.h"
#include "Widgets/iOSLabel.h"
#include "support/IntegerValue.h"

namespace {

using ProductPage = ShopModuleFixture;

// The colour in the middle of the picture a picture control shows; none without one.
QColor shownColor(const iOSImageView* picture)
{
    // Gives an invalid QColor when there is no control or it holds no picture, so a comparison
    // with a real colour fails.
    if (!picture || picture->image().isNull())
        return QColor();
    const QImage& pixels = picture->image().pixels();
    return pixels.pixelColor(pixels.width() / 2, pixels.height() / 2);
}

}

TEST(ProductPrice, SignThenAmountWithTwoDecimals)
{
    struct Row {
        const char* code;
        qint32 price;
        const char* text;
    };
    // Prices are in cents: 1250 gives 12.50 and 5 gives 0.05, always with two decimals. USD, EUR
    // and GBP get their sign; other codes such as CHF and XYZ are written as the code itself, then
    // a space.
    const Row rows[] = {
        {"USD", 1250, "$ 12.50"}, {"EUR", 5, "\u20AC 0.05"},  {"USD", 0, "$ 0.00"},
        {"GBP", 100, "\u00A3 1.00"}, {"CHF", 1250, "CHF 12.50"}, {"XYZ", 1999, "XYZ 19.99"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(MyGenericStoreProduct::priceText(row.code, row.price), QString::fromUtf8(row.text)) << row.code;
}

TEST_F(ProductPage, StandardPageSitsThePriceOnTheButtonAboveTheBottomMargin)
{
    addProduct("P1", "Cap", 1250);
    auto shop = module<ModuleStore>({{"StoreButtonMarginBottom", integer(10)}}, "ModuleStore");
    ASSERT_TRUE(shop);
    MyGenericStoreProduct* screen = shop->genericRecord();
    const QString page = screen->pageMain();
    auto* root = dynamic_cast<iOSView*>(project.viewWithUUID(page));
    auto* button = control<iOSView>(page, "ButtonOrder");
    auto* price = control<iOSLabel>(page, "Price");
    auto* layout = control<iOSView>(page, "Layout");
    ASSERT_TRUE(root && button && price && layout);
    // Frames are set by hand so that the refresh below must move the button and price into place.
    root->setFrame(QRectF(0, 0, 320, 480));
    button->setFrame(QRectF(0, 0, 320, 44));
    price->setFrame(QRectF(12, 0, 200, 30));
    screen->refresh();
    // The button sits 10 points above the bottom: 480 - 44 - 10 = 426. The price sits right on top
    // of it (426 - 30 = 396), keeping its x and width, and the layout ends at the button's top.
    EXPECT_EQ(button->frame(), QRectF(0, 426, 320, 44));
    EXPECT_EQ(price->frame(), QRectF(12, 396, 200, 30));
    EXPECT_EQ(layout->frame().height(), 426);
    EXPECT_EQ(price->title(), "$ 12.50");

    // With no margin the button's bottom meets the page bottom at 480.
    shop->setStoreButtonMarginBottom(0);
    screen->refresh();
    EXPECT_EQ(button->frame().bottom(), 480);
}

TEST_F(ProductPage, EveryRefreshStylesTheOrderButtonAndHidesTheSizes)
{
    // An empty shop: the texts stay the template's, the button and the layout are still done.
    auto shop = module<ModuleStore>({}, "ModuleStore");
    ASSERT_TRUE(shop);
    for (const MyGenericView* screen : {static_cast<MyGenericView*>(shop->genericRecord()),
                                        static_cast<MyGenericView*>(shop->genericRecordFullscreen()),
                                        static_cast<MyGenericView*>(shop->genericRecordHalfPage())}) {
        auto* button = control<iOSButtonFullWidth>(screen->pageMain(), "ButtonOrder");
        ASSERT_TRUE(button);
        // The settings are set again on each pass because the last pass turned the border off.
        shop->setStoreButtonBorder(true);
        shop->setStoreButtonCorner(8);
        shop->setStoreButtonMarginH(6);
        shop->setStoreButtonMarginV(3);
        shop->setStoreButtonBGColor(Qt::darkGreen);
        shop->setStoreButtonBorderColor(Qt::yellow);
        shop->setStoreButtonTextColor(Qt::white);
        shop->refresh();
        EXPECT_TRUE(button->border());
        EXPECT_EQ(button->corner(), 8);
        EXPECT_EQ(button->marginH(), 6);
        EXPECT_EQ(button->marginV(), 3);
        EXPECT_EQ(button->bgColor(), QColor(Qt::darkGreen));
        EXPECT_EQ(button->borderColor(), QColor(Qt::yellow));
        EXPECT_EQ(button->textColor(), QColor(Qt::white));
        // Turning the border off after it was on checks that each refresh reapplies the setting,
        // not only the first.
        shop->setStoreButtonBorder(false);
        shop->refresh();
        EXPECT_FALSE(button->border());
    }
    auto* sizes = control<iOSView>(shop->genericRecord()->pageMain(), "SizeSegment");
    ASSERT_TRUE(sizes);
    // The standard page's size choice is hidden even with no product in the shop.
    EXPECT_TRUE(sizes->isHidden());
}

TEST_F(ProductPage, PicturesComeFromTheCloudCacheFirstOnTheStandardPageOnly)
{
    // The same file name holds red in the cloud cache and blue in the shop's own pictures, so the
    // colour shown tells which was read.
    cloudPicture("cap.png", Qt::red);
    shopPicture("cap.png", Qt::blue);
    StoreProductPtr cap = addProduct("P1", "Cap", 1250, QString("cap.png"));
    StoreCategoryPtr hats = addCategory("Hats", 0, QString("cap.png"));
    auto shop = module<ModuleStore>({}, "ModuleStore");
    ASSERT_TRUE(shop);
    const QString standard = shop->genericRecord()->pageMain();
    auto* layout = control<iOSView>(standard, "Layout");
    ASSERT_TRUE(layout);
    auto* standardPicture = dynamic_cast<iOSImageView*>(layout->viewWithIdentifier("Image"));
    auto* fullPicture = control<iOSImageView>(shop->genericRecordFullscreen()->pageMain(), "Image");
    auto* headerBox = control<iOSView>(shop->genericRecordListWithHeader()->pageMain(), "CustomHeader");
    ASSERT_TRUE(headerBox);
    auto* headerPicture = dynamic_cast<iOSImageView*>(headerBox->viewWithIdentifier("ImageHeader"));
    auto* headerLabel = dynamic_cast<iOSLabel*>(headerBox->viewWithIdentifier("CategoryLabel"));
    ASSERT_TRUE(standardPicture && fullPicture && headerPicture && headerLabel);
    // The standard page and the category header read the cloud cache first (red); the full screen
    // page reads the shop picture (blue).
    EXPECT_EQ(shownColor(standardPicture), QColor(Qt::red));
    EXPECT_EQ(shownColor(headerPicture), QColor(Qt::red));
    EXPECT_EQ(headerLabel->title(), "Hats");
    EXPECT_EQ(shownColor(fullPicture), QColor(Qt::blue));

    // A picture found nowhere: gone from the standard page, kept on the others.
    cap->setImageName(QString("gone.png"));
    shop->refresh();
    EXPECT_TRUE(standardPicture->image().isNull());
    EXPECT_EQ(shownColor(fullPicture), QColor(Qt::blue));
    // A name that reaches out of the shop's folders reads nothing.
    cap->setImageName(QString("../Store/cap.png"));
    shop->refresh();
    EXPECT_TRUE(standardPicture->image().isNull());

    // Without categories the header keeps what it showed.
    LocalStore::sharedManager().deleteCategoryWithUUID(*hats->objectId());
    shop->refresh();
    EXPECT_EQ(headerLabel->title(), "Hats");
    EXPECT_EQ(shownColor(headerPicture), QColor(Qt::red));
}

TEST_F(ProductPage, FullScreenPagesColourTheirTextsTheStandardPageKeepsTheTemplates)
{
    addProduct("P1", "Cap", 500);
    auto shop = module<ModuleStore>({{"CurrencyCode", "EUR"},
                                     {"StoreProductSettings", QVariantMap{{"TextColor", "CC3300"}}}},
                                    "ModuleStore");
    ASSERT_TRUE(shop);
    auto* standardPrice = control<iOSLabel>(shop->genericRecord()->pageMain(), "Price");
    ASSERT_TRUE(standardPrice);
    // The standard page keeps the template's price colour while the full screen and half page take
    // the module's TextColor.
    EXPECT_NE(standardPrice->textColor(), QColor(0xCC, 0x33, 0x00));
    for (const MyGenericView* screen : {static_cast<MyGenericView*>(shop->genericRecordFullscreen()),
                                        static_cast<MyGenericView*>(shop->genericRecordHalfPage())}) {
        for (const char* identifier : {"Title", "SubTitle", "Price"}) {
            auto* label = control<iOSLabel>(screen->pageMain(), identifier);
            ASSERT_TRUE(label) << identifier;
            EXPECT_EQ(label->textColor(), QColor(0xCC, 0x33, 0x00)) << identifier;
        }
        // 500 cents in EUR gives the euro sign, a space, then 5.00.
        EXPECT_EQ(control<iOSLabel>(screen->pageMain(), "Price")->title(), QString::fromUtf8("\u20AC 5.00"));
        EXPECT_EQ(control<iOSLabel>(screen->pageMain(), "Title")->title(), "Cap");
    }
}
