/*
 * Tests the map picker as the main window, a record's location field and a contact row's map cell
 * open it. Each test drives the shared SearchMapController: it checks the picker's window and
 * fields on opening, edits the latitude, confirms with buttonAdd, then checks where the point was
 * handed back. Each test ends by clearing the picker's delegate, since the controller is shared
 * and outlives the recorder, form or row it was given.
 */
#include "MainWindowTestSupport.h"

#include "BackOffice/CatalogEntryController.h"
#include "BackOffice/CatalogEntryGenericController.h"
#include "BackOffice/SearchMapController.h"
#include "Feeds/DataManagerKeys.h"
#include "Inspectors/InspectorContactCellMap.h"
#include "Platform/MapPointAnnotation.h"

#include <QLineEdit>

namespace {

// A suite of its own: the window fixture's class is this file's own copy.
class SearchMapOpening : public MainWindowTest {};

TEST_F(SearchMapOpening, OpensTheMapPickerAsASheetAndHandsBackThePoint)
{
    // A delegate that keeps each point handed back, so the test can count the answers.
    struct Recorder : SearchMapControllerDelegate {
        QList<MapCoordinate> answers;
        void searchMap(SearchMapController*, const MapCoordinate& location) override { answers << location; }
    } recorder;
    window->openSearchMap(&recorder, {10, 10});
    SearchMapController* picker = SearchMapController::sharedController();
    EXPECT_TRUE(picker->window()->isVisible());
    // The picker's window is parented to the main window's top-level widget.
    EXPECT_EQ(picker->window()->parentWidget(), window->window());
    // Coordinates show six decimals, so 10 reads as 10.000000.
    EXPECT_EQ(picker->longitudeField()->text(), "10.000000");
    EXPECT_EQ(picker->latitudeField()->text(), "10.000000");
    EXPECT_EQ(picker->pin()->title(), "");
    // buttonAdd closes the picker and calls the delegate once with the current point.
    picker->buttonAdd();
    EXPECT_FALSE(picker->window()->isVisible());
    ASSERT_EQ(recorder.answers.size(), 1);
    EXPECT_EQ(recorder.answers.first(), (MapCoordinate{10, 10}));

    // "Choose on map…" of a record's location field opens the picker at the
    // record's place, and the point chosen is the record's.
    QDir().mkpath(resources + "/CatalogFields");
    // The Store table's field definitions are copied into the test's resources, so the form built
    // below has its location field.
    QFile::copy(ORVALIS_SOURCE_RESOURCES "/CatalogFields/Store.xml", resources + "/CatalogFields/Store.xml");
    ResourceLocator::shared().setResourcesPath(resources);
    CatalogEntryController* front = CatalogEntryController::sharedController();
    front->setTableName("Store");
    front->buildView();
    // A record with only latitude and longitude, so the picker must open at (45.75, 4.85).
    auto record = CatalogItem::fromDictionary({{DataManagerItemLatitude, 45.75}, {DataManagerItemLongitude, 4.85}});
    front->displayItem(record);
    CatalogEntryGenericController* form = CatalogEntryGenericController::sharedController();
    ASSERT_TRUE(form->chooseOnMapButton());
    form->chooseOnMapButton()->click();
    EXPECT_TRUE(picker->window()->isVisible());
    EXPECT_EQ(picker->currentLocation(), (MapCoordinate{45.75, 4.85}));
    picker->latitudeField()->setText("45.5");
    // setText alone does not emit editingFinished, so it is emitted by hand for the picker to take
    // up 45.5.
    Q_EMIT picker->latitudeField()->editingFinished();
    picker->buttonAdd();
    // double(45.5f) is exactly 45.5, so the comparison holds whether or not the value passed
    // through a float.
    EXPECT_EQ(record->value(DataManagerItemLatitude).toDouble(), double(45.5f));
    EXPECT_EQ(form->latitudeField()->text(), "45.500000");
    // Without a place the picker opens at (10, 10).
    front->displayItem(CatalogItem::fromDictionary({{DataManagerItemTitle, "Nowhere"}}));
    // With no coordinates in the record the picker falls back to (10, 10).
    form->searchLocation();
    EXPECT_EQ(picker->currentLocation(), (MapCoordinate{10, 10}));
    picker->buttonCancel();
    // An empty table name and a rebuild leave the shared entry controller without the Store form
    // for later tests.
    front->setTableName(QString());
    front->buildView();
    picker->setDelegate(nullptr);
}

TEST_F(SearchMapOpening, TheContactMapRowSearchesFromItsPlaceAndTakesThePoint)
{
    InspectorContactCellMap row(QRectF(0, 0, 260, InspectorContactCellMap::cellViewHeight()));
    // Latitude and longitude are given as strings, the form the link item keeps them in.
    row.setLinkItem({{"Type", qint64(90)}, {"Latitude", "48.5"}, {"Longitude", "2.25"}});
    row.refresh();
    ASSERT_TRUE(row.searchButton());
    // The search button's right edge must stay at least 30 pixels inside the 260-wide row.
    EXPECT_LE(row.searchButton()->geometry().right(), 260 - 30) << "clear of the delete button";
    row.searchButton()->click();
    SearchMapController* picker = SearchMapController::sharedController();
    EXPECT_TRUE(picker->window()->isVisible());
    EXPECT_EQ(picker->currentLocation(), (MapCoordinate{48.5, 2.25}));
    picker->latitudeField()->setText("47");
    Q_EMIT picker->latitudeField()->editingFinished();
    picker->buttonAdd();
    // The point is written back as six-decimal strings, the untouched longitude 2.25 included.
    EXPECT_EQ(row.linkItem().value("Latitude"), "47.000000");
    EXPECT_EQ(row.linkItem().value("Longitude"), "2.250000");
    EXPECT_EQ(row.latitudeTextField()->text(), "47.000000");
    picker->setDelegate(nullptr);
}

}
