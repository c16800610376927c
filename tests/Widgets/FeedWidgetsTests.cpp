/*
 * Tests four feed widgets, each built through the canvas class registry from an item map: the
 * photo grid viewer, the scrollable segment strip, the tweet view and tweet bar, and the map view.
 * Most tests render a widget's view to an ARGB32 image and check chosen pixels, so they pin down
 * layout arithmetic as well as the model API. The tweet tests need a current CanvasProject holding
 * the author picture, which their fixture installs and clears around each test. The map tests run
 * against a LocalTileServer and use settled() to wait out the loads a pin placement sets off, with
 * RegionWatcher recording each region the widget reports to its delegate.
 */
#include "App/OneProject.h"
#include "Canvas/CanvasClasses.h"
#include "Canvas/CanvasProject.h"
#include "Platform/MapCircle.h"
#include "Platform/MapPinAnnotationView.h"
#include "Platform/MapPointAnnotation.h"
#include "Platform/TileMapView.h"
#include "Widgets/iOSMapPin.h"
#include "Widgets/iOSMapView.h"
#include "Widgets/iOSPhotosViewer.h"
#include "Widgets/iOSPhotosViewerView.h"
#include "Widgets/iOSScrollableSegment.h"
#include "Widgets/iOSScrollableSegmentView.h"
#include "Widgets/iOSTweetBar.h"
#include "Widgets/iOSTweetBarView.h"
#include "Widgets/iOSTweetView.h"
#include "Widgets/iOSTweetViewView.h"

#include "Canvas/WidgetItemFixture.h"
#include "support/FilledImage.h"
#include "support/IntegerValue.h"
#include "support/LocalTileServer.h"
#include "support/TestEventLoop.h"
#include "support/ViewPixels.h"

#include <QDir>
#include <QSignalSpy>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Writes the type into the item, asks the registry for the class named "iOS" plus that type, and
// downcasts the result; a null result means the registry gave back something that is not a T.
template <typename T>
std::unique_ptr<T> madeWidget(const QString& type, QVariantMap item = {})
{
    // The item carries the bare type ("PhotosViewer") while the registry key carries the prefix
    // ("iOSPhotosViewer"); the widgets report the bare form from type() and dictionary().
    item.insert("Type", type);
    return std::unique_ptr<T>(dynamic_cast<T*>(canvasClasses().create("iOS" + type, item).release()));
}

// A photo page's screen: red photos, the ones listed as missing not downloaded yet.
class Photos : public iOSPhotosViewerViewDataSource {
public:
    // count is what numberOfImages reports; any index listed in missing yields a null Image, which
    // the viewer draws as a light grey tile.
    explicit Photos(qint32 count, QList<qint32> missing = {})
        : m_count(count)
        , m_missing(std::move(missing))
    {
    }
    qint32 numberOfImages() override { return m_count; }
    Image imageAtIndex(qint32 index) override
    {
        if (m_missing.contains(index))
            return {};
        // Tall and two-coloured, so a stretch into the square shows.
        QImage image = filled(10, 20, Qt::red);
        // Blue covers rows 10 to 19, the lower half of the 20-high image, so a tile stretched to
        // 72 high is red at its top-left and blue at its bottom-right.
        QPainter(&image).fillRect(0, 10, 10, 10, Qt::blue);
        return Image(image);
    }

private:
    qint32 m_count;
    QList<qint32> m_missing;
};

// The colour the viewer fills a tile with when its image comes back null, as the grey rows of
// TilesFourARow check.
const QColor kLightGrey(170, 170, 170);

} // namespace

// The viewer acts as its inner view's data source and passes the calls on to the source set on it,
// which it does not keep alive: once the last shared_ptr to the source is dropped it reports no
// images.
TEST(iOSPhotosViewer, BuildsWithFixedMaskAndRelaysItsSource)
{
    auto viewer = madeWidget<iOSPhotosViewer>("PhotosViewer", sized(0, 120, {{"AutoresizingMask", integer(0)}, {"Identifier", "PhotosViewer"}}));
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->type(), "PhotosViewer");
    EXPECT_EQ(viewer->frame(), QRectF(0, 0, 0, 120)); // no default width
    // The item asked for mask 0, yet the viewer comes out with 55: its mask is fixed, unlike the
    // strip's in MaskOnlyWhenGiven.
    EXPECT_EQ(viewer->autoresizingMask(), 55);
    EXPECT_EQ(viewer->photosViewerView()->dataSource(), viewer.get());
    EXPECT_FALSE(viewer->dictionary().contains("Photos"));

    EXPECT_EQ(viewer->numberOfImages(), 0);
    auto source = std::make_shared<Photos>(3);
    viewer->setDataSource(source);
    // The overload that takes the inner view is the data-source form of the call, and it reaches
    // the source just as the bare form does.
    EXPECT_EQ(viewer->numberOfImages(viewer->photosViewerView()), 3);
    EXPECT_FALSE(viewer->photoViewerView(viewer->photosViewerView(), 1).isNull());
    source.reset(); // the screen went away
    EXPECT_EQ(viewer->numberOfImages(), 0);
    EXPECT_TRUE(viewer->imageAtIndex(0).isNull());
}

// Cells are a quarter of the width (320 / 4 = 80) with a 4-pixel inset, so tile n starts at x 4 +
// 80 * (n % 4) and y 4 + 80 * (n / 4), and is 72 square unless the view's bottom edge cuts it.
TEST(iOSPhotosViewer, TilesFourARow)
{
    struct Row {
        qint64 w, h;
        qint32 count;
        QList<qint32> missing;
        QList<QRect> tiles;     // drawn: the source's colours
        QList<QRect> grey;      // drawn light grey
        QList<QPoint> empty;    // nothing drawn
    };
    // Second row: image 1 is missing, so the cell at x 84 turns grey, and the fourth cell stays
    // empty because only three images exist. Third row: sixteen images fill four rows. Fourth row:
    // no images, so nothing is drawn. Fifth row: 20 - 4 leaves 16 pixels of each tile.
    const Row rows[] = {
        // Cells of 80: tiles of 72 at x 4, 84, 164, 244, the fifth on the next row.
        {320, 320, 5, {}, {{4, 4, 72, 72}, {84, 4, 72, 72}, {164, 4, 72, 72}, {244, 4, 72, 72}, {4, 84, 72, 72}},
         {}, {{84, 84}, {80, 40}, {2, 40}}},
        {320, 320, 3, {1}, {{4, 4, 72, 72}, {164, 4, 72, 72}}, {{84, 4, 72, 72}}, {{244, 40}}},
        // The fourth row runs from 244 to 316 and is cut at 300.
        {320, 300, 16, {}, {{4, 244, 72, 56}, {244, 244, 72, 56}}, {}, {}},
        {320, 320, 0, {}, {}, {}, {{40, 40}}},
        // Rows are the height over four: 20 high holds five rows of cells of 80, drawn cut.
        {320, 20, 6, {}, {{4, 4, 72, 16}, {84, 4, 72, 16}}, {}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(QString("%1x%2 with %3").arg(row.w).arg(row.h).arg(row.count).toStdString());
        auto viewer = madeWidget<iOSPhotosViewer>("PhotosViewer", sized(row.w, row.h));
        auto source = std::make_shared<Photos>(row.count, row.missing);
        viewer->setDataSource(source);
        viewer->refresh();
        const QImage image = renderARGB32(viewer->view());
        for (const QRect& tile : row.tiles) {
            // The tall picture is stretched: red over its top half, blue below.
            EXPECT_EQ(image.pixelColor(tile.left(), tile.top()), QColor(Qt::red));
            // A cut tile may end above the blue half of the stretched picture, so only full tiles
            // have their bottom-right checked.
            if (tile.height() == 72)
                EXPECT_EQ(image.pixelColor(tile.right(), tile.bottom()), QColor(Qt::blue));
            // The pixel just left of each tile lies in the inset, which is never painted.
            EXPECT_EQ(qAlpha(image.pixel(tile.left() - 1, tile.top())), 0);
        }
        for (const QRect& tile : row.grey) {
            EXPECT_EQ(image.pixelColor(tile.topLeft()), kLightGrey);
            EXPECT_EQ(image.pixelColor(tile.bottomRight()), kLightGrey);
        }
        for (const QPoint& point : row.empty)
            EXPECT_EQ(qAlpha(image.pixel(point)), 0);
    }
}

// Every seventh pixel in each direction must stay fully transparent: with no data source the
// viewer paints no grey tiles either.
TEST(iOSPhotosViewer, DrawsNothingWithoutASource)
{
    auto viewer = madeWidget<iOSPhotosViewer>("PhotosViewer", sized(320, 320));
    const QImage image = renderARGB32(viewer->view());
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            ASSERT_EQ(qAlpha(image.pixel(x, y)), 0) << x << "," << y;
}

// Titles start at x 16. Each following one starts 32 after the previous title ends, and the strip
// ends 16 after the last, with the fraction dropped as each width is added: 16 + 24.6 gives 40, so
// 72; then 72 + 30.2 gives 102, so the end is 118.
TEST(iOSScrollableSegment, RunningPositionDropsTheFractionAtEachStep)
{
    struct Row {
        QList<double> widths;
        QList<double> positions;
        double end;
    };
    const Row rows[] = {
        {{24.6, 30.2}, {16, 72}, 118},
        {{0.9, 0.9, 0.9}, {16, 48, 80}, 96}, // truncating once at the end would give 98
        {{}, {}, 0},
    };
    for (const Row& row : rows) {
        // Starting at -1 shows that titlePositions writes the end even for an empty list, where it
        // is 0.
        double end = -1;
        EXPECT_EQ(iOSScrollableSegmentView::titlePositions(row.widths, &end), row.positions);
        EXPECT_EQ(end, row.end);
    }
}

TEST(iOSScrollableSegment, TitlesReachTheStripOnlyThroughRefresh)
{
    auto strip = madeWidget<iOSScrollableSegment>("ScrollableSegment", sized(320, 30, {{"Identifier", "ScrollableSegment"}, {"Hidden", true}}));
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->identifier(), "ScrollableSegment");
    EXPECT_TRUE(strip->isHidden());
    // isHidden reflects the item's Hidden key while the rendered view's own flag stays false.
    EXPECT_FALSE(strip->view()->hiddenFlag()); // the flag stays in the model

    // Counts pixels darker than mid-grey while checking that every pixel is opaque, so it measures
    // title ink on the white strip.
    auto darkPixels = [&] {
        const QImage image = renderARGB32(strip->view());
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                EXPECT_EQ(c.alpha(), 255);
                dark += qGray(c.rgb()) < 128;
            }
        return dark;
    };
    EXPECT_EQ(darkPixels(), 0); // a plain white strip

    strip->setSegments({"Chill", "Live sets"});
    // setSegments alone leaves the rendered strip unchanged until a refresh happens.
    EXPECT_EQ(darkPixels(), 0);
    EXPECT_TRUE(strip->settings().isEmpty()); // refreshes on the way
    EXPECT_EQ(strip->segmentView()->segments(), QStringList({"Chill", "Live sets"}));
    EXPECT_GT(darkPixels(), 20);
    const QImage image = renderARGB32(strip->view());
    // The first 16 columns must stay near white, because titlePositions puts the first title at x
    // 16.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_GE(qGray(image.pixel(x, y)), 200) << "ink left of the first title at " << x;

    const QVariantMap written = strip->dictionary();
    // Titles are runtime data only; the written dictionary does not carry them.
    EXPECT_FALSE(written.contains("Segments"));
    EXPECT_EQ(written.value("Type"), "ScrollableSegment");

    strip->setSegments({});
    // A Segments key in settings does not bring titles back, so the strip stays blank.
    strip->setSettings({{"Segments", QVariantList{"ignored"}}});
    EXPECT_EQ(darkPixels(), 0);
}

TEST(iOSScrollableSegment, MaskOnlyWhenGiven)
{
    // With no AutoresizingMask key the strip gets 31, and an explicit 0 is kept; an empty item
    // gives a null frame.
    EXPECT_EQ(madeWidget<iOSScrollableSegment>("ScrollableSegment", sized(10, 10))->autoresizingMask(), 31);
    EXPECT_EQ(madeWidget<iOSScrollableSegment>("ScrollableSegment", sized(10, 10, {{"AutoresizingMask", integer(0)}}))->autoresizingMask(), 0);
    EXPECT_EQ(madeWidget<iOSScrollableSegment>("ScrollableSegment", {})->frame(), QRectF());
}

// Puts a 10 x 10 red "author.png" into a project and makes it the current CanvasProject, since the
// tweet widgets look their author picture up there by name. TearDown clears it so later tests run
// without a project.
class TweetViews : public ::testing::Test {
protected:
    void SetUp() override
    {
        project.addImage(filled(10, 10, Qt::red), "author.png");
        CanvasProject::setProject(&project);
    }
    void TearDown() override { CanvasProject::setProject(nullptr); }

    OneProject project;
};

TEST_F(TweetViews, FixedMasksWhateverTheItemSays)
{
    const QVariantMap item = sized(300, 100, {{"AutoresizingMask", integer(0)}, {"FrameOriginY", integer(20)}});
    auto tweet = madeWidget<iOSTweetView>("TweetView", item);
    auto bar = madeWidget<iOSTweetBar>("TweetBar", item);
    ASSERT_NE(tweet, nullptr);
    ASSERT_NE(bar, nullptr);
    // Both tweet widgets ignore the item's mask (63 for the view, 7 for the bar) but take its
    // frame, origin y 20 included.
    EXPECT_EQ(tweet->autoresizingMask(), 63);
    EXPECT_EQ(bar->autoresizingMask(), 7);
    EXPECT_EQ(tweet->frame(), QRectF(0, 20, 300, 100));
    EXPECT_EQ(bar->frame(), QRectF(0, 20, 300, 100));
    EXPECT_EQ(bar->dictionary().value("Type"), "TweetBar");
    // The bar's view always has a separator image, even though the item names none.
    EXPECT_FALSE(static_cast<iOSTweetBarView*>(bar->view())->separator().isNull());
}

TEST_F(TweetViews, NamesReadWrittenAndCleared)
{
    auto bare = madeWidget<iOSTweetView>("TweetView", sized(100, 60));
    EXPECT_FALSE(bare->dictionary().contains("ImageName"));
    EXPECT_FALSE(bare->dictionary().contains("ImageNameRetina"));
    // With neither name key in the item, nothing is written back and settings() is empty.
    EXPECT_TRUE(bare->settings().isEmpty());

    auto tweet = madeWidget<iOSTweetView>("TweetView", sized(100, 60, {{"ImageName", "author.png"}, {"ImageNameRetina", "author@2x.png"}}));
    EXPECT_EQ(tweet->settings(), QVariantMap({{"ImageName", "author.png"}, {"ImageNameRetina", "author@2x.png"}}));
    // settings replace rather than merge, so leaving out ImageNameRetina clears the retina name,
    // and the key is then absent from the dictionary.
    tweet->setSettings({{"ImageName", "other.png"}});
    EXPECT_TRUE(tweet->retinaImageName().isNull());
    const QVariantMap written = tweet->dictionary();
    EXPECT_EQ(written.value("ImageName"), "other.png");
    EXPECT_FALSE(written.contains("ImageNameRetina"));
    // "other.png" is not in the fixture's project, so the name is kept but no picture loads.
    EXPECT_TRUE(tweet->tweetView()->authorImage().isNull()); // no such picture
}

TEST_F(TweetViews, AuthorPictureSitsOnThePointItIsCompositedAt)
{
    auto tweet = madeWidget<iOSTweetView>("TweetView", sized(100, 60, {{"ImageName", "author.png"}}));
    const QImage image = renderARGB32(tweet->view());
    // Its lower-left corner at (16, 16): it covers x 16..25 and y 6..15.
    EXPECT_EQ(image.pixelColor(16, 6), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(25, 15), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(16, 16), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(15, 10), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(26, 10), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(99, 59), QColor(Qt::white));

    // Clearing the settings removes the picture from the next render as well.
    tweet->setSettings({});
    const QImage blank = renderARGB32(tweet->view());
    EXPECT_EQ(blank.pixelColor(20, 10), QColor(Qt::white));

    auto bar = madeWidget<iOSTweetBar>("TweetBar", sized(320, 44));
    const QImage barImage = renderARGB32(bar->view());
    // The bar samples white on a 9 by 5 grid; the separator image does not show at any sampled
    // pixel.
    for (int x = 0; x < 320; x += 9)
        for (int y = 0; y < 44; y += 5)
            ASSERT_EQ(barImage.pixelColor(x, y), QColor(Qt::white));
}

namespace {

// Waits until the map has loaded and nothing more is under way.
bool settled(iOSMapView& control)
{
    // Both waits must succeed. The first, bounded at 10000, waits for the widget to see a finished
    // load with no tiles pending. The second polls again with spins between checks, so a reload
    // that the finish itself starts, such as the pin re-placement, has also drained.
    TileMapView* map = control.mapView();
    spinFor(5);
    return waitUntil([&] { return control.mapViewDidFinishLoadingMap() && !map->isLoading() && map->pendingTileCount() == 0; },
                     10000)
        && waitUntil([&] {
               spinFor(5);
               return !map->isLoading() && map->pendingTileCount() == 0;
           });
}

// Records a failed expectation unless exactly one annotation exists; with none, value(0) gives a
// null pointer.
std::shared_ptr<MapAnnotation> onlyPin(const iOSMapView& control)
{
    const auto annotations = control.mapView()->annotations();
    EXPECT_EQ(annotations.size(), 1);
    return annotations.value(0);
}

// Appends the map's region each time the widget reports a region change, and fails the test if
// that change was animated.
class RegionWatcher : public iOSMapViewDelegate {
public:
    void mapView(TileMapView* map, bool animated) override
    {
        regions.append(map->region());
        EXPECT_FALSE(animated);
    }
    QList<MapRegion> regions;
};

std::unique_ptr<iOSMapView> makeMap()
{
    // The item asks for mask 18, and unlike the tweet widgets the map keeps it.
    return madeWidget<iOSMapView>("MapView", sized(320, 480, {{"Identifier", "MapView"}, {"AutoresizingMask", integer(18)}}));
}

} // namespace

TEST(iOSMapView, BuildsAHostViewWithTheMapInside)
{
    OutsideServicesFixture settings({});
    auto control = makeMap();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->type(), "MapView");
    EXPECT_EQ(control->autoresizingMask(), 18);
    // The widget's own view is a plain iOSViewView host; the TileMapView is a child that fills it
    // with a fixed mask of 55.
    EXPECT_EQ(control->view()->metaObject(), &iOSViewView::staticMetaObject); // a plain host
    TileMapView* map = control->mapView();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->parentWidget(), control->view());
    EXPECT_EQ(map->frame(), QRectF(0, 0, 320, 480));
    EXPECT_EQ(map->autoresizingMask(), 55);
    EXPECT_FALSE(map->showsUserLocation());
    EXPECT_EQ(control->latitudeDelta(), 0);
    EXPECT_EQ(control->longitudeDelta(), 0);

    const QVariantMap written = control->dictionary();
    // Exactly these keys are written: the common frame and identity keys plus Items, with nothing
    // map-specific.
    EXPECT_EQ(QSet<QString>(written.keyBegin(), written.keyEnd()),
              QSet<QString>({"Type", "Identifier", "Hidden", "FrameOriginX", "FrameOriginY", "FrameSizeWidth",
                             "FrameSizeHeight", "AutoresizingMask", "Items"}));

    // Without a tile server the map loads at once: a pin at the origin.
    ASSERT_TRUE(settled(*control));
    EXPECT_EQ(onlyPin(*control)->coordinate(), (MapCoordinate{0, 0}));
    // The deltas stay 0 until the first load finishes, then become the 0.1 span of the pinned
    // region.
    EXPECT_EQ(control->latitudeDelta(), 0.1);

    // The screens' own annotations show beside the pin.
    auto place = std::make_shared<iOSMapPin>(MapCoordinate{0.01, 0.01}, "Café", "Open late");
    map->addAnnotation(place);
    EXPECT_EQ(map->annotations().size(), 2);
    EXPECT_EQ(map->annotations().last()->title(), "Café");
}

TEST(iOSMapView, EachLoadPlacesThePinAgainAsItWasLastGiven)
{
    LocalTileServer tiles;
    auto control = makeMap();
    RegionWatcher watcher;
    control->setDelegate(&watcher);
    EXPECT_EQ(control->latitudeDelta(), 0);

    ASSERT_TRUE(settled(*control));
    EXPECT_EQ(onlyPin(*control)->coordinate(), (MapCoordinate{0, 0}));
    // After the first load the region is centred on the pin with a 0.1 span, and the delegate has
    // seen that same region.
    EXPECT_EQ(control->mapView()->region(), (MapRegion{{0, 0}, {0.1, 0.1}}));
    EXPECT_EQ(control->latitudeDelta(), 0.1);
    EXPECT_EQ(control->longitudeDelta(), 0.1);
    // Loads repeat (the pinned region needs new tiles) without piling up circles.
    EXPECT_EQ(control->mapView()->overlays().size(), 1);
    MapPinAnnotationView* pinView = control->mapView()->viewForAnnotation(onlyPin(*control).get());
    EXPECT_EQ(pinView->reuseIdentifier(), "blah");
    EXPECT_TRUE(pinView->isDraggable());
    ASSERT_FALSE(watcher.regions.isEmpty());
    EXPECT_EQ(watcher.regions.last(), (MapRegion{{0, 0}, {0.1, 0.1}}));

    // setPin moves the region and notifies the delegate at once, and adds a circle at once; the
    // pin itself is checked only after the reload settles.
    control->setPin({48.85, 2.35}, "Tour", "Paris");
    EXPECT_EQ(control->currentLocation(), (MapCoordinate{48.85, 2.35}));
    EXPECT_EQ(control->mapView()->region(), (MapRegion{{48.85, 2.35}, {0.1, 0.1}}));
    EXPECT_EQ(watcher.regions.last(), control->mapView()->region());
    // The reload that setPin triggers leaves the count at two, so each placement adds one circle
    // and reloads add none.
    EXPECT_EQ(control->mapView()->overlays().size(), 2); // one circle per placement
    ASSERT_TRUE(settled(*control));
    const auto pin = onlyPin(*control);
    EXPECT_EQ(pin->coordinate(), (MapCoordinate{48.85, 2.35}));
    EXPECT_EQ(pin->title(), "Tour");
    EXPECT_EQ(pin->subtitle(), "Paris");
    EXPECT_EQ(control->mapView()->overlays().size(), 2);
    EXPECT_EQ(std::static_pointer_cast<MapCircle>(control->mapView()->overlays().last())->radius(), 300);

    // Clearing the settings resets the region to the origin with a 0.01 span but leaves the pin
    // where setPin put it.
    control->setSettings({});
    EXPECT_EQ(control->mapView()->region(), (MapRegion{{0, 0}, {0.01, 0.01}}));
    EXPECT_EQ(onlyPin(*control)->coordinate(), (MapCoordinate{48.85, 2.35}));

    // Unlike setPin, setNewPosition moves the pin immediately, with no load needed.
    control->setNewPosition({-33.9, 151.2}, "Opera", "");
    EXPECT_EQ(control->currentLocation(), (MapCoordinate{-33.9, 151.2}));
    EXPECT_EQ(onlyPin(*control)->coordinate(), (MapCoordinate{-33.9, 151.2}));

    // Every tile the server was asked for has a zoom level of at most 19.
    for (const MapTileKey& key : tiles.requestedTiles())
        EXPECT_LE(key.z, 19);
}

TEST(iOSMapView, FailedLoadsPlaceNoPin)
{
    LocalTileServer tiles;
    // Every tile request gets a 404, so the map reports a failed load instead of a finished one.
    tiles.answerWith([](const LocalHttpServer::Request&) { return LocalHttpServer::Answer::text("gone", 404); });
    auto control = makeMap();
    QSignalSpy failed(control->mapView(), &TileMapView::didFailLoadingMap);
    ASSERT_TRUE(waitUntil([&] { return failed.count() > 0; }, 10000));
    // With no finished load the deltas stay 0 and no pin is placed; the rendered centre shows only
    // the map's background colour.
    EXPECT_FALSE(control->mapViewDidFinishLoadingMap());
    EXPECT_EQ(control->latitudeDelta(), 0);
    EXPECT_TRUE(control->mapView()->annotations().isEmpty());
    const QImage image = renderARGB32(control->view());
    EXPECT_EQ(image.pixelColor(160, 240), QColor(0xEF, 0xEC, 0xE6));
}

TEST(FeedWidgets, SnapshotOfAPageOfEach)
{
    // Runs only when the snapshot directory variable is set, and writes a PNG for visual checks
    // instead of asserting pixels.
    const QByteArray dir = qgetenv("ORVALIS_SNAPSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "ORVALIS_SNAPSHOT_DIR not set";
    LocalTileServer tiles;
    auto map = makeMap();
    // The first wait covers the initial load; the second covers the reload that setPin starts, so
    // the pin shows in the picture.
    ASSERT_TRUE(settled(*map));
    map->setPin({48.85, 2.35}, "Tour", "Paris");
    ASSERT_TRUE(settled(*map));

    auto viewer = madeWidget<iOSPhotosViewer>("PhotosViewer", sized(320, 480));
    auto photos = std::make_shared<Photos>(10, QList<qint32>{2, 7});
    viewer->setDataSource(photos);
    viewer->refresh();

    auto strip = madeWidget<iOSScrollableSegment>("ScrollableSegment", sized(320, 30));
    strip->setSegments({"Chill", "Live sets", "Deep house", "Ambient", "Late night"});
    strip->refresh();

    // The project is current only while the tweet widgets are built and refreshed, and is cleared
    // before rendering.
    OneProject project;
    QImage author(48, 48, QImage::Format_ARGB32);
    author.fill(QColor(29, 161, 242));
    project.addImage(author, "author.png");
    CanvasProject::setProject(&project);
    auto tweet = madeWidget<iOSTweetView>("TweetView", sized(320, 120, {{"ImageName", "author.png"}}));
    tweet->tweetView()->setAuthorName("Orvalis");
    tweet->refresh();
    auto bar = madeWidget<iOSTweetBar>("TweetBar", sized(320, 44));
    CanvasProject::setProject(nullptr);

    // Four 320-wide columns at a 330 stride. The tweet view sits 40 down, and the 44-high bar ends
    // at the page's 480 bottom edge (436 + 44).
    QImage page(4 * 330, 480, QImage::Format_ARGB32);
    page.fill(QColor(0xF2F2F7));
    QPainter painter(&page);
    painter.drawImage(0, 0, renderARGB32(map->view()));
    painter.drawImage(330, 0, renderARGB32(viewer->view()));
    painter.drawImage(660, 0, renderARGB32(strip->view()));
    painter.drawImage(990, 40, renderARGB32(tweet->view()));
    painter.drawImage(990, 436, renderARGB32(bar->view()));
    painter.end();
    ASSERT_TRUE(page.save(QDir(QString::fromLocal8Bit(dir)).filePath("feed-widgets.png")));
}
