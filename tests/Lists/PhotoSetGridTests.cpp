/*
 * Tests the photo-set grid. Its tiles sit two to a row, sized from the grid's width, each with a
 * photo, a band and a title. Covers are read only from cache files at refresh and never
 * downloaded. The grid shows and draws its tiles even when its item says Hidden. Sets serves set
 * items and cover addresses and counts how often the set count is asked for. grid() makes a grid
 * of a given size through the class registry.
 */
#include "Canvas/CanvasClasses.h"
#include "Extensions/DownloadFixtures.h"
#include "Extensions/NSLabel.h"
#include "Extensions/OVImageView.h"
#include "Lists/ShownPicture.h"
#include "Lists/iOSGridView.h"
#include "Lists/iOSGridViewView.h"
#include "Platform/CacheName.h"
#include "support/TestEventLoop.h"
#include "support/WriteFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Sets "Set 0", "Set 1" ... whose cover thumbnails are addresses on a server;
// it counts how often each question is asked.
class Sets : public iOSGridViewDataSource {
public:
    // Serves count sets, with cover addresses under server.
    Sets(int count, QString server) : count(count), server(std::move(server)) {}
    qint64 numberOfSourceItems() override
    {
        ++countAsked;
        return count;
    }
    QVariantMap itemSourceAtIndex(qint64 index) override
    {
        // Each set's UUID is set-k. The tests write cover files for thumbnail(set-k), and those
        // files show on tile k.
        QVariantMap set{{"DataManagerItemUUID", QString("set-%1").arg(index)}};
        // The set at index untitled gets no title, and -1 leaves every set titled.
        if (index != untitled)
            set.insert("DataManagerItemTitle", QString("Set %1").arg(index));
        return set;
    }
    QVariantMap coverPhotoWithSetID(const QString& setID) override
    {
        return {{"DataManagerItemThumbnail", thumbnail(setID)}};
    }
    QString thumbnail(const QString& setID) const { return server + "/thumbs/" + setID + ".jpg"; }

    int count;
    QString server;
    int countAsked = 0;
    qint64 untitled = -1;
};

// Type, Identifier and the frame size replace any equal keys in extra, since QVariantMap::insert
// of a map overwrites them.
std::unique_ptr<iOSGridView> grid(qint64 width, qint64 height, QVariantMap extra = {})
{
    extra.insert({{"Type", "GridView"}, {"Identifier", "GridView"}, {"FrameSizeWidth", width}, {"FrameSizeHeight", height}});
    auto made = canvasClasses().create("iOSGridView", extra);
    return std::unique_ptr<iOSGridView>(dynamic_cast<iOSGridView*>(made.release()));
}

} // namespace

TEST(PhotoSetGrid, TilesTwoARowFromTheSource)
{
    struct Case {
        qint64 width;
        qint64 height;
        int sets;
        double side;
        QList<QPointF> places; // where each tile is drawn; fewer than sets when rows run out
    };
    // The side is half the width: 320 gives 160, 321 gives 160.5.
    const Case cases[] = {
        {320, 480, 5, 160, {{0, 0}, {160, 0}, {0, 160}, {160, 160}, {0, 320}}},
        {321, 480, 3, 160.5, {{0, 0}, {160, 0}, {0, 160}}},
        // At most height / 2 rows: one row here, however many sets.
        {320, 3, 5, 160, {{0, 0}, {160, 0}}},
        {320, 480, 0, 160, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 x %2, %3 sets").arg(c.width).arg(c.height).arg(c.sets).toStdString());
        auto control = grid(c.width, c.height);
        ASSERT_NE(control, nullptr);
        auto sets = std::make_shared<Sets>(c.sets, "http://127.0.0.1:9");
        control->setDataSource(sets);
        control->refresh();
        EXPECT_EQ(sets->countAsked, 1) << "the count is asked once per refresh";
        iOSGridViewView* view = control->gridView();
        ASSERT_EQ(int(view->gridItems().size()), c.sets);
        EXPECT_EQ(view->nbItemsPerRow(), 2);
        for (int k = 0; k < c.sets; ++k) {
            const QRectF place = view->tileRect(k);
            // A set left without a row still has a tile, but its rect is empty, so it is not
            // drawn.
            if (k >= c.places.size()) {
                EXPECT_TRUE(place.isEmpty()) << k;
                continue;
            }
            EXPECT_EQ(place, QRectF(c.places[k], QSizeF(c.side, c.side))) << k;
            EXPECT_EQ(view->gridItems()[k]->titleLabel()->text(), QString("Set %1").arg(k));
        }
    }
}

TEST(PhotoSetGrid, TileHasItsPhotoBandAndTitle)
{
    auto control = grid(320, 480);
    auto sets = std::make_shared<Sets>(2, "http://127.0.0.1:9");
    sets->untitled = 1;
    control->setDataSource(sets);
    control->refresh();
    iOSGridItemView* tile = control->gridView()->gridItems()[0].get();
    // On a 320 grid the first tile is 160 square. The band covers its lower 60, from y 100, and
    // the title sits in the band with insets of 16 and 8: 160 - 32 = 128 wide, 60 - 16 = 44 high.
    EXPECT_EQ(tile->frame(), QRectF(0, 0, 160, 160));
    EXPECT_EQ(tile->imageView()->frame(), QRectF(0, 0, 160, 160));
    EXPECT_EQ(tile->bandView()->frame(), QRectF(0, 100, 160, 60));
    EXPECT_EQ(tile->titleLabel()->parentWidget(), tile->bandView());
    EXPECT_EQ(tile->titleLabel()->frame(), QRectF(16, 8, 128, 44));
    EXPECT_EQ(tile->titleLabel()->textColor(), QColor(Qt::white));
    // The untitled set shows an empty title.
    EXPECT_EQ(control->gridView()->gridItems()[1]->titleLabel()->text(), "");
}

TEST(PhotoSetGrid, CoversComeFromTheCacheOnlyAndShowAtTheNextRefresh)
{
    QTemporaryDir cache;
    LocalHttpServer server;
    // Every request would get a red picture, so red on any tile would mean the grid downloaded.
    server.route("*", "*", DownloadFixtures::pngAnswer(Qt::red));
    auto sets = std::make_shared<Sets>(3, server.url("").toString());
    writeFile(QDir(cache.path()).filePath(cacheNameForURL(sets->thumbnail("set-0"))), DownloadFixtures::png(Qt::blue));
    // A cache file that is not a picture shows no cover, as a missing file does.
    writeFile(QDir(cache.path()).filePath(cacheNameForURL(sets->thumbnail("set-2"))), "no picture");

    auto control = grid(320, 480);
    control->setCachePath(cache.path());
    control->setDataSource(sets);
    control->refresh();
    auto tiles = [&] { return std::vector<QColor>{shown(control->gridView()->gridItems()[0]->imageView()),
                                                  shown(control->gridView()->gridItems()[1]->imageView()),
                                                  shown(control->gridView()->gridItems()[2]->imageView())}; };
    EXPECT_EQ(tiles(), (std::vector<QColor>{Qt::blue, QColor(), QColor()}));

    // The feed brings the second cover in: it shows from the next refresh on.
    writeFile(QDir(cache.path()).filePath(cacheNameForURL(sets->thumbnail("set-1"))), DownloadFixtures::png(Qt::green));
    // The new file does not show until the next refresh reads it.
    EXPECT_EQ(shown(control->gridView()->gridItems()[1]->imageView()), QColor());
    control->refresh();
    EXPECT_EQ(tiles(), (std::vector<QColor>{Qt::blue, Qt::green, QColor()}));

    // A cover file written anew is read anew; a wider grid fits the covers to its tiles.
    writeFile(QDir(cache.path()).filePath(cacheNameForURL(sets->thumbnail("set-0"))), DownloadFixtures::png(Qt::yellow, QSize(30, 20)));
    // At 640 wide the tiles are 320 square, and the covers are fitted to that size.
    control->gridView()->setFrame(QRectF(0, 0, 640, 480));
    control->refresh();
    EXPECT_EQ(tiles(), (std::vector<QColor>{Qt::yellow, Qt::green, QColor()}));
    const Image& fitted = control->gridView()->gridItems()[1]->imageView()->currentImage();
    EXPECT_EQ(fitted.size(), QSizeF(320, 320));

    ASSERT_TRUE(settle());
    EXPECT_TRUE(server.requests().isEmpty()) << "the grid never downloads";

    // A source that is gone leaves an empty grid.
    sets.reset();
    control->refresh();
    EXPECT_TRUE(control->gridView()->gridItems().empty());
}

TEST(PhotoSetGrid, StaysVisibleWhenTheItemSaysHiddenAndDrawsItsTiles)
{
    QTemporaryDir cache;
    auto sets = std::make_shared<Sets>(5, "http://127.0.0.1:9");
    const QColor colors[] = {QColor(0xC0, 0x39, 0x2B), QColor(0x27, 0xAE, 0x60), QColor(0x29, 0x80, 0xB9), QColor(0x8E, 0x44, 0xAD), QColor(0xF3, 0x9C, 0x12)};
    for (int i = 0; i < 5; ++i)
        writeFile(QDir(cache.path()).filePath(cacheNameForURL(sets->thumbnail(QString("set-%1").arg(i)))), DownloadFixtures::png(colors[i], QSize(200, 150)));

    auto control = grid(320, 400, {{"Hidden", true}, {"AutoresizingMask", 0}});
    EXPECT_TRUE(control->isHidden());
    control->setCachePath(cache.path());
    control->setDataSource(sets);
    control->refresh();
    iOSGridViewView* view = control->gridView();
    // The control reports Hidden, but its view is not hidden and takes mask 55 whatever the item
    // said.
    EXPECT_FALSE(view->hiddenFlag());
    EXPECT_EQ(view->autoresizingMask(), 55);

    const QImage image = view->snapshot().pixels();
    if (const QByteArray dir = qgetenv("ORVALIS_SNAPSHOT_DIR"); !dir.isEmpty())
        image.save(QString::fromLocal8Bit(dir) + "/photo-set-grid.png");
    // In the 320 x 400 grid the tiles are 160 square. (80, 50) lies in set 0, (240, 210) in set 3
    // at the right of the second row, and (150, 150) in set 0's band, which starts at y 100.
    EXPECT_EQ(image.pixelColor(80, 50), colors[0]);
    EXPECT_EQ(image.pixelColor(240, 210), colors[3]);
    // The band halves the photo under it.
    const QColor banded = image.pixelColor(150, 150);
    EXPECT_NEAR(banded.red(), colors[0].red() / 2, 2);
    // The last row starts inside the bounds and is cut at their edge.
    EXPECT_EQ(image.pixelColor(80, 390), colors[4]);
    EXPECT_EQ(image.pixelColor(240, 390).alpha(), 0);
}
