/*
 * Tests the map stack from geometry up to the view. MapGeometry clamps coordinates and regions,
 * projects to a unit world square, fits viewports and lists tiles. MapTileSource builds tile
 * addresses from a URL template, rejects bad ones and decodes tile answers. TileMapView loads
 * tiles from LocalTileServer, signals finish or failure, reacts to dragging and the wheel, and
 * moves pins and annotations. Helpers wait for loading to settle, grab the rendered pixels, and
 * find the tile under a view point, so pixel colours can be matched with the server's colour for
 * each tile.
 */
#include "Extensions/DownloadFixtures.h"
#include "Platform/MapCircle.h"
#include "Platform/MapGeometry.h"
#include "Platform/MapPinAnnotationView.h"
#include "Platform/MapPointAnnotation.h"
#include "Platform/MapTileSource.h"
#include "Platform/TileMapView.h"
#include "support/LocalTileServer.h"
#include "support/TestEventLoop.h"

#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace {


// Square span, in degrees, on both axes.
MapRegion region(double latitude, double longitude, double span)
{
    return {{latitude, longitude}, {span, span}};
}

// Waits for the map's loading to settle: nothing scheduled, nothing in flight.
bool settle(TileMapView& map)
{
    // Lets queued events run briefly before checking, so loading that was just scheduled is seen
    // as busy rather than idle.
    spinFor(5);
    return waitUntil([&] { return !map.isLoading() && map.pendingTileCount() == 0; });
}

QImage picture(View& view)
{
    // Converting to RGB32 lets pixels be compared with the server's colours regardless of the
    // snapshot's own format.
    return view.snapshot().pixels().convertToFormat(QImage::Format_RGB32);
}

// The tile under a view point at the map's present level.
MapTileKey tileAt(const TileMapView& map, const QPointF& point)
{
    const MapGeometry::Viewport& viewport = map.viewport();
    const int z = viewport.tileZoom();
    // World points lie in a unit square, and scaling by 2^z gives tile coordinates. For example,
    // at z = 2 a world x of 0.6 becomes 2.4, which is tile column 2.
    const QPointF world = viewport.worldPointAt(point) * std::ldexp(1.0, z);
    // Only x is wrapped: columns repeat around the world, while rows stay as computed.
    return {z, MapGeometry::wrapTileX(int(std::floor(world.x())), z), int(std::floor(world.y()))};
}

// The colour left showing where no tile is drawn.
const QColor kGround(0xEF, 0xEC, 0xE6);

} // namespace

TEST(MapGeometry, ClampsToTheProjection)
{
    // NaN and infinite values must become usable coordinates instead of spreading through the
    // projection.
    const double nan = std::nan("");
    struct Row {
        MapCoordinate given;
        MapCoordinate expected;
    };
    const Row rows[] = {
        {{48.85, 2.35}, {48.85, 2.35}},
        {{90, 0}, {MapGeometry::MaxLatitude, 0}},
        {{-91, 0}, {-MapGeometry::MaxLatitude, 0}},
        {{0, 190}, {0, -170}},
        {{0, -540}, {0, 180}},
        {{nan, nan}, {0, 0}},
        {{INFINITY, 10}, {0, 10}},
    };
    for (const Row& row : rows) {
        const MapCoordinate c = MapGeometry::clamped(row.given);
        EXPECT_NEAR(c.latitude, row.expected.latitude, 1e-9);
        // Compares longitudes modulo 360 after adding 540, so 180 and -180 match. 720 mod 360 and
        // 360 mod 360 are both 0, and -170 gives 370 mod 360 = 10 on both sides.
        EXPECT_NEAR(std::fmod(c.longitude + 540, 360), std::fmod(row.expected.longitude + 540, 360), 1e-9);
    }
    // A negative or NaN span must still come out positive.
    const MapRegion r = MapGeometry::clamped(MapRegion{{0, 0}, {-3, nan}});
    EXPECT_GT(r.span.latitudeDelta, 0);
    EXPECT_GT(r.span.longitudeDelta, 0);
    // An oversized span is capped to the whole projected world: 2 × MaxLatitude by 360.
    EXPECT_EQ(MapGeometry::clamped(MapRegion{{0, 0}, {500, 900}}).span, (MapSpan{2 * MapGeometry::MaxLatitude, 360}));
}

TEST(MapGeometry, ProjectionRoundTripsAndFitsTheRegion)
{
    for (const MapCoordinate c : {MapCoordinate{0, 0}, MapCoordinate{48.85, 2.35}, MapCoordinate{-33.9, 151.2},
                                  MapCoordinate{84.9, -179.9}}) {
        const MapCoordinate back = MapGeometry::coordinate(MapGeometry::worldPoint(c));
        EXPECT_NEAR(back.latitude, c.latitude, 1e-9);
        EXPECT_NEAR(back.longitude, c.longitude, 1e-9);
    }
    // Latitude and longitude 0 project to the centre of the unit square.
    EXPECT_EQ(MapGeometry::worldPoint({0, 0}), QPointF(0.5, 0.5));

    // The whole region shows, centred; the view's longer side shows more.
    for (const QSizeF size : {QSizeF(320, 480), QSizeF(480, 320), QSizeF(320, 140)}) {
        const MapGeometry::Viewport viewport = MapGeometry::viewportFitting(region(48.85, 2.35, 0.1), size);
        const MapRegion shown = viewport.visibleRegion();
        EXPECT_NEAR(shown.center.latitude, 48.85, 1e-6);
        EXPECT_NEAR(shown.center.longitude, 2.35, 1e-6);
        EXPECT_GE(shown.span.latitudeDelta, 0.1 - 1e-9);
        EXPECT_GE(shown.span.longitudeDelta, 0.1 - 1e-9);
        // The region fits exactly along one axis, and the other axis shows more.
        EXPECT_TRUE(std::abs(shown.span.latitudeDelta - 0.1) < 1e-6 || std::abs(shown.span.longitudeDelta - 0.1) < 1e-6);
        // The region's centre lands in the middle of the view horizontally.
        EXPECT_NEAR(viewport.pointFor({48.85, 2.35}).x(), size.width() / 2, 1e-6);
    }
}

TEST(MapGeometry, TilesAreBoundedByTheViewSize)
{
    for (const MapRegion& r : {region(0, 0, 0.1), region(0, 0, 0.01), region(48.85, 2.35, 3), region(0, 179.99, 0.5),
                               region(0, 0, 360), region(85, 0, 1e-6)}) {
        for (const QSizeF size : {QSizeF(320, 480), QSizeF(1024, 768), QSizeF(1, 1)}) {
            const MapGeometry::Viewport viewport = MapGeometry::viewportFitting(r, size);
            const QList<MapTileKey> tiles = viewport.visibleTiles(10000);
            // Tiles draw between half and all of their own size, so few cover the view.
            const double side = viewport.tileRect(tiles.value(0)).width();
            // The bounds on tile side are checked only strictly between zoom 0 and MaxZoom.
            if (viewport.tileZoom() > 0 && viewport.tileZoom() < MapGeometry::MaxZoom) {
                EXPECT_GT(side, 128 - 1e-6);
                EXPECT_LE(side, 256 + 1e-6);
            }
            // Allows two extra rows and columns of 128-point tiles for partial tiles at the edges.
            // For 1024 × 768 that is (8 + 2) × (6 + 2) = 80, and for 320 × 480 it is (2 + 2) × (3
            // + 2) = 20, which the floor of 64 raises.
            const int bound = (int(size.width() / 128) + 2) * (int(size.height() / 128) + 2);
            EXPECT_LE(tiles.size(), std::max(bound, 64)) << size.width();
            for (const MapTileKey& key : tiles) {
                EXPECT_GE(key.y, 0);
                // Rows stay within 0 to 2^z − 1, so nothing beyond the poles is listed.
                EXPECT_LT(key.y, 1 << key.z);
            }
        }
    }
    // Zoom 2 has 4 columns, so -1 wraps to 3 and 4 wraps to 0.
    EXPECT_EQ(MapGeometry::wrapTileX(-1, 2), 3);
    EXPECT_EQ(MapGeometry::wrapTileX(4, 2), 0);
}

TEST(MapTileSource, AddressesAndAnswers)
{
    EXPECT_EQ(MapTileSource::url("https://t.test/{z}/{x}/{y}.png", {3, 5, 2}), QUrl("https://t.test/3/5/2.png"));
    // Only the two templates that are not https give no address here.
    EXPECT_FALSE(MapTileSource::url("file:///tmp/{z}/{x}/{y}.png", {0, 0, 0}));
    EXPECT_FALSE(MapTileSource::url("ftp://t.test/{z}", {0, 0, 0}));

    EXPECT_FALSE(MapTileSource::decode(DownloadFixtures::png(Qt::red, QSize(256, 256))).isNull());
    QString why;
    EXPECT_TRUE(MapTileSource::decode("<html>Not found</html>", &why).isNull());
    EXPECT_TRUE(MapTileSource::decode(DownloadFixtures::png(Qt::red, QSize(4000, 10)), &why).isNull());
    // The refusal reason names the width that was too large.
    EXPECT_TRUE(why.contains("4000"));

    OutsideServicesFixture settings({{"MapTiles", QVariantMap{{"URLTemplate", "http://tiles.example.org/{z}/{x}/{y}.png"}}}});
    EXPECT_EQ(MapTileSource::currentTemplate().state, MapTileSource::State::Invalid); // plain http off this machine
    settings.write({});
    EXPECT_EQ(MapTileSource::currentTemplate().state, MapTileSource::State::None);
}

TEST(TileMapView, WithoutATileServerShowsTheGroundAndFinishesOnce)
{
    OutsideServicesFixture settings({});
    TileMapView map(QRectF(0, 0, 320, 480));
    QSignalSpy finished(&map, &TileMapView::didFinishLoadingMap);
    // The finish signal never comes from the constructor; it arrives later, and then only once.
    EXPECT_EQ(finished.count(), 0); // never while being built
    ASSERT_TRUE(waitUntil([&] { return finished.count() == 1; }));
    map.setRegion(region(10, 10, 1));
    ASSERT_TRUE(settle());
    // Moving the region after the first finish must not signal a finish again.
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(picture(map).pixelColor(160, 240), kGround);
}

TEST(TileMapView, LoadsTheTilesThatCoverTheViewFromTheServer)
{
    LocalTileServer tiles;
    TileMapView map(QRectF(0, 0, 320, 480));
    QSignalSpy finished(&map, &TileMapView::didFinishLoadingMap);
    QSignalSpy changed(&map, &TileMapView::regionDidChange);
    map.setRegion(region(48.85, 2.35, 0.1));
    // Setting a region signals the change at once; setting the same region again signals nothing.
    EXPECT_EQ(changed.count(), 1);
    map.setRegion(region(48.85, 2.35, 0.1)); // the same region: nothing
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(map.region(), region(48.85, 2.35, 0.1));

    ASSERT_TRUE(waitUntil([&] { return finished.count() == 1; }));
    ASSERT_TRUE(settle(map));
    const QList<MapTileKey> asked = tiles.requestedTiles();
    QList<MapTileKey> expected;
    // The expected set is the view's visible tiles under the per-load limit, with columns wrapped
    // the way the server sees them.
    for (MapTileKey key : map.viewport().visibleTiles(TileMapView::MaxTilesPerLoad))
        expected.append({key.z, MapGeometry::wrapTileX(key.x, key.z), key.y});
    EXPECT_EQ(asked.size(), expected.size());
    for (const MapTileKey& key : expected)
        EXPECT_TRUE(asked.contains(key)) << key.z << "/" << key.x << "/" << key.y;

    const QImage image = picture(map);
    for (const QPointF point : {QPointF(5, 5), QPointF(160, 240), QPointF(300, 470)})
        EXPECT_EQ(image.pixel(point.toPoint()), LocalTileServer::tileColor(tileAt(map, point)).rgb()) << point.x();

    // Nothing new to fetch: no second request, no further finished load.
    tiles.server.clearRequests();
    // A change too small to need new tiles must fetch nothing and not signal another finish.
    map.setRegion(region(48.85, 2.35, 0.1000001));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(tiles.requestedTiles().isEmpty());
    EXPECT_EQ(finished.count(), 1);
}

TEST(TileMapView, FailingTilesLeaveTheGround)
{
    LocalTileServer tiles;
    struct Row {
        const char* name;
        LocalHttpServer::Answer answer;
    };
    const Row rows[] = {
        {"500", LocalHttpServer::Answer::text("boom", 500)},
        {"not a picture", LocalHttpServer::Answer::text("<html>hello</html>", 200, "image/png")},
        {"too large", LocalHttpServer::Answer::text(QByteArray(MapTileSource::MaxTileBytes + 10, 'x'), 200, "image/png")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The answer is set before each map is built, and each row gets a fresh map, so signals
        // and the cache start empty.
        tiles.answerWith([answer = row.answer](const LocalHttpServer::Request&) { return answer; });
        TileMapView map(QRectF(0, 0, 320, 480));
        QSignalSpy finished(&map, &TileMapView::didFinishLoadingMap);
        QSignalSpy failed(&map, &TileMapView::didFailLoadingMap);
        map.setRegion(region(10, 20, 0.5));
        // Each kind of bad answer signals failure once, caches nothing and leaves the ground
        // showing.
        ASSERT_TRUE(waitUntil([&] { return failed.count() == 1; }, 10000));
        EXPECT_EQ(finished.count(), 0);
        EXPECT_EQ(map.cachedTileCount(), 0);
        EXPECT_EQ(picture(map).pixelColor(160, 240), kGround);
    }
}

TEST(TileMapView, DragPansWheelZoomsAndPinsFollow)
{
    LocalTileServer tiles;
    TileMapView map(QRectF(0, 0, 320, 480));
    map.setRegion(region(0, 0, 1));
    auto pin = std::make_shared<MapPointAnnotation>();
    pin->setCoordinate({0, 0});
    map.addAnnotation(pin);
    ASSERT_TRUE(settle(map));
    QSignalSpy changed(&map, &TileMapView::regionDidChange);

    EXPECT_NEAR(map.pointForCoordinate({0, 0}).x(), 160, 1e-6);
    // Measured before dragging, to turn the 100-point drag into degrees.
    const double degreesPerPoint = map.viewport().visibleRegion().span.longitudeDelta / 320;
    QTest::mousePress(&map, Qt::LeftButton, {}, QPoint(100, 200));
    QTest::mouseMove(&map, QPoint(150, 200));
    QTest::mouseMove(&map, QPoint(200, 200));
    QTest::mouseRelease(&map, Qt::LeftButton, {}, QPoint(200, 200));
    // The whole drag counts as a single region change.
    EXPECT_EQ(changed.count(), 1);
    // Dragging the ground 100 points right brings land to the west into view, so the centre moves
    // 100 points' worth of degrees west.
    EXPECT_NEAR(map.centerCoordinate().longitude, -100 * degreesPerPoint, 1e-6);
    EXPECT_NEAR(map.pointForCoordinate({0, 0}).x(), 260, 1e-6); // the pin moved with the ground

    const double span = map.region().span.longitudeDelta;
    QWheelEvent wheel(QPointF(260, 240), map.mapToGlobal(QPointF(260, 240)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&map, &wheel);
    EXPECT_EQ(changed.count(), 2);
    // One notch of 120 zooms in by √2, so the span shrinks to about 0.707 of its value.
    EXPECT_NEAR(map.region().span.longitudeDelta, span / std::sqrt(2.0), span * 1e-6);
    EXPECT_NEAR(map.pointForCoordinate({0, 0}).x(), 260, 1e-6); // zoomed about the pointer

    ASSERT_TRUE(settle(map));
    const QImage image = picture(map);
    // After zooming, the corner still shows the server's tile for that point at the new level.
    EXPECT_EQ(image.pixel(10, 10), LocalTileServer::tileColor(tileAt(map, QPointF(10, 10))).rgb());
}

TEST(TileMapView, DraggablePinsMoveTheirAnnotation)
{
    OutsideServicesFixture settings({});
    TileMapView map(QRectF(0, 0, 320, 480));
    map.setRegion(region(0, 0, 1));
    auto fixed = std::make_shared<MapPointAnnotation>();
    auto movable = std::make_shared<MapPointAnnotation>();
    fixed->setCoordinate({0.3, 0});
    movable->setCoordinate({0, 0});
    map.addAnnotation(fixed);
    // Set after the fixed pin was added, so only pins added from here on get this draggable view
    // with its reuse identifier.
    map.setAnnotationViewProvider([](TileMapView*, const std::shared_ptr<MapAnnotation>& annotation) {
        auto view = std::make_unique<MapPinAnnotationView>(annotation, "blah");
        view->setDraggable(true);
        return view;
    });
    map.addAnnotation(movable);
    EXPECT_EQ(map.viewForAnnotation(movable.get())->reuseIdentifier(), "blah");
    EXPECT_FALSE(map.viewForAnnotation(fixed.get())->isDraggable());
    QList<MapAnnotation*> dropped;
    QObject::connect(&map, &TileMapView::annotationDragEnded, &map, [&](MapAnnotation* a) { dropped.append(a); });

    // The pin's head, just above the place.
    const QPoint head = (map.pointForCoordinate({0, 0}) - QPointF(0, 24)).toPoint();
    QTest::mousePress(&map, Qt::LeftButton, {}, head);
    QTest::mouseMove(&map, head + QPoint(40, 0));
    QTest::mouseRelease(&map, Qt::LeftButton, {}, head + QPoint(40, 0));
    ASSERT_EQ(dropped, QList<MapAnnotation*>{movable.get()});
    // The pin started at x = 160 and was dragged 40 points, so its new coordinate projects to x =
    // 200.
    EXPECT_NEAR(map.pointForCoordinate(movable->coordinate()).x(), 200, 1e-6);
    EXPECT_EQ(map.region(), MapGeometry::clamped(region(0, 0, 1))); // the map did not pan

    // The fixed pin does not drag: the map pans instead.
    const QPoint fixedHead = (map.pointForCoordinate({0.3, 0}) - QPointF(0, 24)).toPoint();
    QTest::mousePress(&map, Qt::LeftButton, {}, fixedHead);
    QTest::mouseMove(&map, fixedHead + QPoint(0, 30));
    QTest::mouseRelease(&map, Qt::LeftButton, {}, fixedHead + QPoint(0, 30));
    EXPECT_EQ(dropped.count(), 1);
    EXPECT_EQ(fixed->coordinate(), (MapCoordinate{0.3, 0}));
    // Dragging the ground down by 30 points reveals land to the north, so the centre latitude
    // rises above 0.
    EXPECT_GT(map.centerCoordinate().latitude, 0);

    // Circles are kept, not drawn.
    auto circle = std::make_shared<MapCircle>(MapCoordinate{0, 0}, 300);
    map.addOverlay(circle);
    // Adding the same circle twice keeps one entry.
    map.addOverlay(circle);
    EXPECT_EQ(map.overlays().size(), 1);
}

TEST(TileMapView, AnotherServerReplacesTheTiles)
{
    LocalTileServer first;
    TileMapView map(QRectF(0, 0, 256, 256));
    map.setRegion(region(0, 0, 10));
    ASSERT_TRUE(settle(map));
    // Tiles from the first server are now cached.
    EXPECT_GT(map.cachedTileCount(), 0);

    LocalTileServer second;
    second.answerWith([](const LocalHttpServer::Request&) {
        return LocalTileServer::tileAnswer(Qt::black);
    });
    first.server.clearRequests();
    map.setRegion(region(0, 0, 10.5));
    ASSERT_TRUE(settle(map));
    EXPECT_TRUE(first.requestedTiles().isEmpty());
    EXPECT_FALSE(second.requestedTiles().isEmpty());
    // Once the second server exists, the slightly changed region is fetched only from it. Its
    // black tile then covers the centre, so the tiles cached from the first server are not drawn.
    EXPECT_EQ(picture(map).pixelColor(128, 128), QColor(Qt::black));
}
