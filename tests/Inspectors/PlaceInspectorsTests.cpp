/*
 * Drives the weather and map-location inspectors against a local HTTP server set as the GeoNames
 * and geocoder endpoints, and checks what each control stores on its module and when the module
 * refetches or redraws. The counting subclasses replace restartDataManager and refresh with
 * counters, so each test can read how many fetches or redraws a control caused. Each fixture
 * routes the server first, the OutsideServicesFixture points the service settings at the server's
 * URL, and only then is the inspector bound. Answers arrive asynchronously, so tests wait with
 * waitUntil and settle before checking lists, alerts or coordinates.
 */
#include "Extensions/ColorButton.h"
#include "Inspectors/InspectorMapLocationController.h"
#include "Inspectors/InspectorWeatherController.h"
#include "Modules/ModuleMapLocation.h"
#include "Modules/ModuleWeather.h"
#include "Platform/ColorPopover.h"
#include "Platform/Geocoder.h"
#include "Platform/Log.h"
#include "Platform/OutsideServices.h"
#include "Platform/View.h"
#include "support/FieldTyping.h"
#include "support/LocalHttpServer.h"
#include "support/OutsideServicesFixture.h"
#include "support/Snapshot.h"
#include "support/TestEventLoop.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Kinds that count their fetches and redraws instead of doing them.
class CountingWeather : public ModuleWeather {
public:
    // Counts restartDataManager calls, which the tests read as a refetch of the weather data after
    // a unit or city is stored.
    int restarts = 0;
    // Counts redraws; a colour change adds one here but leaves restarts untouched.
    int refreshes = 0;
    void restartDataManager() override { ++restarts; }
    void refresh() override { ++refreshes; }
};

class CountingMapLocation : public ModuleMapLocation {
public:
    int refreshes = 0;
    void refresh() override { ++refreshes; }
};

// Builds one GeoNames result row; the tests expect the inspector to list it as "name -
// countryName" and to store countryCode as the module's country.
QVariantMap place(const QString& name, const QString& country, const QString& code)
{
    return {{"name", name}, {"countryName", country}, {"countryCode", code}};
}

// Collects every row's text in order, so a whole list can be compared in one EXPECT_EQ; an empty
// box gives an empty list.
QStringList listed(QComboBox* box)
{
    QStringList rows;
    for (int i = 0; i < box->count(); ++i)
        rows << box->itemText(i);
    return rows;
}

// A GeoNames server whose answer names what was searched; the text "slow"
// answers late and "fail" fails.
class WeatherInspectorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Builds two places from the query text q: for "Ly" the rows are Lyn (FR) and Lyndon (GB);
        // "nowhere" yields an empty geonames array and "fail" a 500.
        server.route("GET", "/searchJSON", [](const LocalHttpServer::Request& request) {
            const QString text = request.queryValue("q");
            if (text == "fail")
                return LocalHttpServer::Answer::text("down", 500);
            QVariantList places;
            if (text != "nowhere")
                places = {place(text + "n", "France", "FR"), place(text + "ndon", "United Kingdom", "GB")};
            LocalHttpServer::Answer answer = LocalHttpServer::Answer::json(QVariantMap{{"geonames", places}});
            // Only queries beginning with "slow" wait 300 ms, long enough for a later keystroke to
            // overtake them; "sloly" answers at once.
            answer.delayMs = text.startsWith("slow") ? 300 : 0;
            return answer;
        });
        // The module's values are set before setItem so that the inspector's first showing reads
        // them: Paris in the field, Celsius in the unit pop-up.
        module.setCity("Paris");
        module.setCountry("FR");
        module.setDefaultUnit(ModuleWeather::Celsius);
        module.setTextColor(QColor(10, 20, 30));
        inspector.setItem(&module);
    }
    QComboBox* box() { return inspector.cityComboBox(); }
    // Types over the city shown, keystroke by keystroke.
    void type(const QString& text)
    {
        // Selecting all first makes the keystrokes replace the shown text instead of appending to
        // it.
        field()->selectAll();
        QTest::keyClicks(field(), text);
    }
    QLineEdit* field() { return inspector.cityComboBox()->lineEdit(); }
    // A search counts as answered once the inspector stops searching, whether it found places,
    // found nothing or failed.
    bool answered() { return !inspector.isSearching(); }

    LocalHttpServer server;
    // The account is set here; without one the city becomes a plain field, as the account-less
    // test below shows.
    OutsideServicesFixture services{{{"GeoNames", QVariantMap{{"Endpoint", server.url().toString()}, {"Account", "myaccount"}}}}};
    CountingWeather module;
    InspectorWeatherController inspector;
};

TEST_F(WeatherInspectorTest, ShowsTheModuleAndStoresUnitAndColour)
{
    EXPECT_EQ(field()->text(), "Paris");
    EXPECT_EQ(inspector.unitPopup()->currentData().toLongLong(), ModuleWeather::Celsius);

    // setCurrentIndex alone does not emit activated, so the signal is emitted by hand as a user's
    // choice would; the unit must then be stored with exactly one restart.
    inspector.unitPopup()->setCurrentIndex(inspector.unitPopup()->findData(qint64(ModuleWeather::Fahrenheit)));
    Q_EMIT inspector.unitPopup()->activated(inspector.unitPopup()->currentIndex());
    EXPECT_EQ(module.defaultUnit(), ModuleWeather::Fahrenheit);
    EXPECT_EQ(module.restarts, 1);

    // The click opens the shared popover seeded with the module's text colour; after setColor and
    // hide the colour must be stored with one redraw and no refetch.
    QTest::mouseClick(inspector.textColorButton(), Qt::LeftButton);
    EXPECT_EQ(ColorPopover::shared()->color(), QColor(10, 20, 30));
    ColorPopover::shared()->setColor(Qt::red);
    ColorPopover::shared()->hide();
    EXPECT_EQ(module.textColor(), QColor(Qt::red));
    EXPECT_EQ(module.refreshes, 1);
    EXPECT_EQ(module.restarts, 1) << "a colour is only redrawn";
}

TEST_F(WeatherInspectorTest, EachKeystrokeSearchesOnceAndOnlyTheLatestTextFillsTheList)
{
    // The text goes in one key at a time, so s, sl, slo and slow may each send a search; the loop
    // below checks every sent query is a prefix of "slow".
    type("slow");
    EXPECT_FALSE(inspector.isSearching()) << "searches wait for the next turn of the loop";
    auto slowSent = [&] {
        for (const auto& request : server.requests())
            if (request.queryValue("q") == "slow")
                return true;
        return false;
    };
    ASSERT_TRUE(waitUntil(slowSent));
    EXPECT_TRUE(inspector.isSearching());
    // The last keystroke's search went out: 20 rows from the first, under the account.
    LocalHttpServer::Request sent;
    // Keeps the last request whose query is exactly "slow", to read the paging and account
    // parameters sent with it.
    for (const auto& request : server.requests())
        if (request.queryValue("q") == "slow")
            sent = request;
    EXPECT_EQ(sent.queryValue("maxRows"), "20");
    EXPECT_EQ(sent.queryValue("startRow"), "0");
    EXPECT_EQ(sent.queryValue("username"), "myaccount");
    for (const auto& request : server.requests())
        EXPECT_TRUE(QString("slow").startsWith(request.queryValue("q")));

    // A keystroke while the slow answer is on its way drops it.
    QTest::keyClick(field(), Qt::Key_Backspace);
    // Backspace then "ly" leaves "sloly", whose quick answer must fill the list with slolyn and
    // slolyndon rather than the delayed "slow" rows.
    QTest::keyClicks(field(), "ly");
    ASSERT_TRUE(waitUntil([&] { return answered(); }));
    // settle lets the delayed "slow" answer arrive, so the list check below shows it was
    // discarded.
    ASSERT_TRUE(settle());
    EXPECT_EQ(listed(box()), (QStringList{"slolyn - France", "slolyndon - United Kingdom"}));
    EXPECT_EQ(field()->text(), "sloly") << "the typed text stays as typed";
    // Only a chosen row or Return stores a city; typing left Paris and caused no restart.
    EXPECT_EQ(module.city(), "Paris") << "typing alone stores nothing";
    EXPECT_EQ(module.restarts, 0);

    // Nothing found empties the list.
    typeAndReturn(field(), "nowhere");
    // The wait ends once the search is finished and the list has emptied.
    ASSERT_TRUE(waitUntil([&] { return answered() && box()->count() == 0; }));
    EXPECT_FALSE(inspector.searchResults());
}

TEST_F(WeatherInspectorTest, AFailedSearchStopsTheSpinnerAndKeepsTheListWithoutTheAccountInTheLog)
{
    // A first successful search fills two rows, so the failure can be shown to leave them in
    // place.
    type("Ly");
    ASSERT_TRUE(waitUntil([&] { return box()->count() == 2; }));
    // Capturing starts after the first search, so the single expected line comes from the failed
    // one.
    LogCapture log;
    type("fail");
    ASSERT_TRUE(waitUntil([&] { return !log.lines().isEmpty(); }));
    EXPECT_FALSE(inspector.isSearching());
    EXPECT_EQ(listed(box()), (QStringList{"Lyn - France", "Lyndon - United Kingdom"}));
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines()[0].startsWith("GeoNames search failed"));
    // The account goes out as the username parameter; the logged failure must not include it.
    EXPECT_FALSE(log.lines()[0].contains("myaccount"));
}

TEST_F(WeatherInspectorTest, ChoosingAPlaceStoresCityAndCodeReturnStoresTheCityOnly)
{
    type("Ly");
    ASSERT_TRUE(waitUntil([&] { return box()->count() == 2; }));

    // -1 is Qt's index for no current row; the handler must then store nothing and not restart.
    inspector.comboBoxSelectionDidChange(-1);
    EXPECT_EQ(module.restarts, 0) << "no row chosen: ignored";

    // Choosing row 1 stores both the city Lyndon and its code GB, with one restart.
    box()->setCurrentIndex(1);
    Q_EMIT box()->activated(1);
    EXPECT_EQ(module.city(), "Lyndon");
    EXPECT_EQ(module.country(), "GB");
    EXPECT_EQ(module.restarts, 1);

    // Return on free text stores it as the city only, so the country stays GB and restarts rises
    // to 2.
    typeAndReturn(field(), "Lyon");
    EXPECT_EQ(module.city(), "Lyon");
    EXPECT_EQ(module.country(), "GB") << "a typed city keeps the country";
    EXPECT_EQ(module.restarts, 2);

    // Return on a place as the list shows it keeps that place.
    field()->setText("Lyn - France");
    // Text in a listed row's "name - country" form is taken as that row, so Lyn and FR are stored
    // instead of the whole text as a city.
    QTest::keyClick(field(), Qt::Key_Return);
    EXPECT_EQ(module.city(), "Lyn");
    EXPECT_EQ(module.country(), "FR");
}

TEST(WeatherInspector, WithoutAGeoNamesAccountTheCityIsAPlainFieldThatSaysWhy)
{
    LocalHttpServer server;
    // The GeoNames setting has an endpoint but no Account, which the test expects to turn
    // searching off altogether.
    OutsideServicesFixture services{{{"GeoNames", QVariantMap{{"Endpoint", server.url().toString()}}}}};
    CountingWeather module;
    InspectorWeatherController inspector;
    inspector.setItem(&module);
    QLineEdit* field = inspector.cityComboBox()->lineEdit();
    QTest::keyClicks(field, "Lyo");
    // settle gives any queued search the chance to go out, so an empty request list shows none was
    // made.
    ASSERT_TRUE(settle());
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_FALSE(inspector.isSearching());
    EXPECT_TRUE(inspector.noSearchNote()->isVisibleTo(inspector.view()));
    // The whole note shows, above the unit's pop-up.
    const QLabel* note = inspector.noSearchNote();
    // The note must be at least as tall as its wrapped text needs at its width, so no line is
    // clipped.
    EXPECT_GE(note->height(), note->heightForWidth(note->width()));
    const auto* unit = inspector.view()->findChild<QComboBox*>("DefaultUnit");
    ASSERT_TRUE(unit);
    // The unit pop-up, found by object name, must start below the note's bottom and end inside the
    // view.
    EXPECT_GT(unit->y(), note->geometry().bottom());
    EXPECT_LE(unit->geometry().bottom(), inspector.view()->height());
    // Return still stores the typed text as the city even without searching.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(module.city(), "Lyo");

    // The account filled in later is used from the next showing on.
    services.write({{"GeoNames", QVariantMap{{"Endpoint", server.url().toString()}, {"Account", "a"}}}});
    // Binding again rereads the settings; with an account now present the note is hidden.
    inspector.setItem(&module);
    EXPECT_FALSE(inspector.noSearchNote()->isVisibleTo(inspector.view()));
}

// A geocoder whose answer depends on the street sent.
class MapLocationInspectorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Answers /search by the street parameter: two coordinates normally, an empty array for
        // "nowhere", a 500 for "fail" and a 300 ms delay for "slow". The first entry's lat and lon
        // are strings, the second's numbers.
        server.route("GET", "/search", [](const LocalHttpServer::Request& request) {
            const QString street = request.queryValue("street");
            if (street == "fail")
                return LocalHttpServer::Answer::text("down", 500);
            if (street == "nowhere")
                return LocalHttpServer::Answer::json(QVariantList());
            LocalHttpServer::Answer answer = LocalHttpServer::Answer::json(
                QVariantList{QVariantMap{{"lat", "45.764"}, {"lon", "4.8357"}}, QVariantMap{{"lat", 1}, {"lon", 2}}});
            answer.delayMs = street == "slow" ? 300 : 0;
            return answer;
        });
        module.setDefaultTitle("Shop");
        module.setDefaultLatitude(10.5);
        module.setDefaultLongitude(-3.25);
        module.setLiveTracking(true);
    }

    LocalHttpServer server;
    OutsideServicesFixture services{{{"Geocoder", QVariantMap{{"Endpoint", server.url().toString()}}}}};
    CountingMapLocation module;
    InspectorMapLocationController inspector;
};

TEST_F(MapLocationInspectorTest, FieldsStoreTheirTextAndOnlyTheCoordinateRedraws)
{
    // Binding shows the module's values and redraws once, so refreshes is already 1 before any
    // typing.
    inspector.setModule(&module);
    EXPECT_EQ(inspector.titleField()->text(), "Shop");
    EXPECT_EQ(inspector.subtitleField()->text(), "");
    EXPECT_EQ(inspector.latitudeField()->text(), "10.5");
    EXPECT_EQ(inspector.longitudeField()->text(), "-3.25");
    EXPECT_TRUE(inspector.liveTrackingBox()->isChecked());
    EXPECT_EQ(module.refreshes, 1) << "shown with its place";

    // Each row types into one field and names the getter that must hold the result and the total
    // refresh count expected afterwards.
    struct Row {
        QLineEdit* field;
        const char* typed;
        std::function<QVariant()> stored;
        int refreshes;
    };
    // The text fields leave refreshes at 1; latitude and longitude each add one redraw, giving 2
    // and then 3.
    const Row rows[] = {
        {inspector.titleField(), "Our shop", [&] { return module.defaultTitle(); }, 1},
        {inspector.subtitleField(), "Open daily", [&] { return module.defaultSubTitle(); }, 1},
        {inspector.address1Field(), "1 rue A", [&] { return module.defaultAddress1(); }, 1},
        {inspector.address2Field(), "Bat. B", [&] { return module.defaultAddress2(); }, 1},
        {inspector.zipField(), "69001", [&] { return module.defaultZIP(); }, 1},
        {inspector.cityField(), "Lyon", [&] { return module.defaultCity(); }, 1},
        {inspector.latitudeField(), "48.858844", [&] { return module.defaultLatitude(); }, 2},
        {inspector.longitudeField(), "abc", [&] { return module.defaultLongitude(); }, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        typeAndReturn(row.field, row.typed);
        // "abc" typed as a longitude is expected to store 0.0; a double-typed getter expects the
        // text as a double, such as 48.858844, and every other field the text itself.
        const QVariant expected = QString(row.typed) == "abc" ? QVariant(0.0)
                                  : row.stored().typeId() == QMetaType::Double ? QVariant(QString(row.typed).toDouble())
                                                                               : QVariant(row.typed);
        EXPECT_EQ(row.stored(), expected);
        EXPECT_EQ(module.refreshes, row.refreshes);
    }
    // The box starts checked, so one click unchecks it, and that must reach the module.
    inspector.liveTrackingBox()->click();
    EXPECT_FALSE(module.liveTracking());
}

TEST_F(MapLocationInspectorTest, TheStreetJoinsTheStoredLinesAndCityAndZIPGoOnlyWhenStored)
{
    struct Row {
        QString address1, address2, city, zip;
        QVariantMap sent;
    };
    // The street is address1 and address2 joined by " - ": an empty address1 keeps the separator,
    // an empty address2 drops it. City and ZIP appear only when non-empty, while the street key is
    // present in every row.
    const Row rows[] = {
        {"1 rue A", "Bat. B", "Lyon", "69001",
         {{Geocoder::StreetKey, "1 rue A - Bat. B"}, {Geocoder::CityKey, "Lyon"}, {Geocoder::ZIPKey, "69001"}}},
        {"", "Bat. B", "", "", {{Geocoder::StreetKey, " - Bat. B"}}},
        {"1 rue A", "", "Lyon", "", {{Geocoder::StreetKey, "1 rue A"}, {Geocoder::CityKey, "Lyon"}}},
        {"", "", "", "69001", {{Geocoder::StreetKey, ""}, {Geocoder::ZIPKey, "69001"}}},
    };
    for (const Row& row : rows) {
        ModuleMapLocation place;
        place.setDefaultAddress1(row.address1);
        place.setDefaultAddress2(row.address2);
        place.setDefaultCity(row.city);
        place.setDefaultZIP(row.zip);
        // addressOf is static and reads a plain ModuleMapLocation, so neither the inspector nor
        // the server takes part.
        EXPECT_EQ(InspectorMapLocationController::addressOf(place), row.sent);
    }
}

TEST_F(MapLocationInspectorTest, FindMovesThePinToTheBestPlaceOrSaysNothingWasFound)
{
    inspector.setModule(&module);
    LogCapture alerts; // no main window: the alert is a line
    module.setDefaultAddress1("1 rue A");
    // Return stores the city, so the request below carries both the street and the city from the
    // module.
    typeAndReturn(inspector.cityField(), "Lyon");
    // The wait below ends when the moved pin is redrawn, so the count before Find is kept.
    const int before = module.refreshes;
    inspector.findButton()->click();
    ASSERT_TRUE(waitUntil([&] { return module.refreshes > before; }));
    // The server's first entry, whose lat and lon are strings, is the one stored and shown.
    EXPECT_EQ(module.defaultLatitude(), 45.764) << "the first place is the best one";
    EXPECT_EQ(module.defaultLongitude(), 4.8357);
    EXPECT_EQ(inspector.latitudeField()->text(), "45.764");
    EXPECT_EQ(inspector.longitudeField()->text(), "4.8357");
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].queryValue("street"), "1 rue A");
    EXPECT_EQ(server.requests()[0].queryValue("city"), "Lyon");
    EXPECT_TRUE(alerts.lines().isEmpty());

    // Nothing found and a failed request each say which.
    const struct {
        const char* street;
        QString said, why;
    } failures[] = {
        {"nowhere", "No place matches this address.", ""},
        {"fail", "The address could not be looked up.", "500"},
    };
    // Each case must add an alert starting with its message, with the 500 status for "fail", while
    // the latitude keeps the first result.
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.street);
        module.setDefaultAddress1(failure.street);
        const int lines = alerts.lines().size();
        inspector.clickFind();
        ASSERT_TRUE(waitUntil([&] { return alerts.lines().size() > lines; }));
        const QString alert = alerts.lines().last();
        EXPECT_TRUE(alert.startsWith(failure.said) && alert.contains(failure.why)) << alert.toStdString();
        EXPECT_EQ(module.defaultLatitude(), 45.764) << "the coordinate stays";
    }

    // An earlier search's late answer is dropped.
    module.setDefaultAddress1("slow");
    inspector.clickFind();
    // The slow request is the fourth, after one success and two failures; waiting for it ensures
    // its answer is still on its way.
    ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 4; }));
    module.setDefaultAddress1("nowhere");
    const int lines = alerts.lines().size();
    // A second Find while the slow answer is pending; its "nowhere" alert shows it was handled.
    inspector.clickFind();
    ASSERT_TRUE(waitUntil([&] { return alerts.lines().size() > lines; }));
    // The latitude is set to 7 so that a late slow answer, if applied, would overwrite it with
    // 45.764; settle lets that answer arrive.
    module.setDefaultLatitude(7);
    ASSERT_TRUE(settle());
    EXPECT_EQ(module.defaultLatitude(), 7);
}

TEST_F(MapLocationInspectorTest, FindWithoutAGeocoderSaysWhichSettingIsMissing)
{
    inspector.setModule(&module);
    LogCapture alerts;
    services.write({}); // the shipped settings: no geocoder
    module.setDefaultAddress1("1 rue A");
    Error expected;
    // Asks OutsideServices for the same URL directly to obtain the error it reports for the
    // missing endpoint, which the alert must then quote.
    OutsideServices::url(OutsideServices::Setting::GeocoderEndpoint, "/search", &expected);
    ASSERT_EQ(expected.domain, OutsideServices::ErrorDomain);
    inspector.clickFind();
    // The alert says the service is not set up; the log line before it names the setting and the file.
    ASSERT_TRUE(waitUntil([&] {
        const QStringList lines = alerts.lines();
        // Localized gives the translated start of the alert, so the check does not depend on the
        // language.
        return !lines.isEmpty() && lines.last().startsWith(Localized("PLACE_GEOCODE_FAILED"));
    }));
    EXPECT_TRUE(alerts.contains("\"Endpoint\" under \"Geocoder\" in " + services.path()));
    EXPECT_TRUE(alerts.lines().last().startsWith(Localized("PLACE_GEOCODE_FAILED")));
    EXPECT_TRUE(alerts.lines().last().contains(expected.description)) << alerts.lines().last().toStdString();
    // No request reached the server, and the latitude kept its starting 10.5.
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_EQ(module.defaultLatitude(), 10.5);
}

TEST(PlaceInspectors, SnapshotsOfTheWeatherAndMapLocationSections)
{
    // Only an Account is set, so the weather section is drawn with searching on and without the
    // note.
    OutsideServicesFixture services{{{"GeoNames", QVariantMap{{"Account", "a"}}}}};
    CountingWeather weather;
    weather.setCity("Lyon");
    weather.setDefaultUnit(ModuleWeather::Celsius);
    weather.setTextColor(QColor(255, 128, 0));
    InspectorWeatherController weatherInspector;
    weatherInspector.setItem(&weather);
    CountingMapLocation place;
    place.setDefaultTitle("Shop");
    place.setDefaultAddress1("1 rue de la République");
    place.setDefaultCity("Lyon");
    place.setDefaultZIP("69002");
    place.setDefaultLatitude(45.764);
    place.setDefaultLongitude(4.8357);
    InspectorMapLocationController mapInspector;
    mapInspector.setModule(&place);

    // Every control lies inside its body.
    for (QWidget* view : {weatherInspector.view(), mapInspector.view()})
        for (const QWidget* control : view->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(view->rect().contains(control->geometry())) << control->objectName().toStdString();
    // The images are saved after the bounds check, so each shows every direct child within its
    // view.
    saveSnapshot(weatherInspector.view(), "inspector-weather.png");
    saveSnapshot(mapInspector.view(), "inspector-map-location.png");
}

} // namespace
