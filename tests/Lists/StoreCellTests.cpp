/*
 * Checks the shop's row classes, namely the store row, its tablet form, the product row and the
 * cart row, through their frames, texts, colours, pictures and drawn pixels, and checks that a
 * generic list creates store rows at its own width. listRow builds each row the way a list does:
 * create it through the registry with the item, give it the item and, if provided, the folders,
 * then refresh it. Two tests count decodes through PictureFileCache, after clearing it, to pin
 * that large pictures are decoded once at the size a row needs and reused on later refreshes.
 */
#include "Canvas/CanvasClasses.h"
#include "Canvas/RowClasses.h"
#include "Lists/iOSListGeneric.h"
#include "Lists/iOSTableCellPanier_1.h"
#include "Lists/iOSTableCellStoreProduct_1.h"
#include "Lists/iOSTableCellStore_1.h"
#include "Lists/CellPictures.h"
#include "Lists/iOSTableCellTabletStore_1.h"
#include "Platform/PictureFileCache.h"
#include "ShopFixtures.h"

#include <QFile>

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A row as a list makes it: through the registry with the item, then given
// the item, the folders and a refresh.
template <class Row>
std::unique_ptr<Row> listRow(const QString& className, const QVariantMap& item, qint32 width, const ShopFixtures::Folders* folders = nullptr)
{
    auto made = rowClasses().create(className, item, width);
    // Returns null when the registry makes another class, which the tests catch with ASSERT_NE.
    auto row = std::unique_ptr<Row>(dynamic_cast<Row*>(made.release()));
    if (!row)
        return row;
    row->setContentItem(item);
    // Without folders the row gets no image or cache path, as in the placeholder and product
    // tests.
    if (folders) {
        row->setImagePath(folders->images);
        row->setCachePath(folders->cache);
    }
    // Refresh comes last so the item and both paths are in place when it runs.
    row->refresh();
    return row;
}

QImage drawnRow(const iOSView& row)
{
    return row.view()->snapshot().pixels();
}

// Samples the centre pixel of the shown picture and returns an invalid colour when there is none,
// so tables can use an invalid colour for no picture.
QColor shownColour(OVImageView* view)
{
    const Image& image = view->currentImage();
    return image.isNull() ? QColor() : image.pixels().pixelColor(image.pixels().width() / 2, image.pixels().height() / 2);
}

} // namespace

TEST(StoreRow, PictureUnderABandWithItsTitle)
{
    ShopFixtures::Folders folders;
    folders.image("shoes.png", Qt::blue, {64, 32});
    const QColor rose(0xE0, 0x40, 0x60);
    const QVariantMap item{{"DataManagerItemTitle", "Shoes"}, {"DataManagerItemImage", "shoes.png"}, {"TextColor", rose},
        {"BGColor", QColor(Qt::yellow)}, {"OverlayWhite", integer(255)}, {"OverlayAlpha", integer(128)}};
    auto row = listRow<iOSTableCellStore_1>("iOSTableCellStore_1", item, 320, &folders);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->type(), "CellStore_1");
    // The row is 140 high, with a 40-high band at y 100 and the title inset 10 points on each
    // side.
    EXPECT_EQ(row->rowHeight(), 140);
    EXPECT_EQ(row->frame(), QRectF(0, 0, 320, 140));
    iOSTableCellStore_1View* view = row->storeView();
    EXPECT_EQ(view->imageView()->frame(), QRectF(0, 0, 320, 140));
    EXPECT_EQ(view->overlayView()->frame(), QRectF(0, 100, 320, 40));
    EXPECT_EQ(view->titleLabel()->frame(), QRectF(10, 100, 300, 40));
    EXPECT_EQ(view->titleLabel()->text(), "Shoes");
    EXPECT_EQ(view->titleLabel()->textColor(), rose);

    // The fitted picture (280 x 140) centred, the yellow fill beside it, the band over both.
    const QImage image = drawnRow(*row);
    EXPECT_EQ(image.pixelColor(160, 50), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(10, 50), QColor(Qt::yellow));
    EXPECT_TRUE(ShopFixtures::near(image.pixelColor(160, 99), QColor(Qt::blue)));
    // White at alpha 128 over blue gives about 0 + 255 × 128 / 255 ≈ 128 in red and green, so
    // (128, 128, 255); near allows for the rounding.
    EXPECT_TRUE(ShopFixtures::near(image.pixelColor(160, 101), QColor(128, 128, 255)));
    // The same band over the yellow fill gives (255, 255, 128).
    EXPECT_TRUE(ShopFixtures::near(image.pixelColor(5, 139), QColor(255, 255, 128)));

    // "TextHidden" hides the title, not the band or the picture.
    QVariantMap hidden = item;
    hidden.insert("TextHidden", integer(1));
    auto quiet = listRow<iOSTableCellStore_1>("iOSTableCellStore_1", hidden, 320, &folders);
    // The title is emptied while the band and the picture still draw.
    EXPECT_EQ(quiet->storeView()->titleLabel()->text(), "");
    EXPECT_EQ(drawnRow(*quiet).pixelColor(160, 50), QColor(Qt::blue));
}

// A picture larger than any row is decoded at the size a row can need, once:
// whole (128 MB for 8192 x 4096) it passed the picture cache and was decoded
// again, for seconds, at every refresh of the shop's page.
TEST(StoreRow, ALargePictureIsDecodedOnceAtTheSizeARowNeeds)
{
    ShopFixtures::Folders folders;
    // Blue on the left half, red on the right: one bit a pixel, a small file.
    QImage poster(8192, 4096, QImage::Format_Mono);
    // Colour index 0 is blue and index 1 is red.
    poster.setColorTable({qRgb(0, 0, 255), qRgb(255, 0, 0)});
    for (int y = 0; y < poster.height(); ++y) {
        // A line of 8192 one-bit pixels is 1024 bytes: 512 zero bytes make the left 4096 pixels
        // blue, 512 bytes of 0xFF make the right half red.
        std::memset(poster.scanLine(y), 0x00, 512);
        std::memset(poster.scanLine(y) + 512, 0xFF, 512);
    }
    ASSERT_TRUE(poster.save(QDir(folders.images).filePath("poster.png")));
    // The cache is cleared so that earlier tests cannot supply the decoded picture.
    PictureFileCache::clear();

    // A row of 320 x 140 points, at the screen's pixels a point (one unless
    // QT_SCALE_FACTOR says otherwise).
    const Image first = CellPictures::pictureInFolder(folders.images, "poster.png", QSizeF(320, 140));
    ASSERT_FALSE(first.isNull());
    // A 2:1 picture filling a 320 x 140 box is scaled to 320 x 160, which also covers the fitted
    // 280 x 140, so this is the largest size the row can draw it at.
    EXPECT_EQ(first.pixels().size(), QSize(320, 160) * qApp->devicePixelRatio());
    // The logical size stays that of the whole file, so layout still fits it as 8192 x 4096.
    EXPECT_EQ(first.size(), QSizeF(8192, 4096)) << "laid out as the whole picture";
    // An equal cache key means the second call returned the same decoded pixels instead of
    // decoding again.
    EXPECT_EQ(CellPictures::pictureInFolder(folders.images, "poster.png", QSizeF(320, 140)).pixels().cacheKey(),
              first.pixels().cacheKey())
        << "decoded again";

    const QVariantMap item{{"DataManagerItemTitle", "Posters"}, {"DataManagerItemImage", "poster.png"}};
    auto row = listRow<iOSTableCellStore_1>("iOSTableCellStore_1", item, 320, &folders);
    ASSERT_NE(row, nullptr);
    // Fitted into 320 x 140: 280 x 140 from x = 20, blue then red.
    const QImage image = drawnRow(*row);
    // The picture spans x 20 to 300 and splits at 160, so x 60 lies in the blue half and x 260 in
    // the red half.
    EXPECT_TRUE(ShopFixtures::near(image.pixelColor(60, 50), QColor(Qt::blue)));
    EXPECT_TRUE(ShopFixtures::near(image.pixelColor(260, 50), QColor(Qt::red)));
}

// A shop of twenty products photographed by a phone (4096 x 3072): each
// row's picture is decoded at the size the row shows it, once. At 2048
// pixels a side each took 12.6 MB, more than seven passed the picture
// cache, and every refresh of the list decoded them all again.
TEST(StoreRow, TwentyPhotographsAreDecodedOnceForTheirRows)
{
    ShopFixtures::Folders folders;
    QImage photograph(4096, 3072, QImage::Format_RGB32);
    photograph.fill(QColor(30, 160, 60));
    const QString first = QDir(folders.images).filePath("photo0.jpg");
    // A single 4096 x 3072 JPEG at quality 90 is copied nineteen times, so every row has its own
    // file and its own cache entry.
    ASSERT_TRUE(photograph.save(first, "JPG", 90));
    for (int i = 1; i < 20; ++i)
        ASSERT_TRUE(QFile::copy(first, QDir(folders.images).filePath(QString("photo%1.jpg").arg(i))));
    PictureFileCache::clear();

    std::vector<std::unique_ptr<iOSTableCellStore_1>> rows;
    // Decodes are counted as a difference, since the counter is not reset by clear.
    const quint64 before = PictureFileCache::decodes();
    for (int i = 0; i < 20; ++i) {
        const QVariantMap item{{"DataManagerItemTitle", "Product"}, {"DataManagerItemImage", QString("photo%1.jpg").arg(i)}};
        rows.push_back(listRow<iOSTableCellStore_1>("iOSTableCellStore_1", item, 320, &folders));
        ASSERT_NE(rows.back(), nullptr);
    }
    // Exactly one decode per file across the twenty first refreshes.
    EXPECT_EQ(PictureFileCache::decodes() - before, 20u) << "the first refresh";
    for (const char* refresh : {"the second refresh", "the third refresh"}) {
        const quint64 decoded = PictureFileCache::decodes();
        for (const auto& row : rows)
            row->refresh();
        // Refreshing all twenty rows again must add no decodes at all.
        EXPECT_EQ(PictureFileCache::decodes(), decoded) << refresh;
    }
    const QImage drawn = drawnRow(*rows.back());
    // The JPEG may shift the green slightly, hence near.
    EXPECT_TRUE(ShopFixtures::near(drawn.pixelColor(160, 70), QColor(30, 160, 60)));
}

TEST(StoreRow, PlaceholderItemShowsItsTitleAlone)
{
    // The description is not shown in the store row.
    const QVariantMap item{{"DataManagerItemTitle", "Lorem"}, {"DataManagerItemDescription", "ipsum"}};
    auto row = listRow<iOSTableCellStore_1>("iOSTableCellStore_1", item, 320);
    iOSTableCellStore_1View* view = row->storeView();
    EXPECT_EQ(view->titleLabel()->text(), "Lorem");
    // The missing text colour leaves an invalid colour rather than a default one.
    EXPECT_FALSE(view->titleLabel()->textColor().isValid()); // the label's default colour
    EXPECT_TRUE(view->imageView()->currentImage().isNull());
    // Without OverlayAlpha the band is fully transparent.
    EXPECT_EQ(view->overlayView()->image().pixels().pixelColor(0, 0).alpha(), 0);
    EXPECT_FALSE(view->backgroundColor().isValid());
    EXPECT_EQ(drawnRow(*row).pixelColor(5, 120), QColor(Qt::white)); // the row's own white
}

TEST(StoreRow, ImageModeAndPictureFolders)
{
    ShopFixtures::Folders folders;
    // both.png is blue in the image folder and red in the cache, so the colour shown tells which
    // folder was read.
    folders.image("both.png", Qt::blue, {64, 32});
    folders.cached("both.png", Qt::red, {64, 32});
    folders.cached("cached.png", Qt::green, {64, 32});
    struct Row {
        const char* name;
        QVariantMap item;
        int mode;
        QSizeF shownSize;
        QColor colour; // invalid: no picture
    };
    const QList<Row> rows = {
        {"no ImageMode keeps the fit", {{"DataManagerItemImage", "cached.png"}}, 2, {280, 140}, Qt::green},
        {"ImageMode 3 fills and crops", {{"DataManagerItemImage", "cached.png"}, {"ImageMode", integer(3)}}, 3, {320, 140}, Qt::green},
        {"the image folder first", {{"DataManagerItemImage", "both.png"}}, 2, {280, 140}, Qt::blue},
        {"missing in both", {{"DataManagerItemImage", "none.png"}}, 2, {}, QColor()},
        {"a path is no name", {{"DataManagerItemImage", "../outside.png"}}, 2, {}, QColor()},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto row = listRow<iOSTableCellStore_1>("iOSTableCellStore_1", r.item, 320, &folders);
        OVImageView* picture = row->storeView()->imageView();
        EXPECT_EQ(picture->imageMode(), r.mode);
        EXPECT_EQ(shownColour(picture), r.colour);
        if (r.colour.isValid())
            EXPECT_EQ(picture->currentImage().size(), r.shownSize);
    }
}

TEST(StoreRow, TheBandPictureStays320PointsWide)
{
    struct Row {
        qint32 width;
        QRectF band;
    };
    // The band picture stays 320 × 40: centred at x (768 - 320) / 2 = 224 on a wider row, and
    // halved to 160 × 20 and centred at y (40 - 20) / 2 = 10 on a narrower one.
    for (const Row& r : {Row{320, {0, 0, 320, 40}}, Row{768, {224, 0, 320, 40}}, Row{160, {0, 10, 160, 20}}}) {
        SCOPED_TRACE(r.width);
        auto row = listRow<iOSTableCellStore_1>("iOSTableCellStore_1", {{"OverlayAlpha", integer(255)}}, r.width);
        // The band view itself always spans the row's full width.
        EXPECT_EQ(row->storeView()->overlayView()->frame(), QRectF(0, 100, r.width, 40));
        EXPECT_EQ(row->storeView()->overlayView()->imageRect(), r.band);
    }
}

TEST(TabletStoreRow, BoldBlackTitleAndNoColoursFromTheItem)
{
    ShopFixtures::Folders folders;
    folders.cached("cached.png", Qt::green, {64, 32});
    const QVariantMap item{{"DataManagerItemTitle", "Bags"}, {"DataManagerItemImage", "cached.png"}, {"TextColor", QColor(Qt::red)},
        {"BGColor", QColor(Qt::yellow)}, {"ImageMode", integer(3)}, {"OverlayWhite", integer(255)}, {"OverlayAlpha", integer(255)}, {"TextHidden", integer(1)}};
    auto row = listRow<iOSTableCellTabletStore_1>("iOSTableCellTabletStore_1", item, 320, &folders);
    ASSERT_NE(row, nullptr);
    // The tablet row reports the same type string as the product row.
    EXPECT_EQ(row->type(), "CellStoreProduct_1");
    EXPECT_EQ(row->frame(), QRectF(0, 0, 320, 80));
    iOSTableCellTabletStore_1View* view = row->tabletView();
    // The title takes the lower half of the 80-high row.
    EXPECT_EQ(view->titleLabel()->frame(), QRectF(10, 40, 300, 40));
    EXPECT_EQ(view->titleLabel()->text(), "Bags"); // no hidden title here
    EXPECT_TRUE(view->titleLabel()->font().bold());
    EXPECT_EQ(view->titleLabel()->font().pixelSize(), 14);
    // No colour of its own: the title is drawn in the label's default black.
    EXPECT_FALSE(view->titleLabel()->cell().styledValue().color.isValid());
    EXPECT_EQ(view->imageView()->imageMode(), 2);
    // Mode 2 fits 64 x 32 to the row's 80 height, giving 160 x 80.
    EXPECT_EQ(view->imageView()->currentImage().size(), QSizeF(160, 80)); // fitted, not filled
    EXPECT_EQ(view->overlayView()->image().pixels().pixelColor(0, 0), QColor(Qt::white)); // the band is the item's
    const QImage image = drawnRow(*row);
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white)); // no fill of BGColor
    // A pixel with an HSV value below 60 in the title's area shows that dark text was drawn there.
    int darkest = 255;
    for (int y = 40; y < 80; ++y)
        for (int x = 10; x < 80; ++x)
            darkest = std::min(darkest, image.pixelColor(x, y).value());
    EXPECT_LT(darkest, 60);
}

TEST(ProductRow, TextsAndTheSamplePriceAtTheRightEdge)
{
    struct Row {
        qint32 width;
        QVariantMap item;
        QString title;
        QString subtitle;
        QRectF price;
    };
    // The subtitle comes only from the subtitle key, never from the description, and the price is
    // the same sample regardless of the item.
    const QList<Row> rows = {
        {320, {{"DataManagerItemTitle", "Linen shirt"}, {"DataManagerItemSubTitle", "Blue, all sizes"}}, "Linen shirt", "Blue, all sizes", {230, 29, 80, 22}},
        {768, {}, "", "", {678, 29, 80, 22}},
        {320, {{"DataManagerItemTitle", "Lorem"}, {"DataManagerItemDescription", "ipsum"}}, "Lorem", "", {230, 29, 80, 22}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.width);
        auto row = listRow<iOSTableCellStoreProduct_1>("iOSTableCellStoreProduct_1", r.item, r.width);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->type(), "CellStoreProduct_1");
        // Every product row is 80 high whatever its item.
        EXPECT_EQ(row->rowHeight(), 80);
        iOSTableCellStoreProduct_1View* view = row->productView();
        EXPECT_EQ(view->titleLabel()->text(), r.title);
        EXPECT_EQ(view->subTitleLabel()->text(), r.subtitle);
        EXPECT_EQ(view->priceLabel()->text(), "20.99€");
        EXPECT_EQ(view->priceLabel()->textAlignment(), 1);
        EXPECT_EQ(view->titleLabel()->frame(), QRectF(8, 6, 200, 35));
        EXPECT_EQ(view->subTitleLabel()->frame(), QRectF(8, 40, 200, 30));
        // The price sits 10 points from the right edge: 320 - 10 - 80 = 230, and 768 - 10 - 80 =
        // 678; the title and subtitle frames do not change with width.
        EXPECT_EQ(view->priceLabel()->frame(), r.price);
        EXPECT_EQ(view->separatorView()->frame(), QRectF(0, 75, 320, 1));
        const QImage image = drawnRow(*row);
        // The separator line is drawn in grey on row 75, with white just below it.
        EXPECT_EQ(image.pixelColor(100, 75), QColor(0xBB, 0xBB, 0xBB));
        EXPECT_EQ(image.pixelColor(100, 76), QColor(Qt::white));
        if (r.width > 320)
            EXPECT_EQ(image.pixelColor(400, 75), QColor(Qt::white)); // the rule stays 320 long
    }
}

TEST(CartRow, QuantityPriceButtonsAndPicture)
{
    // mug.png exists only in the cache folder and only-image.png only in the image folder, so the
    // colour shown tells which folder the cart reads.
    ShopFixtures::Folders folders;
    folders.cached("mug.png", Qt::blue, {32, 32});
    folders.image("only-image.png", Qt::red, {32, 32});
    writeFile(QDir(folders.cache).filePath("broken.png"), "not a picture");
    // The fallback is read from a cart row with an empty item and no folders, copied out before
    // that temporary row is destroyed.
    const QColor fallback = shownColour(listRow<iOSTableCellPanier_1>("iOSTableCellPanier_1", {}, 320)->cartView()->imageView());
    ASSERT_TRUE(fallback.isValid()) << "DefaultCartItem is a resource";
    struct Row {
        const char* name;
        QVariantMap item;
        QString title;
        QString quantity;
        QColor picture;
    };
    const QList<Row> rows = {
        {"a line of three", {{"DataManagerItemTitle", "Mug"}, {"DataManagerItemNumberOfItems", integer(3)}, {"DataManagerItemImage", "mug.png"}}, "Mug", "3", Qt::blue},
        {"no quantity, no picture name", {{"DataManagerItemTitle", "Lorem"}, {"DataManagerItemDescription", "ipsum"}}, "Lorem", "0", fallback},
        {"an unreadable picture keeps the default", {{"DataManagerItemImage", "broken.png"}}, "", "0", fallback},
        {"the image folder is not read", {{"DataManagerItemImage", "only-image.png"}}, "", "0", fallback},
        {"a path is no name", {{"DataManagerItemImage", "../outside.png"}}, "", "0", fallback},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto row = listRow<iOSTableCellPanier_1>("iOSTableCellPanier_1", r.item, 320, &folders);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->type(), "CellPanier_1");
        iOSTableCellPanier_1View* view = row->cartView();
        EXPECT_EQ(view->titleLabel()->text(), r.title);
        EXPECT_EQ(view->nbPiecesLabel()->text(), r.quantity);
        EXPECT_EQ(view->priceLabel()->text(), "20.99€");
        EXPECT_EQ(shownColour(view->imageView()), r.picture);
        // The picture is shown at 64 x 64 whatever size the file has.
        EXPECT_EQ(view->imageView()->currentImage().size(), QSizeF(64, 64));
    }

    auto row = listRow<iOSTableCellPanier_1>("iOSTableCellPanier_1", {}, 320);
    iOSTableCellPanier_1View* view = row->cartView();
    // The parts run left to right: minus at 90–110, count at 110–150, plus at 150–170, price at
    // 190–270, and delete at 290–310, which is 10 from the right edge.
    const QList<QPair<View*, QRectF>> frames = {
        {view->imageView(), {8, 8, 64, 64}},       {view->titleLabel(), {90, 7, 200, 40}},
        {view->minusButton(), {90, 47, 20, 20}},   {view->nbPiecesLabel(), {110, 48, 40, 20}},
        {view->plusButton(), {150, 47, 20, 20}},   {view->priceLabel(), {190, 29, 80, 22}},
        {view->deleteButton(), {290, 30, 20, 20}}, {view->separatorView(), {0, 75, 320, 1}},
    };
    for (const auto& [part, frame] : frames)
        EXPECT_EQ(part->frame(), frame) << part->metaObject()->className() << " " << frame.x();
    for (ImageView* button : {view->minusButton(), view->plusButton(), view->deleteButton()})
        EXPECT_EQ(button->image().size(), QSizeF(20, 20));
}

TEST(StoreRows, AGenericListMakesThemAtItsWidthFromTheItem)
{
    // CellStyleClass names the row without the "iOS" prefix, yet the list must still produce an
    // iOSTableCellStore_1.
    auto made = canvasClasses().create("iOSListGeneric", {{"Type", "ListGeneric"}, {"FrameSizeWidth", integer(768)}, {"FrameSizeHeight", integer(1000)},
        {"CellStyleClass", "TableCellStore_1"}});
    std::unique_ptr<iOSListGeneric> list(dynamic_cast<iOSListGeneric*>(made.release()));
    ASSERT_NE(list, nullptr);
    auto source = std::make_shared<ShopFixtures::Source>(QList<QVariantMap>{{{"DataManagerItemTitle", "Shoes"}, {"TextColor", QColor(Qt::red)}}});
    list->setDataSource(source);
    // Only a cache path is set; the item has no picture, so no image path is needed.
    list->setCachePath(QDir::tempPath());
    list->refresh();
    ASSERT_EQ(list->numberOfLines(), 1);
    auto* row = dynamic_cast<iOSTableCellStore_1*>(list->cellAtIndex(0));
    ASSERT_NE(row, nullptr);
    // The row takes the list's width of 768, not 320.
    EXPECT_EQ(row->frame().width(), 768);
    // The item's TextColor reaches the row as its label colour.
    EXPECT_EQ(row->labelTextColor(), QColor(Qt::red));
    EXPECT_EQ(row->storeView()->titleLabel()->text(), "Shoes");
}
