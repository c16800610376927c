/*
 * Checks the generic grid view, which lays a source's items out as square tiles two to a row, each
 * half the grid's width. Three tile kinds are covered: template tiles read from an XML property
 * list in the resource folder, the shop tile GridCellStore_1, and a default tile. Grids are made
 * from a page item through the canvas registry. refresh() reads only the item count; a tile is
 * built when tileAt(), a snapshot or a paint needs it, and only then is its item asked for.
 * GridResources points the shared resource locator at a temporary folder so each test can write
 * its own templates and placeholders. ShopFixtures supplies sources and image and cache folders, a
 * local HTTP server serves remote pictures, and results are checked by sampling pixel colours in
 * snapshots.
 */
#include "Canvas/CanvasClasses.h"
#include "Extensions/ImageExtensions.h"
#include "Lists/CellPictureDownloads.h"
#include "Lists/iOSGridCellGeneric.h"
#include "Lists/iOSGridCellStore_1.h"
#include "Lists/iOSGridGenericItemView.h"
#include "Lists/iOSGridGenericView.h"
#include "Lists/iOSGridGenericViewView.h"
#include "Platform/CacheName.h"
#include "Platform/PropertyList.h"
#include "Platform/ResourceLocator.h"
#include "ShopFixtures.h"
#include "support/TestEventLoop.h"

#include <QEvent>
#include <QSet>
#include <gtest/gtest.h>

namespace {

using Answer = LocalHttpServer::Answer;

// Page-item sizes are written as integers, so a fractional width is cut (320.5 would become 320)
// and is then restored by setFrame.
std::unique_ptr<iOSGridGenericView> makeGrid(double width, double height, QVariantMap item = {})
{
    item.insert({{"Type", "GenericGridView"}, {"FrameSizeWidth", integer(qint64(width))}, {"FrameSizeHeight", integer(qint64(height))}});
    auto made = canvasClasses().create("iOSGridGenericView", item);
    auto grid = std::unique_ptr<iOSGridGenericView>(dynamic_cast<iOSGridGenericView*>(made.release()));
    if (grid && width != std::trunc(width))
        grid->setFrame(QRectF(0, 0, width, height));
    return grid;
}

// The grid's tiles, each made now if the grid has not made it yet.
std::vector<iOSViewView*> tiles(const iOSGridGenericView& grid)
{
    std::vector<iOSViewView*> made;
    for (qsizetype k = 0; k < grid.gridView()->numberOfTiles(); ++k)
        made.push_back(grid.gridView()->tileAt(k));
    return made;
}

// A snapshot of the inner grid view only, so pixel positions are measured from the grid's content,
// not from any page around it.
QImage drawnGrid(const iOSGridGenericView& grid)
{
    return grid.gridView()->snapshot().pixels();
}

// Points the resource index at a folder of the test's own for its lifetime.
struct GridResources {
    QTemporaryDir dir;
    GridResources() { ResourceLocator::shared().setResourcesPath(dir.path()); }
    ~GridResources() { ResourceLocator::shared().setResourcesPath({}); }
    // The index is made once; files written later are found after reindex().
    void write(const QString& name, const QByteArray& bytes) const { writeFile(dir.filePath(name), bytes); }
    void reindex() const { ResourceLocator::shared().setResourcesPath(dir.path()); }
    // The file is named "iOS" + style + ".xml". Its CellHeight of 999 does not size the tiles,
    // which stay square at half the grid width in these tests.
    void writeTemplate(const QString& style, const QVariantList& items) const
    {
        write("iOS" + style + ".xml", PropertyList::toXml(QVariantMap{{"CellHeight", integer(999)}, {"Items", items}}));
    }
};

// Builds one template item with type, data key and a frame cut to whole numbers. Extra keys such
// as AutoresizingMask or Source sit alongside.
QVariantMap templateItem(const QString& type, const QString& key, QRectF frame, QVariantMap extra = {})
{
    extra.insert({{"Type", type}, {"DataKey", key}, {"Left", integer(qint64(frame.x()))}, {"Top", integer(qint64(frame.y()))},
        {"Width", integer(qint64(frame.width()))}, {"Height", integer(qint64(frame.height()))}});
    return extra;
}

} // namespace

// A 0 by 0 frame is kept as given. The mask defaults to 55 and Hidden reaches the view. The
// written Type is "GridGenericView" even though the page item said "GenericGridView", and Items
// joins the base keys.
TEST(GenericGrid, MadeFromItsPageItemAndWrittenBackWithTheBaseKeys)
{
    auto grid = makeGrid(0, 0, {{"Identifier", "GridView"}, {"Hidden", true}, {"FrameOriginY", integer(44)}});
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->type(), "GridGenericView");
    EXPECT_EQ(grid->identifier(), "GridView");
    EXPECT_EQ(grid->frame(), QRectF(0, 44, 0, 0)); // no default size
    EXPECT_EQ(grid->autoresizingMask(), 55);
    EXPECT_TRUE(grid->view()->hiddenFlag());
    EXPECT_TRUE(tiles(*grid).empty());

    const QVariantMap written = grid->dictionary();
    EXPECT_EQ(written.value("Type"), "GridGenericView");
    const QStringList keys = written.keys();
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()),
        (QSet<QString>{"Type", "Identifier", "Hidden", "FrameOriginX", "FrameOriginY", "FrameSizeWidth", "FrameSizeHeight", "AutoresizingMask", "Items"}));
}

TEST(GenericGrid, TilesTwoARowAtHalfTheWidthAndTransparentAround)
{
    struct Row {
        const char* name;
        double width;
        QString gridClass;
        double side;
        QList<QPointF> origins;
    };
    // The side is half the width. Origins step by the side cut to whole points, so at 321 the
    // tiles are 160.5 wide but the second tile starts at x 160 and the third at y 160.
    const QList<Row> rows = {
        {"phone", 320, "", 160, {{0, 0}, {160, 0}, {0, 160}}},
        {"pitch cut to whole points", 321, "", 160.5, {{0, 0}, {160, 0}, {0, 160}}},
        {"tablet, shop tiles", 768, "GridCellStore_1", 384, {{0, 0}, {384, 0}, {0, 384}}},
    };
    ShopFixtures::Folders folders;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto grid = makeGrid(r.width, 1000);
        auto source = std::make_shared<ShopFixtures::Source>(ShopFixtures::titled(3));
        grid->setDataSource(source);
        grid->setGridClass(r.gridClass);
        grid->setCachePath(folders.cache);
        grid->refresh();
        ASSERT_EQ(tiles(*grid).size(), 3u);
        EXPECT_EQ(grid->gridView()->nbItemsPerRow(), 2);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(tiles(*grid)[k]->frame(), QRectF(0, 0, r.side, r.side)) << k;
            EXPECT_EQ(grid->gridView()->tileOrigin(k), r.origins[k]) << k;
        }
    }

    // Tiles drawn at their places; the fourth place and the space below stay transparent.
    auto grid = makeGrid(320, 400);
    auto source = std::make_shared<ShopFixtures::Source>(ShopFixtures::titled(3));
    grid->setDataSource(source);
    grid->refresh();
    // In a 320 by 400 grid holding three white tiles, points inside tiles 0 to 2 are white. The
    // empty fourth slot (160..320, 160..320) and everything below y 320 stay fully transparent.
    const QImage image = drawnGrid(*grid);
    for (const QPoint& p : {QPoint(5, 5), QPoint(165, 5), QPoint(5, 165), QPoint(155, 315)})
        EXPECT_EQ(image.pixelColor(p), QColor(Qt::white)) << p.x() << "," << p.y();
    for (const QPoint& p : {QPoint(165, 165), QPoint(315, 315), QPoint(5, 330), QPoint(200, 399)})
        EXPECT_EQ(image.pixelColor(p).alpha(), 0) << p.x() << "," << p.y();

    // Laid out for the tablet without a refresh (a picture of its page), the
    // tiles take half the new width at their new places, and back again.
    for (const double width : {768.0, 320.0}) {
        // Resizing the view lays the existing tiles out again without a refresh: 384-point squares
        // at 768, then 160 again at 320. Each time the samples fall near the right edge of the
        // first row and inside the third tile.
        grid->view()->setFrameSize(QSizeF(width, 400));
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(tiles(*grid)[k]->frame(), QRectF(0, 0, width / 2, width / 2)) << width << " " << k;
        const QImage wide = drawnGrid(*grid);
        EXPECT_EQ(wide.pixelColor(int(width) - 5, 5), QColor(Qt::white)) << width;
        EXPECT_EQ(wide.pixelColor(int(width / 2) - 5, int(width / 2) + 5), QColor(Qt::white)) << width;
    }
}

// The template's design is 160 wide, so a 384 tile grows by 224. The picture, with mask 18, grows
// in both directions: 160x120 becomes 384x344. The title, with mask 10, widens from 140 to 364 and
// moves down from 120 to 344. The unmasked label stays put. The shop tile keeps its fixed
// 160-point layout inside a 384 tile.
TEST(GenericGrid, TemplateTilesGrowByTheirFlagsWhileShopTilesKeepTheirPlaces)
{
    GridResources resources;
    resources.writeTemplate("GridTestTile", {
        templateItem("OVImageView", "Picture", {0, 0, 160, 120}, {{"AutoresizingMask", integer(18)}}),
        templateItem("Label", "DataManagerItemTitle", {10, 120, 140, 40}, {{"AutoresizingMask", integer(10)}}),
        templateItem("Label", "Fixed", {5, 5, 50, 20}),
    });
    auto source = std::make_shared<ShopFixtures::Source>(ShopFixtures::titled(1));

    auto grid = makeGrid(768, 1000);
    grid->setDataSource(source);
    grid->setGridClass("GridTestTile");
    grid->refresh();
    auto* cell = dynamic_cast<iOSGridCellGeneric*>(tiles(*grid).at(0));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->frame(), QRectF(0, 0, 384, 384));
    EXPECT_EQ(cell->imageViewWithKey("Picture")->frame(), QRectF(0, 0, 384, 344));
    EXPECT_EQ(cell->labelWithKey("DataManagerItemTitle")->frame(), QRectF(10, 344, 364, 40));
    EXPECT_EQ(cell->labelWithKey("Fixed")->frame(), QRectF(5, 5, 50, 20));
    EXPECT_EQ(cell->labelWithKey("DataManagerItemTitle")->text(), "Item 1");

    grid->setGridClass("GridCellStore_1");
    grid->refresh();
    auto* shop = dynamic_cast<iOSGridCellStore_1*>(tiles(*grid).at(0));
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->frame(), QRectF(0, 0, 384, 384));
    EXPECT_EQ(shop->imageView()->frame(), QRectF(0, 0, 160, 160));
    EXPECT_EQ(shop->overlayView()->frame(), QRectF(0, 120, 160, 40));
    EXPECT_EQ(shop->titleLabel()->frame(), QRectF(20, 120, 120, 40));
}

// The recorded asks are "n" for the count and the index as text for each item, so the order of
// reads can be compared as a string list.
TEST(GenericGrid, TheCountIsAskedOncePerRefreshAndAnItemWhenItsTileIsMade)
{
    auto grid = makeGrid(320, 480);
    auto source = std::make_shared<ShopFixtures::Source>(ShopFixtures::titled(5));
    grid->setDataSource(source);
    grid->refresh();
    EXPECT_EQ(source->asked, QStringList{"n"});
    EXPECT_EQ(tiles(*grid).size(), 5u);
    EXPECT_EQ(source->asked, (QStringList{"n", "0", "1", "2", "3", "4"}));
    // A tile once made is not asked for again; a refresh asks the count anew.
    tiles(*grid);
    EXPECT_EQ(source->asked.size(), 6);
    // Replacing the count function changes what the next refresh reads, without rebuilding the
    // source.
    source->count = [] { return 2; };
    grid->refresh();
    EXPECT_EQ(source->asked.mid(6), QStringList{"n"});
    EXPECT_EQ(tiles(*grid).size(), 2u);

    struct Row {
        const char* name;
        qint64 count;
    };
    // Both a zero and a negative count give no tiles, and still cost exactly one count query.
    for (const Row& r : {Row{"empty", 0}, Row{"negative", -3}}) {
        SCOPED_TRACE(r.name);
        auto other = std::make_shared<ShopFixtures::Source>(ShopFixtures::titled(2));
        other->count = [&] { return r.count; };
        grid->setDataSource(other);
        grid->refresh();
        EXPECT_TRUE(tiles(*grid).empty());
        EXPECT_EQ(other->asked, QStringList{"n"});
    }

    // A source that is gone gives no tiles.
    grid->setDataSource(std::make_shared<ShopFixtures::Source>(ShopFixtures::titled(2)));
    // The source made inside the call has no other owner, so it is freed when that statement ends,
    // and this refresh then finds no source.
    grid->refresh();
    EXPECT_TRUE(tiles(*grid).empty());
}

// Tile kinds are resolved in this order: a template file named after the grid class, then the
// built-in shop class, then the default tile. Names with path parts, such as "../GridCellStore_1"
// or ".", fall through to the default.
TEST(GenericGrid, TileKindFromTheGridClassATemplateFirst)
{
    GridResources resources;
    auto source = std::make_shared<ShopFixtures::Source>(ShopFixtures::titled(1));
    // Each call makes a fresh grid and classifies its single tile by qobject_cast; "none" means no
    // tile was built.
    auto kindOf = [&](const QString& gridClass) -> QString {
        auto grid = makeGrid(320, 320);
        grid->setDataSource(source);
        grid->setGridClass(gridClass);
        grid->refresh();
        if (tiles(*grid).size() != 1)
            return "none";
        iOSViewView* tile = tiles(*grid).front();
        if (qobject_cast<iOSGridCellGeneric*>(tile))
            return "template";
        if (qobject_cast<iOSGridCellStore_1*>(tile))
            return "shop";
        return qobject_cast<iOSGridGenericItemView*>(tile) ? "default" : "other";
    };
    EXPECT_EQ(kindOf("GridCellStore_1"), "shop");
    EXPECT_EQ(kindOf(""), "default");
    EXPECT_EQ(kindOf("NoSuchStyle"), "default");
    EXPECT_EQ(kindOf("../GridCellStore_1"), "default");

    // A template of the shop tile's name wins.
    resources.writeTemplate("GridCellStore_1", {templateItem("Label", "DataManagerItemTitle", {0, 0, 160, 20})});
    resources.writeTemplate("Other", {templateItem("Label", "DataManagerItemTitle", {0, 0, 160, 20})});
    // This is the file the style "." would name. It is written so that the "." case proves such a
    // name is refused rather than merely missing.
    resources.write("iOS..xml", PropertyList::toXml(QVariantMap{{"Items", QVariantList()}}));
    // The new files are found only after the index is rebuilt.
    resources.reindex();
    EXPECT_EQ(kindOf("GridCellStore_1"), "template");
    EXPECT_EQ(kindOf("Other"), "template");
    // A style that is not a plain name reaches no file, even one that exists.
    EXPECT_EQ(kindOf("."), "default");
}

// Each row samples the ground at (5, 5), the tile centre at (80, 60) and the band at (5, 150).
// Without ImageMode, the 80-point cached.png sits at its own size, so only the centre is green.
// ImageMode 3 fills the tile, so the corner turns green too and the band over green reads (0, 133,
// 0). both.png is blue in the image folder and red in the cache, and blue shows.
TEST(GenericGrid, ShopTileReadsEverythingFromItsItem)
{
    ShopFixtures::Folders folders;
    folders.image("both.png", Qt::blue, {80, 80});
    folders.cached("both.png", Qt::red, {80, 80});
    folders.cached("cached.png", Qt::green, {80, 80});
    const QColor shopGreen(0x20, 0xA0, 0x40);
    struct Row {
        const char* name;
        QVariantMap item;
        QColor ground;     // at (5, 5)
        QColor centre;     // at (80, 60)
        QColor band;       // at (5, 150)
        QColor titleColor;
        QString title;
    };
    const QList<Row> rows = {
        {"defaults: white ground and title, black band at 122", {{"DataManagerItemTitle", "Shoes"}},
            Qt::white, Qt::white, QColor(133, 133, 133), Qt::white, "Shoes"},
        {"item colours and band", {{"DataManagerItemTitle", "Hats"}, {"BGColor", shopGreen}, {"TextColor", QColor(Qt::red)}, {"OverlayWhite", integer(255)}, {"OverlayAlpha", integer(255)}},
            shopGreen, shopGreen, Qt::white, Qt::red, "Hats"},
        {"no title: the label stays empty", {}, Qt::white, Qt::white, QColor(133, 133, 133), Qt::white, ""},
        {"picture at its own size without ImageMode", {{"DataManagerItemImage", "cached.png"}}, Qt::white, Qt::green, QColor(133, 133, 133), Qt::white, ""},
        {"ImageMode 3 fills the tile", {{"DataManagerItemImage", "cached.png"}, {"ImageMode", integer(3)}}, Qt::green, Qt::green, QColor(0, 133, 0), Qt::white, ""},
        {"the image folder before the cache", {{"DataManagerItemImage", "both.png"}}, Qt::white, Qt::blue, QColor(133, 133, 133), Qt::white, ""},
        {"a path is no picture name", {{"DataManagerItemImage", "../outside.png"}, {"ImageMode", integer(3)}}, Qt::white, Qt::white, QColor(133, 133, 133), Qt::white, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto grid = makeGrid(320, 160);
        auto source = std::make_shared<ShopFixtures::Source>(QList<QVariantMap>{r.item});
        grid->setDataSource(source);
        grid->setGridClass("GridCellStore_1");
        grid->setImagePath(folders.images);
        grid->setCachePath(folders.cache);
        grid->refresh();
        auto* tile = qobject_cast<iOSGridCellStore_1*>(tiles(*grid).at(0));
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->titleLabel()->text(), r.title);
        EXPECT_EQ(tile->titleLabel()->textColor(), r.titleColor);
        const QImage image = drawnGrid(*grid);
        EXPECT_TRUE(ShopFixtures::near(image.pixelColor(5, 5), r.ground)) << image.pixelColor(5, 5).name().toStdString();
        EXPECT_TRUE(ShopFixtures::near(image.pixelColor(80, 60), r.centre)) << image.pixelColor(80, 60).name().toStdString();
        EXPECT_TRUE(ShopFixtures::near(image.pixelColor(5, 150), r.band)) << image.pixelColor(5, 150).name().toStdString();
    }
}

// The default tile shows a picture only when it is already cached; a remote address is never
// fetched and a path reads nothing. The title and its banner sit at (20, 60, 120, 40) inside a 160
// tile, with alignment 2.
TEST(GenericGrid, DefaultTileShowsOnlyWhatIsInTheCacheAndCentresItsTitle)
{
    ShopFixtures::Folders folders;
    folders.cached("photo.png", Qt::green, {40, 40});
    LocalHttpServer server;
    server.route("GET", "/red.png", DownloadFixtures::pngAnswer(Qt::red));
    const QList<QVariantMap> items = {
        {{"DataManagerItemTitle", "Cached"}, {"DataManagerItemImage", "photo.png"}},
        {{"DataManagerItemTitle", "Remote"}, {"DataManagerItemImage", server.url("/red.png").toString()}},
        {{"DataManagerItemImage", "../outside.png"}},
    };
    auto grid = makeGrid(320, 320);
    auto source = std::make_shared<ShopFixtures::Source>(items);
    grid->setDataSource(source);
    grid->setCachePath(folders.cache);
    grid->refresh();
    ASSERT_EQ(tiles(*grid).size(), 3u);
    auto tile = [&](int k) { return qobject_cast<iOSGridGenericItemView*>(tiles(*grid).at(k)); };
    EXPECT_EQ(tile(0)->titleLabel()->text(), "Cached");
    EXPECT_EQ(tile(0)->titleLabel()->frame(), QRectF(20, 60, 120, 40));
    EXPECT_EQ(tile(0)->bannerView()->frame(), QRectF(20, 60, 120, 40));
    EXPECT_EQ(tile(0)->titleLabel()->textAlignment(), 2);
    EXPECT_EQ(tile(2)->titleLabel()->text(), "");

    // After the event loop settles, the server must have had no request even though item 1 names
    // it.
    ASSERT_TRUE(settle());
    EXPECT_TRUE(server.requests().isEmpty());
    const QImage image = drawnGrid(*grid);
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::green)); // filled by the picture
    EXPECT_EQ(image.pixelColor(165, 5), QColor(Qt::white)); // nothing downloaded
    EXPECT_EQ(image.pixelColor(5, 165), QColor(Qt::white)); // a path reads nothing
    EXPECT_TRUE(ShopFixtures::near(image.pixelColor(165 + 3, 65), QColor(Qt::white))); // band starts 20 in
    // The band is black at 0.8 over white, so each channel is 255 x 0.2 = 51.
    EXPECT_TRUE(ShopFixtures::near(image.pixelColor(160 + 22, 62), QColor(51, 51, 51))); // black at 0.8 over white
    // The title's ink lies around the band's middle.
    int left = 320, right = 0;
    for (int x = 160; x < 320; ++x)
        for (int y = 60; y < 100; ++y)
            if (image.pixelColor(x, y).red() > 150 && x > 180 && x < 300) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_LT(left, right);
    EXPECT_NEAR((left + right) / 2.0, 240, 3);
}

namespace {

// A tile's picture source rows: the template item, the content, what shows.
struct PictureRow {
    const char* name;
    QVariantMap source;
    QVariantMap content;
    QString requested; // the path asked for, empty when nothing is
    QColor shown;
};

} // namespace

// A Background item with bands leaves the ground white in this tile, and a label keeps its
// template TextColor (0000FF) rather than a default.
TEST(TemplateGridCell, ReadsTemplatesAsATile)
{
    GridResources resources;
    resources.write("TilePlaceholder.png", DownloadFixtures::png(Qt::gray));
    ShopFixtures::Folders folders;
    folders.cached("record.png", Qt::green);
    LocalHttpServer server;
    server.route("GET", "/red.png", DownloadFixtures::pngAnswer(Qt::red));
    const QString red = server.url("/red.png").toString();

    // Bands: none; the ground is white. Labels keep the template's colour.
    const QVariantMap model{{"Items", QVariantList{
        QVariantMap{{"Type", "Background"}, {"DataKey", "Bands"}, {"Items", QVariantList{QVariantMap{{"Color", "FF0000"}, {"OffsetTop", integer(0)}, {"OffsetBottom", integer(160)}}}}},
        templateItem("Label", "DataManagerItemTitle", {10, 120, 140, 20}, {{"TextColor", "0000FF"}}),
    }}};
    iOSGridCellGeneric cell(model, QRectF(0, 0, 160, 160));
    cell.setContentItem({{"DataManagerItemTitle", "Record"}});
    cell.refresh();
    EXPECT_EQ(cell.snapshot().pixels().pixelColor(5, 5), QColor(Qt::white));
    EXPECT_EQ(cell.labelWithKey("DataManagerItemTitle")->textColor(), QColor(Qt::blue));
    EXPECT_EQ(cell.labelWithKey("DataManagerItemTitle")->text(), "Record");

    // The veil is a 500-point square, centred, whatever the item's frame.
    const QVariantMap veiled{{"Items", QVariantList{templateItem("Overlay", "Veil", {0, 0, 700, 700}, {{"IndexWhite", integer(0)}, {"IndexAlpha", integer(255)}})}}};
    // In a 700 tile the centred 500 square spans 100 to 600, so at y 350 the samples read white at
    // 90, black at 110 and 590, and white at 610.
    iOSGridCellGeneric big(veiled, QRectF(0, 0, 700, 700));
    big.refresh();
    const QImage veil = big.snapshot().pixels();
    for (const auto& [x, colour] : {std::pair{90, QColor(Qt::white)}, {110, QColor(Qt::black)}, {590, QColor(Qt::black)}, {610, QColor(Qt::white)}})
        EXPECT_EQ(veil.pixelColor(x, 350), colour) << x;

    // Source Method KeyContentLocalCatalog reads the named content key from the cache.
    // KeyContentLocal downloads the item's own key instead. An enclosure address alone is not
    // used, so the gray placeholder shows. With no Source, the item's own key is downloaded.
    const QList<PictureRow> rows = {
        {"catalog pictures are local", {{"Method", "KeyContentLocalCatalog"}, {"Content", "File"}}, {{"File", "record.png"}}, "", Qt::green},
        {"the list's local method is a remote one here", {{"Method", "KeyContentLocal"}, {"Content", "File"}}, {{"Thumb", red}, {"File", "record.png"}}, "/red.png", Qt::red},
        {"no enclosure address", {}, {{"DataManagerEnclosureURL", red}}, "", Qt::gray},
        {"the item's own key", {}, {{"Thumb", red}}, "/red.png", Qt::red},
    };
    for (const PictureRow& r : rows) {
        SCOPED_TRACE(r.name);
        server.clearRequests();
        // The cached copy of the red picture is removed before each row, so a row that needs it
        // must download it again.
        QDir(folders.cache).remove(cacheNameForURL(red));
        QVariantMap item = templateItem("OVImageView", "Thumb", {0, 0, 8, 8}, {{"Placeholder", "TilePlaceholder.png"}});
        if (!r.source.isEmpty())
            item.insert("Source", r.source);
        iOSGridCellGeneric tile({{"Items", QVariantList{item}}}, QRectF(0, 0, 160, 160));
        tile.setCachePath(folders.cache);
        tile.setContentItem(r.content);
        tile.refresh();
        auto shown = [&] {
            const Image& image = tile.imageViewWithKey("Thumb")->currentImage();
            return image.isNull() ? QColor() : image.pixels().pixelColor(0, 0);
        };
        // When no request is expected, the event loop is settled and the server must have seen
        // nothing. Otherwise the check waits until the image view shows the expected colour and
        // then checks the requested path.
        if (r.requested.isEmpty()) {
            ASSERT_TRUE(settle());
            EXPECT_TRUE(server.requests().isEmpty());
        } else {
            ASSERT_TRUE(waitUntil([&] { return shown() == r.shown; }));
            EXPECT_EQ(server.requests().first().path, r.requested.toUtf8());
        }
        EXPECT_EQ(shown(), r.shown);
    }
    // Waits for the shared download queue to go idle, so no download outlives the server.
    EXPECT_TRUE(waitUntil([] { return CellPictureDownloads::shared().running() == 0; }));
}

// The remote picture is served 150 ms late. The first drawing shows the tile's white ground, since
// the template item has no placeholder. Once the download ends, the grid must repaint by itself,
// and the picture then fills the tile.
TEST(GenericGrid, APictureArrivingAfterADrawingRedrawsTheGrid)
{
    GridResources resources;
    resources.writeTemplate("GridTestRemote", {templateItem("OVImageView", "Thumb", {0, 0, 160, 160}, {{"AutoresizingMask", integer(18)}})});
    ShopFixtures::Folders folders;
    LocalHttpServer server;
    Answer slow = DownloadFixtures::pngAnswer(Qt::red);
    slow.delayMs = 150;
    server.route("GET", "/late.png", slow);

    auto grid = makeGrid(320, 160);
    auto source = std::make_shared<ShopFixtures::Source>(QList<QVariantMap>{{{"Thumb", server.url("/late.png").toString()}}});
    grid->setDataSource(source);
    grid->setGridClass("GridTestRemote");
    grid->setCachePath(folders.cache);

    // On screen, so that a redraw is a paint event that can be counted.
    QWidget window;
    window.resize(320, 160);
    grid->view()->setParent(&window);
    grid->view()->show();
    int paints = 0;
    // Counts paint events on the grid view. Returning false lets each paint go ahead as usual.
    struct Counter : QObject {
        int* count;
        explicit Counter(int* count) : count(count) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                ++*count;
            return false;
        }
    } counter(&paints);
    grid->view()->installEventFilter(&counter);
    window.show();
    grid->refresh();
    ASSERT_TRUE(waitUntil([&] { return paints > 0; }));
    EXPECT_EQ(drawnGrid(*grid).pixelColor(80, 80), QColor(Qt::white)); // the tile's ground: no placeholder

    const int before = paints;
    // Waits until the request has been made and no download is running, then allows up to 1000 ms
    // for at least one further paint.
    ASSERT_TRUE(waitUntil([&] { return !server.requests().isEmpty() && CellPictureDownloads::shared().running() == 0; }));
    EXPECT_TRUE(waitUntil([&] { return paints > before; }, 1000)) << "no redraw after the picture arrived";
    EXPECT_EQ(drawnGrid(*grid).pixelColor(80, 80), QColor(Qt::red));
}

// Of 500 items, only tiles that meet the 455-point page are built. Rows start at y 0, 160 and 320,
// and the next row at 480 lies outside the page, so 3 rows x 2 = 6 tiles. tileAt(499) builds one
// on demand, and index 500 is out of range and gives null.
TEST(GenericGrid, OnlyTheTilesThatAreDrawnAreMade)
{
    auto grid = makeGrid(320, 455);
    auto source = std::make_shared<ShopFixtures::Source>(ShopFixtures::titled(500));
    grid->setDataSource(source);
    grid->setGridClass("GridCellStore_1");
    grid->refresh();
    EXPECT_EQ(source->asked, QStringList{"n"}); // no item before its tile is needed
    EXPECT_EQ(grid->gridView()->numberOfTiles(), 500);
    EXPECT_EQ(grid->gridView()->numberOfTilesMade(), 0);
    drawnGrid(*grid);
    EXPECT_EQ(grid->gridView()->numberOfTilesMade(), 6); // three rows meet a 455-point page
    EXPECT_EQ(source->asked, (QStringList{"n", "0", "1", "2", "3", "4", "5"}));
    EXPECT_EQ(grid->gridView()->tileAt(499)->frame(), QRectF(0, 0, 160, 160));
    EXPECT_EQ(grid->gridView()->tileAt(500), nullptr);
}
