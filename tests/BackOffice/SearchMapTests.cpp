/*
 * Tests the shared map picker through its own widgets and a recording delegate. Each test starts
 * with the picker opened at (10, 10) and drives it with typed coordinates, a drag, a
 * click-and-hold, Add and Cancel. It then checks the pin, the map region, the single circle
 * overlay, the fields' text and what the delegate received. The picker is one shared instance for
 * every test, so the fixture resets its position and delegate on entry and strips held pins and
 * the delegate on exit.
 */
#include "BackOffice/SearchMapController.h"

#include "Platform/Image.h"
#include "Platform/MapCircle.h"
#include "Platform/MapPinAnnotationView.h"
#include "Platform/MapPointAnnotation.h"
#include "support/TestEventLoop.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Keeps every location handed back, in order, so a test can count answers and compare the last
// one.
struct Recorder : SearchMapControllerDelegate {
    QList<MapCoordinate> answers;
    void searchMap(SearchMapController*, const MapCoordinate& location) override { answers << location; }
};

// A delegate that is also a QObject, so the test can set it and then delete it while it is still
// the picker's delegate.
struct ObjectRecorder : QObject, Recorder {};

// Writes <name>.png only when ORVALIS_SNAPSHOT_DIR is set and non-empty; the folder is created
// first so the save has somewhere to go.
void searchMapSnapshot(const Image& image, const QString& name)
{
    if (const QByteArray folder = qgetenv("ORVALIS_SNAPSHOT_DIR"); !folder.isEmpty()) {
        QDir().mkpath(QString::fromLocal8Bit(folder));
        image.pixels().save(QDir(QString::fromLocal8Bit(folder)).filePath(name + ".png"));
    }
}

class SearchMapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The shared picker carries the previous test's point and pins, so every test reopens it
        // at (10, 10) with empty titles.
        picker->setDelegate(&recorder);
        picker->setNewPosition({10, 10}, QString(), QString());
    }
    void TearDown() override
    {
        // Pins added by click-and-hold would stay on the shared map and break the next test's
        // count of one pin.
        for (const auto& held : picker->heldPins())
            picker->mapView()->removeAnnotation(held);
        // The recorder dies with the fixture, so the shared picker must not keep pointing at it.
        picker->setDelegate(nullptr);
    }
    // The map's pins and circles, the picker's own first.
    int pinCount() const { return int(picker->mapView()->annotations().size()); }
    int circleCount() const { return int(picker->mapView()->overlays().size()); }

    SearchMapController* picker = SearchMapController::sharedController();
    Recorder recorder;
};

TEST_F(SearchMapTest, OpensAtThePointAndFollowsTypedCoordinates)
{
    TileMapView* map = picker->mapView();
    ASSERT_TRUE(picker->pin());
    EXPECT_EQ(picker->pin()->coordinate(), (MapCoordinate{10, 10}));
    EXPECT_EQ(picker->pin()->title(), "");
    EXPECT_EQ(map->region(), (MapRegion{{10, 10}, {1, 1}}));
    EXPECT_EQ(picker->longitudeField()->text(), "10.000000");
    EXPECT_EQ(picker->latitudeField()->text(), "10.000000");
    EXPECT_EQ(pinCount(), 1);
    ASSERT_EQ(circleCount(), 1);
    EXPECT_EQ(map->overlays().first()->radius(), 30);
    EXPECT_EQ(map->overlays().first()->coordinate(), (MapCoordinate{10, 10}));

    // Typed values pass through single precision.
    picker->latitudeField()->setText("48.858844");
    Q_EMIT picker->latitudeField()->editingFinished();
    // The typed value is kept in single precision: six-decimal formatting of 48.858844f shows
    // 48.858845, and the stored latitude equals double(48.858844f), not 48.858844.
    EXPECT_EQ(picker->latitudeField()->text(), "48.858845");
    EXPECT_EQ(picker->currentLocation().latitude, double(48.858844f));
    // Entering the same longitude twice must still leave one pin and one circle.
    for (int i = 0; i < 2; ++i) {
        picker->longitudeField()->setText("2.2945");
        Q_EMIT picker->longitudeField()->editingFinished();
    }
    EXPECT_EQ(pinCount(), 1);
    EXPECT_EQ(circleCount(), 1);
    EXPECT_EQ(picker->pin()->coordinate(), picker->currentLocation());
    EXPECT_EQ(map->region().center, picker->currentLocation());
    // Text that is no number reads as 0.
    picker->longitudeField()->setText("east");
    Q_EMIT picker->longitudeField()->editingFinished();
    EXPECT_EQ(picker->currentLocation().longitude, 0);
    EXPECT_EQ(picker->longitudeField()->text(), "0.000000");
}

TEST_F(SearchMapTest, DraggingMovesThePointAndRedrawsItsCircle)
{
    TileMapView* map = picker->mapView();
    const QPoint tip = map->pointForCoordinate(picker->pin()->coordinate()).toPoint();
    // The press lands 8 px above the pin's tip, on the pin's body; the hit test in the hold test
    // uses the same offset.
    const QPoint grab = tip - QPoint(0, 8);
    QTest::mousePress(map, Qt::LeftButton, {}, grab);
    QTest::mouseMove(map, grab + QPoint(60, 40));
    EXPECT_EQ(circleCount(), 0); // no circle while the pin moves
    QTest::mouseRelease(map, Qt::LeftButton, {}, grab + QPoint(60, 40));
    const MapCoordinate dropped = picker->pin()->coordinate();
    EXPECT_NE(dropped, (MapCoordinate{10, 10}));
    // After a 60 px move right, the dropped point maps back within 1.5 px to allow for rounding.
    EXPECT_NEAR(map->pointForCoordinate(dropped).x(), tip.x() + 60, 1.5);
    EXPECT_EQ(picker->currentLocation(), dropped);
    ASSERT_EQ(circleCount(), 1);
    EXPECT_EQ(map->overlays().first()->radius(), 30);
    EXPECT_EQ(map->overlays().first()->coordinate(), dropped);
    EXPECT_EQ(picker->longitudeField()->text(), QString::asprintf("%f", dropped.longitude));

    // Add hands back the dragged point, once; Cancel hands back nothing.
    picker->buttonAdd();
    ASSERT_EQ(recorder.answers.size(), 1);
    EXPECT_EQ(recorder.answers.first(), dropped);
    // A new opening point followed by Cancel must leave the single earlier answer untouched.
    picker->setNewPosition({-33.5, 151.25}, QString(), QString());
    picker->buttonCancel();
    EXPECT_EQ(recorder.answers.size(), 1);
    // Add without a change hands back the opening point exactly.
    picker->setNewPosition({45.757812, 4.832011}, QString(), QString());
    picker->buttonAdd();
    // With no drag or typing, the point goes back exactly, with no single-precision rounding.
    EXPECT_EQ(recorder.answers.last(), (MapCoordinate{45.757812, 4.832011}));
}

TEST_F(SearchMapTest, ClickAndHoldAddsAPinThatIsNotThePoint)
{
    TileMapView* map = picker->mapView();
    const QPoint empty(40, 40);
    QTest::mousePress(map, Qt::LeftButton, {}, empty);
    // Holds 200 ms past the click-and-hold threshold, so the hold fires before the release.
    spinFor(TileMapView::ClickAndHoldMs + 200);
    QTest::mouseRelease(map, Qt::LeftButton, {}, empty);
    ASSERT_EQ(picker->heldPins().size(), 1);
    const auto held = picker->heldPins().first();
    EXPECT_EQ(held->title(), "Hi.");
    EXPECT_EQ(pinCount(), 2);
    EXPECT_EQ(circleCount(), 1);
    // The held pin is extra and leaves the picker's own point at (10, 10).
    EXPECT_EQ(picker->currentLocation(), (MapCoordinate{10, 10}));
    EXPECT_EQ(map->annotationAtPoint(map->pointForCoordinate(held->coordinate()) - QPointF(0, 8)), held.get());

    // "Delete It" removes a held pin and is refused on the picker's own.
    QObject owner;
    const QList<QAction*> own = picker->contextMenuItemsForAnnotation(picker->pin().get(), &owner);
    ASSERT_EQ(own.size(), 1);
    EXPECT_EQ(own.first()->text(), "Delete It");
    EXPECT_FALSE(own.first()->isEnabled());
    const QList<QAction*> items = picker->contextMenuItemsForAnnotation(held.get(), &owner);
    ASSERT_TRUE(items.first()->isEnabled());
    items.first()->trigger();
    EXPECT_TRUE(picker->heldPins().isEmpty());
    EXPECT_EQ(pinCount(), 1);

    // A delegate that is gone hears nothing, and nothing breaks.
    auto* gone = new ObjectRecorder;
    picker->setDelegate(gone);
    delete gone;
    picker->buttonAdd();
    EXPECT_TRUE(recorder.answers.isEmpty());

    // A fixed window size keeps the snapshot the same from run to run.
    picker->window()->resize(640, 520);
    searchMapSnapshot(Image::fromWidget(picker->window()), "SearchMapPicker");
}

}
