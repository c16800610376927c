/*
 * Tests the Store catalog form's location field and its geocoding. The fixture builds the Store
 * form once per test through the front controller and shows each record as a new CatalogItem, so
 * the location fields, pin, map and geocoder answers can be checked against that record's values.
 * The front and generic controllers are shared singletons, so field text and map state carry over
 * from one record to the next unless the form resets them. The geocoder is a local HTTP server
 * whose endpoint is set through OutsideServicesFixture; answers arrive asynchronously and are
 * awaited with waitUntil and settle.
 */
#include "BackOffice/CatalogEntryController.h"
#include "BackOffice/CatalogEntryGenericController.h"

#include "App/OneProject.h"
#include "Canvas/CanvasProject.h"
#include "Feeds/DataManagerKeys.h"
#include "Platform/Image.h"
#include "Platform/Localized.h"
#include "Platform/ScrollView.h"
#include "Platform/Log.h"
#include "Platform/MapCircle.h"
#include "Platform/MapPointAnnotation.h"
#include "Platform/ProjectGeneration.h"
#include "support/LocalHttpServer.h"
#include "support/OutsideServicesFixture.h"
#include "support/TestEventLoop.h"

#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The form of a Store table, whose description has a location field and the address keys.
class CatalogLocation : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The table name comes before buildView, which builds from that table's description; the
        // map view checked below exists only when that description holds a location field.
        front->setTableName("Store");
        front->buildView();
        front->setTable(std::make_shared<LocalDBTable>());
        ASSERT_TRUE(form->mapView());
    }
    CatalogItemPtr show(const QVariantMap& values)
    {
        auto record = std::make_shared<CatalogItem>();
        record->setValues(values);
        front->displayItem(record);
        return record;
    }
    void type(QLineEdit* field, const QString& text)
    {
        // Sets the text and emits editingFinished by hand, as leaving the field would, so the form
        // stores the value without the field ever holding focus.
        field->setText(text);
        Q_EMIT field->editingFinished();
    }

    CatalogEntryController* front = CatalogEntryController::sharedController();
    CatalogEntryGenericController* form = CatalogEntryGenericController::sharedController();
};

TEST_F(CatalogLocation, ShowsTheStoredPlaceAndStoresEveryChangeAtOnce)
{
    // Without coordinates: the pin at (0, 0) with the title, no number in the
    // fields (not another record's), and nothing written when they are left.
    form->longitudeField()->setText("2.294351");
    form->latitudeField()->setText("48.858844");
    const CatalogItemPtr harbour = show({{DataManagerItemTitle, "Harbour"}});
    ASSERT_TRUE(form->locationPin());
    EXPECT_EQ(form->locationPin()->coordinate(), (MapCoordinate{0, 0}));
    EXPECT_EQ(form->locationPin()->title(), "Harbour");
    EXPECT_EQ(form->longitudeField()->text(), "");
    EXPECT_EQ(form->latitudeField()->text(), "");
    // Leaving an empty longitude field must write neither coordinate into a record that has none.
    Q_EMIT form->longitudeField()->editingFinished();
    EXPECT_FALSE(harbour->value(DataManagerItemLongitude).isValid());
    EXPECT_FALSE(harbour->value(DataManagerItemLatitude).isValid());
    // With no stored span the map falls back to a span of 0.001 by 0.001.
    EXPECT_EQ(form->mapView()->region().span, (MapSpan{0.001, 0.001}));

    // Stored spans are shown as they are, so a save keeps them.
    CatalogItemPtr record = show({{DataManagerItemLatitude, 48.858844}, {DataManagerItemLongitude, 2.294351},
                                  {DataManagerItemLatitudeDelta, 0.02}, {DataManagerItemLongitudeDelta, 0.03}});
    EXPECT_EQ(form->longitudeField()->text(), "2.294351");
    EXPECT_EQ(form->latitudeField()->text(), "48.858844");
    // The region's centre is (latitude, longitude) and its span (latitude delta, longitude delta),
    // taken as stored rather than recomputed.
    EXPECT_EQ(form->mapView()->region(), (MapRegion{{48.858844, 2.294351}, {0.02, 0.03}}));
    form->saveCurrentItem();
    EXPECT_EQ(record->value(DataManagerItemLatitudeDelta).toDouble(), 0.02);
    EXPECT_EQ(record->value(DataManagerItemLongitudeDelta).toDouble(), 0.03);

    // Typed: stored as that double, the pin moved and the map centred on it.
    type(form->longitudeField(), "2.1");
    EXPECT_EQ(record->value(DataManagerItemLongitude), QVariant(2.1));
    EXPECT_EQ(record->value(DataManagerItemLatitude), QVariant(48.858844));
    EXPECT_EQ(form->mapView()->region().center, (MapCoordinate{48.858844, 2.1}));
    EXPECT_EQ(form->locationPin()->coordinate(), (MapCoordinate{48.858844, 2.1}));
    EXPECT_EQ(form->mapView()->overlays().size(), 1);

    // Dragged: stored at once, the 300-metre circle drawn again where the pin lands.
    TileMapView* map = form->mapView();
    // The press lands 8 pixels above the pin coordinate's point on the map, where the grab is
    // expected to hit the pin.
    const QPoint grab = map->pointForCoordinate(form->locationPin()->coordinate()).toPoint() - QPoint(0, 8);
    QTest::mousePress(map, Qt::LeftButton, {}, grab);
    QTest::mouseMove(map, grab + QPoint(30, -20));
    // While the pin is being dragged the circle is removed; it is drawn again only once the pin is
    // released.
    EXPECT_TRUE(map->overlays().isEmpty());
    QTest::mouseRelease(map, Qt::LeftButton, {}, grab + QPoint(30, -20));
    const MapCoordinate dropped = form->locationPin()->coordinate();
    EXPECT_EQ(record->value(DataManagerItemLongitude).toDouble(), dropped.longitude);
    EXPECT_EQ(record->value(DataManagerItemLatitude).toDouble(), dropped.latitude);
    ASSERT_EQ(map->overlays().size(), 1);
    EXPECT_EQ(map->overlays().first()->radius(), 300);
    EXPECT_EQ(map->overlays().first()->coordinate(), dropped);
    // The field shows the dropped longitude in printf's %f form, six decimals, while the record
    // keeps the full double.
    EXPECT_EQ(form->longitudeField()->text(), QString::asprintf("%f", dropped.longitude));

    // The picker's answer: the fields with six decimals, the record exact.
    form->searchMap(nullptr, {45.7578121, 4.8320117});
    // 4.8320117 rounds to 4.832012 and 45.7578121 to 45.757812 for display, while the record
    // stores both unrounded.
    EXPECT_EQ(form->longitudeField()->text(), "4.832012");
    EXPECT_EQ(form->latitudeField()->text(), "45.757812");
    EXPECT_EQ(record->value(DataManagerItemLongitude), QVariant(4.8320117));
    EXPECT_EQ(record->value(DataManagerItemLatitude), QVariant(45.7578121));
    EXPECT_EQ(form->locationPin()->coordinate(), (MapCoordinate{45.7578121, 4.8320117}));

    // A Store record's map field, for a person to look at.
    show({{DataManagerItemTitle, "Harbour"}, {DataManagerItemAddress1, "1 Quay Street"}, {DataManagerItemLatitude, 45.7578},
          {DataManagerItemLongitude, 4.832}, {DataManagerItemLatitudeDelta, 0.01}, {DataManagerItemLongitudeDelta, 0.01}});
    QWidget* view = form->view();
    view->resize(620, 1000);
    form->scrollView()->documentView()->setBoundsOrigin(QPointF());
    const Image field = Image::fromWidget(view);
    // The snapshot is written only when ORVALIS_SNAPSHOT_DIR is set; nothing here checks its
    // pixels.
    if (const QByteArray folder = qgetenv("ORVALIS_SNAPSHOT_DIR"); !folder.isEmpty()) {
        QDir().mkpath(QString::fromLocal8Bit(folder));
        field.pixels().save(QDir(QString::fromLocal8Bit(folder)).filePath("CatalogStoreRecordLocation.png"));
    }
}

TEST_F(CatalogLocation, GeocodesTheRecordsAddress)
{
    // Address1 and Address2 are joined with " - " into Street, City stays City, and PostalCode
    // becomes ZIP.
    EXPECT_EQ(CatalogEntryGenericController::addressOfRecord(*CatalogItem::fromDictionary(
                  {{DataManagerItemAddress1, "line 1"}, {DataManagerItemAddress2, "line 2"},
                   {DataManagerItemCity, "Lyon"}, {DataManagerItemPostalCode, "69001"}})),
              (QVariantMap{{"Street", "line 1 - line 2"}, {"City", "Lyon"}, {"ZIP", "69001"}}));

    LocalHttpServer server;
    // The route picks its answer from the street parameter: an empty list, an HTTP 500, an HTML
    // page, or two places, the first of which is expected to win.
    server.route("GET", "/search", [](const LocalHttpServer::Request& request) {
        const QString street = request.queryValue("street");
        if (street == "nowhere")
            return LocalHttpServer::Answer::json(QVariantList());
        if (street == "broken")
            return LocalHttpServer::Answer::text("down", 500);
        if (street == "html")
            return LocalHttpServer::Answer::text("<html><body>Not a geocoder</body></html>", 200);
        LocalHttpServer::Answer answer = LocalHttpServer::Answer::json(QVariantList{
            QVariantMap{{"lat", street == "slow" ? "1.5" : "45.7578"}, {"lon", "4.832"}, {"display_name", "first"}},
            QVariantMap{{"lat", "-33.5"}, {"lon", "151.25"}, {"display_name", "second"}}});
        answer.delayMs = street == "slow" ? 300 : 0;
        return answer;
    });
    // Points the Geocoder service at the local server for the rest of this test.
    OutsideServicesFixture services{{{"Geocoder", QVariantMap{{"Endpoint", server.url().toString()}}}}};

    // The street as typed in the form: the first line, " - " and the second; the city and code when present.
    const struct {
        const char* line1;
        const char* line2;
        QList<QPair<QString, QString>> query;
    } rows[] = {
        {"line 1", "line 2", {{"street", "line 1 - line 2"}, {"city", "Lyon"}, {"format", "jsonv2"}}},
        {"", "line 2", {{"street", " - line 2"}, {"city", "Lyon"}, {"format", "jsonv2"}}},
    };
    for (const auto& row : rows) {
        server.clearRequests();
        // The record starts at latitude and longitude 1.0, so reaching 45.7578 can only come from
        // the geocoder's answer.
        const CatalogItemPtr record = show({{DataManagerItemCity, "Lyon"}, {DataManagerItemLatitude, 1.0}, {DataManagerItemLongitude, 1.0}});
        if (*row.line1)
            record->setValue(DataManagerItemAddress1, QString::fromUtf8(row.line1));
        record->setValue(DataManagerItemAddress2, QString::fromUtf8(row.line2));
        form->displayItem(record);
        form->searchGeocoding();
        ASSERT_TRUE(waitUntil([&] { return record->value(DataManagerItemLatitude).toDouble() == 45.7578; }));
        // Exactly one request per search, with the parameters in the order listed in the row.
        ASSERT_EQ(server.requests().size(), 1);
        EXPECT_EQ(server.requests().first().query, row.query);
        // The first place is the best one.
        EXPECT_EQ(record->value(DataManagerItemLongitude).toDouble(), 4.832);
        // 45.7578 is shown with six decimals, as the %f form gives it.
        EXPECT_EQ(form->latitudeField()->text(), "45.757800");
        EXPECT_EQ(form->locationPin()->coordinate(), (MapCoordinate{45.7578, 4.832}));
    }

    // Nothing found, a failure or no geocoder: an alert that says which, and the coordinates stay.
    const struct {
        const char* street;
        QString said; // part of the alert
    } failures[] = {
        {"nowhere", Localized("CATALOG_GEOCODE_NO_PLACE")},
        {"broken", "500"},
        {"html", Localized("GeocoderBadAnswer")},
        {"unset", "This service is not set up on this computer."},
    };
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.street);
        std::optional<OutsideServicesFixture> noGeocoder;
        // Only the "unset" case swaps in an empty endpoint; the optional holds that fixture for
        // just this iteration.
        if (QString(failure.street) == "unset")
            noGeocoder.emplace(QVariantMap{{"Geocoder", QVariantMap{{"Endpoint", ""}}}});
        const CatalogItemPtr record = show({{DataManagerItemAddress1, failure.street}, {DataManagerItemLatitude, 1.0}, {DataManagerItemLongitude, 2.0}});
        LogCapture log;
        form->searchGeocoding();
        // The alert's line; a setting that is not set is logged before it, for the developer.
        const auto alerted = [&] {
            const QStringList lines = log.lines();
            for (const QString& line : lines)
                if (line.startsWith(Localized("CATALOG_GEOCODE_FAILED")) || line.startsWith(Localized("CATALOG_GEOCODE_NO_PLACE")))
                    return line;
            return QString();
        };
        ASSERT_TRUE(waitUntil([&] { return !alerted().isEmpty(); }));
        EXPECT_TRUE(alerted().contains(failure.said)) << alerted().toStdString();
        if (QString(failure.street) != "nowhere")
            EXPECT_TRUE(alerted().startsWith(Localized("CATALOG_GEOCODE_FAILED")));
        if (QString(failure.street) == "unset")
            EXPECT_TRUE(log.contains("\"Endpoint\" under \"Geocoder\" in " + noGeocoder->path()));
        EXPECT_EQ(record->value(DataManagerItemLatitude), QVariant(1.0));
        EXPECT_EQ(record->value(DataManagerItemLongitude), QVariant(2.0));
    }

    // An older search's answer is dropped once a newer one has started.
    const CatalogItemPtr record = show({{DataManagerItemAddress1, "slow"}});
    form->searchGeocoding();
    record->setValue(DataManagerItemAddress1, "fast");
    form->displayItem(record);
    form->searchGeocoding();
    ASSERT_TRUE(waitUntil([&] { return record->value(DataManagerItemLatitude).isValid(); }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(record->value(DataManagerItemLatitude).toDouble(), 45.7578);
}


TEST_F(CatalogLocation, AGeocodingAnswerReachesOnlyTheRecordAndTheProjectThatAsked)
{
    LocalHttpServer server;
    LocalHttpServer::Answer found = LocalHttpServer::Answer::json(
        QVariantList{QVariantMap{{"lat", "45.7578"}, {"lon", "4.832"}, {"display_name", "first"}}});
    // The 100 ms delay leaves time for the change below to happen while the search is still
    // pending.
    found.delayMs = 100;
    server.route("GET", "/search", found);
    OutsideServicesFixture services{{{"Geocoder", QVariantMap{{"Endpoint", server.url().toString()}}}}};

    const struct {
        const char* meanwhile;
        std::function<void()> change;
    } rows[] = {
        {"another record shown", [this] { show({{DataManagerItemTitle, "Other"}}); }},
        {"another project opened", [] { ProjectGeneration::advance(); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.meanwhile);
        const CatalogItemPtr record =
            show({{DataManagerItemAddress1, "1 Quay Street"}, {DataManagerItemLatitude, 1.0}, {DataManagerItemLongitude, 2.0}});
        form->searchGeocoding();
        ASSERT_TRUE(form->isGeocoding());
        row.change();
        // The search is still expected to finish, so isGeocoding turns false and the test does not
        // wait for a request that never ends.
        ASSERT_TRUE(waitUntil([&] { return !form->isGeocoding(); })) << "the answer arrives";
        EXPECT_EQ(record->value(DataManagerItemLatitude), QVariant(1.0));
        EXPECT_EQ(record->value(DataManagerItemLongitude), QVariant(2.0));
        // The field must not show the dropped answer, although it may show the record now
        // displayed.
        EXPECT_NE(form->latitudeField()->text(), "45.757800");
    }
}

// A place typed into a record that has none is what the record stores, even
// when the map is zoomed or panned (the field keeps the focus: the map takes
// none) before the field is left.
TEST_F(CatalogLocation, APlaceTypedIntoARecordWithoutOneOutlivesAMoveOfTheMap)
{
    TileMapView* map = form->mapView();
    const auto wheel = [map] {
        // A wheel event at (100, 90) with a vertical angle delta of 120 zooms the map without
        // moving focus off the field.
        QWheelEvent turn(QPointF(100, 90), map->mapToGlobal(QPointF(100, 90)), QPoint(), QPoint(0, 120), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(map, &turn);
    };
    const auto pan = [map] {
        QTest::mousePress(map, Qt::LeftButton, {}, QPoint(40, 40));
        QTest::mouseMove(map, QPoint(90, 70));
        QTest::mouseRelease(map, Qt::LeftButton, {}, QPoint(90, 70));
    };
    // Each way of moving the map runs on a fresh record without coordinates, so a value stored in
    // one pass cannot satisfy the next.
    for (const auto& [name, moveTheMap] : {std::pair<const char*, std::function<void()>>{"wheel", wheel}, {"pan", pan}}) {
        SCOPED_TRACE(name);
        const CatalogItemPtr park = show({{DataManagerItemTitle, "Park"}});
        QLineEdit* longitude = form->longitudeField();
        // keyClicks types into the field as a user would, unlike type(), so the text is only in
        // the field and not yet in the record when the map moves.
        longitude->selectAll();
        QTest::keyClicks(longitude, "4.8357");
        ASSERT_EQ(longitude->text(), "4.8357");
        moveTheMap();
        // The text typed must survive the map move and be stored when the field is finally left,
        // not be replaced by a value the move wrote back into the field.
        Q_EMIT longitude->editingFinished(); // the field left
        EXPECT_EQ(park->value(DataManagerItemLongitude), QVariant(4.8357));
    }
}

}
