/*
 * Builds a small shop of three photo-like pictures and draws its rows and grids into PNG sheets
 * for a person to look at, with a few pixel checks along the way. Shop writes each picture into
 * both its image folder and its cache folder, and items() describes three products that differ in
 * image mode, text colour and band settings. The row test creates four row styles through the row
 * registry for every item, refreshes each one and stacks their snapshots into one sheet per width.
 * gridPicture builds a grid through the canvas registry, feeds it repeated items and paints its
 * snapshot on a grey page.
 */
#include "Canvas/CanvasClasses.h"
#include "Canvas/RowClasses.h"
#include "Lists/iOSGridGenericView.h"
#include "Lists/iOSGridGenericViewView.h"
#include "Lists/iOSTableCell.h"
#include "ShopFixtures.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// A photo-like picture: a sky over a field with a sun, so fitting and cropping show.
void writePhoto(const QString& path, const QColor& sky, QSize size = QSize(240, 160))
{
    QImage image(size, QImage::Format_ARGB32);
    QPainter painter(&image);
    // For a 160-high picture the sky covers rows 0 to 99 and the field starts at 100; the field is
    // given the full image height, which the painter clips, so every pixel of the uninitialised
    // ARGB32 buffer is painted.
    painter.fillRect(0, 0, size.width(), size.height() * 5 / 8, sky);
    painter.fillRect(0, size.height() * 5 / 8, size.width(), size.height(), QColor(0x6A, 0xA8, 0x4F));
    painter.setBrush(QColor(0xF4, 0xC4, 0x30));
    painter.setPen(Qt::NoPen);
    // For 240 x 160 the sun is centred at (180, 44.8) with a radius of about 22.9, so it stays
    // inside the sky, which ends at 100.
    painter.drawEllipse(QPointF(size.width() * 0.75, size.height() * 0.28), size.height() / 7.0, size.height() / 7.0);
    // The painter is ended so it is no longer active on the image when it is saved.
    painter.end();
    image.save(path, "PNG");
}

struct Shop {
    ShopFixtures::Folders folders;
    Shop()
    {
        // The shop's screens give its image folder as both folders to its grids
        // and their own cache folder to their lists: every picture is in both.
        for (const QString& folder : {folders.images, folders.cache}) {
            // The three shapes are landscape 240 x 160, portrait 160 x 240 and square 200 x 200,
            // so fitting and cropping show differently on each.
            writePhoto(QDir(folder).filePath("shoes.png"), QColor(0x5A, 0x9B, 0xD5));
            writePhoto(QDir(folder).filePath("hats.png"), QColor(0xD5, 0x7A, 0x5A), {160, 240});
            writePhoto(QDir(folder).filePath("bags.png"), QColor(0x8E, 0x6A, 0xC8), {200, 200});
        }
    }
    // Builds the list anew on each call; Shoes has no ImageMode, Hats uses mode 3 and Bags mode 2,
    // each with its own text colour and band white and alpha.
    QList<QVariantMap> items() const
    {
        return {
            {{"DataManagerItemTitle", "Shoes"}, {"DataManagerItemSubTitle", "Leather and canvas"}, {"DataManagerItemImage", "shoes.png"},
                {"DataManagerItemNumberOfItems", integer(2)}},
            {{"DataManagerItemTitle", "Hats"}, {"DataManagerItemSubTitle", "For sun and rain"}, {"DataManagerItemImage", "hats.png"},
                {"ImageMode", integer(3)}, {"TextColor", QColor(0xFF, 0xE0, 0x80)}, {"OverlayWhite", integer(40)}, {"OverlayAlpha", integer(200)}},
            {{"DataManagerItemTitle", "Bags"}, {"DataManagerItemImage", "bags.png"}, {"ImageMode", integer(2)},
                {"BGColor", QColor(0xF2, 0xEE, 0xE6)}, {"TextColor", QColor(0x30, 0x30, 0x30)}, {"OverlayWhite", integer(255)}, {"OverlayAlpha", integer(160)}},
        };
    }
};

QImage gridPicture(const Shop& shop, double width, double height, const QString& gridClass, int count)
{
    // The frame size is passed as whole numbers, so fractional widths are truncated.
    QVariantMap item{{"Type", "GenericGridView"}, {"FrameSizeWidth", integer(qint64(width))}, {"FrameSizeHeight", integer(qint64(height))}};
    auto made = canvasClasses().create("iOSGridGenericView", item);
    std::unique_ptr<iOSGridGenericView> grid(dynamic_cast<iOSGridGenericView*>(made.release()));
    QList<QVariantMap> items;
    for (int i = 0; i < count; ++i)
        items.append(shop.items().at(i % 3));
    auto source = std::make_shared<ShopFixtures::Source>(items);
    // The source, grid class and both folders are all set before refresh, so the refresh loads
    // pictures from those folders.
    grid->setDataSource(source);
    grid->setGridClass(gridClass);
    grid->setImagePath(shop.folders.images);
    grid->setCachePath(shop.folders.cache);
    grid->refresh();
    // On a page-grey ground, so the grid's transparent places show.
    QImage page(QSize(int(width), int(height)), QImage::Format_ARGB32);
    page.fill(QColor(0xDD, 0xDD, 0xDD));
    QPainter painter(&page);
    painter.drawImage(0, 0, grid->gridView()->snapshot().pixels());
    return page;
}

} // namespace

// Every shop row style at a phone's and a tablet's width, one sheet each.
TEST(ShopSnapshots, EveryRowStyle)
{
    Shop shop;
    // One Shop serves both widths, so its pictures are written only once.
    for (const qint32 width : {320, 768}) {
        SCOPED_TRACE(width);
        QList<QImage> rows;
        // Four styles times three items gives twelve rows per sheet.
        for (const char* style : {"iOSTableCellStore_1", "iOSTableCellTabletStore_1", "iOSTableCellStoreProduct_1", "iOSTableCellPanier_1"}) {
            for (const QVariantMap& item : shop.items()) {
                auto row = rowClasses().create(style, item, width);
                ASSERT_NE(row, nullptr) << style;
                row->setContentItem(item);
                row->setImagePath(shop.folders.images);
                row->setCachePath(shop.folders.cache);
                row->refresh();
                rows.append(row->view()->snapshot().pixels());
            }
        }
        // The sheet is exactly as tall as the stacked rows, with no gaps between them.
        int height = 0;
        for (const QImage& row : rows)
            height += row.height();
        QImage sheet(width, height, QImage::Format_ARGB32);
        sheet.fill(Qt::white);
        QPainter painter(&sheet);
        int y = 0;
        for (const QImage& row : rows) {
            // Each row must come out exactly as wide as the width it was created with, or the
            // sheet would be ragged.
            EXPECT_EQ(row.width(), width);
            painter.drawImage(0, y, row);
            y += row.height();
        }
        painter.end();
        saveSnapshot(sheet, QString("shop-rows-%1.png").arg(width));
    }
}

// The grid with each kind of tile, at a phone's width and a tablet's.
TEST(ShopSnapshots, Grids)
{
    Shop shop;
    struct Row {
        const char* name;
        double width;
        QString gridClass;
    };
    const QList<Row> rows = {
        {"grid-shop-320.png", 320, "GridCellStore_1"},
        {"grid-shop-768.png", 768, "GridCellStore_1"},
        {"grid-default-320.png", 320, ""},
        {"grid-template-320.png", 320, "GridCellCatalogRecord_1"},
        {"grid-template-768.png", 768, "GridCellCatalogRecord_1"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Five tiles in a page shorter than three rows: the last row is cut off.
        const QImage picture = gridPicture(shop, r.width, r.width * 1.25, r.gridClass, 5);
        // A point near the top of the first column must be covered by a tile rather than the grey
        // page.
        EXPECT_NE(picture.pixelColor(int(r.width) / 4, 10), QColor(0xDD, 0xDD, 0xDD));
        // At width 320 this samples (240, 352), where a sixth tile would lie; it must still show
        // the page grey.
        EXPECT_EQ(picture.pixelColor(int(r.width) * 3 / 4, int(r.width) * 1.1), QColor(0xDD, 0xDD, 0xDD)) << "no sixth tile";
        saveSnapshot(picture, r.name);
    }
}
