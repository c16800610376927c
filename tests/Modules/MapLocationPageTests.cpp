/*
 * Tests the map location module through ModuleFixture, which makes a module from settings and
 * finds controls on its pages. The module's page holds an iOSMapView whose TileMapView gets a pin
 * and a region on refresh, with the screen as the map's delegate. settings() writes back the place
 * and, once the map has loaded, the spans the map shows. Tests either serve tiles from a
 * LocalTileServer or run with no outside services. settled() waits for loading to finish before
 * any reading that needs the loaded map.
 */
#include "ModuleFixture.h"

#include "Canvas/Canvas.h"
#include "Canvas/CanvasView.h"
#include "Canvas/iOSNavigationBar.h"
#include "Modules/ModuleMapLocation.h"
#include "Modules/MyGenericMapLocation.h"
#include "Platform/MapAnnotation.h"
#include "Platform/TileMapView.h"
#include "Platform/View.h"
#include "Widgets/iOSMapView.h"
#include "support/LocalTileServer.h"
#include "support/TestEventLoop.h"

namespace {

using MapLocationPage = ModuleFixture;

// A full address with spans. Latitude and Longitude place the pin, and the two deltas give the
// shown region's size.
const QVariantMap harbour{{"Title", "Harbour"},     {"Subtitle", "Pier 3"},     {"Address1", "1 quai"},
                          {"City", "Marseille"},    {"Latitude", 43.295},       {"Longitude", 5.374},
                          {"LatitudeDelta", 0.01},  {"LongitudeDelta", 0.02}};

QVariantMap spansOf(const QVariantMap& settings)
{
    // Only the two span keys are kept from the written address, so the checks ignore its other
    // fields.
    const QVariantMap address = settings.value("DefaultAddress").toMap();
    return {{"LatitudeDelta", address.value("LatitudeDelta")}, {"LongitudeDelta", address.value("LongitudeDelta")}};
}

// Waits until the map has loaded and nothing more is under way.
bool settled(iOSMapView& control)
{
    TileMapView* map = control.mapView();
    // The first wait allows up to 10000 ms for the map to report loaded with no tile pending. The
    // second spins 5 ms per poll so that tile requests begun late are seen before it returns true.
    return waitUntil([&] { return control.mapViewDidFinishLoadingMap() && !map->isLoading() && map->pendingTileCount() == 0; },
                     10000)
        && waitUntil([&] {
               spinFor(5);
               return !map->isLoading() && map->pendingTileCount() == 0;
           });
}

TEST_F(MapLocationPage, RefreshPinsThePlaceAndShowsItsSpan)
{
    LocalTileServer tiles;
    auto module = this->module<ModuleMapLocation>({{"Title", "Find us"}, {"DefaultAddress", harbour}}, "ModuleMapLocation");
    ASSERT_TRUE(module);
    auto* map = control<iOSMapView>(module->pageAtIndex(0), "MapView");
    ASSERT_TRUE(map);
    // Making the module makes the page, but places nothing on it.
    EXPECT_TRUE(map->mapView()->annotations().isEmpty()) << "nothing is placed before the first refresh";

    module->refresh();
    const auto pins = map->mapView()->annotations();
    ASSERT_EQ(pins.size(), 1);
    EXPECT_EQ(pins[0]->coordinate(), (MapCoordinate{43.295, 5.374}));
    EXPECT_EQ(pins[0]->title(), "Harbour");
    EXPECT_EQ(pins[0]->subtitle(), "Pier 3");
    // The region is centred on the pin, with the address's two deltas as its span.
    EXPECT_EQ(map->mapView()->region(), (MapRegion{{43.295, 5.374}, {0.01, 0.02}}));
    // The screen is the map's delegate.
    EXPECT_EQ(map->delegate(), module->genericMapLocation());
    auto* page = dynamic_cast<iOSSimpleView*>(project.viewWithUUID(module->pageAtIndex(0)));
    ASSERT_TRUE(page && page->navBar());
    EXPECT_EQ(page->navBar()->title(), "Find us");

    // Loading: the spans read are the stored ones.
    EXPECT_EQ(module->genericMapLocation()->latitudeDelta(), MyGenericMapLocation::NotLoaded);
    EXPECT_EQ(spansOf(module->settings()), (QVariantMap{{"LatitudeDelta", 0.01}, {"LongitudeDelta", 0.02}}));

    // Loaded and zoomed by the user: the spans shown are saved as they are,
    // at every reading, and the module's own stay as they were.
    ASSERT_TRUE(settled(*map));
    // Setting the region stands for the user zooming out.
    map->mapView()->setRegion(MapRegion{{43.295, 5.374}, {0.02, 0.04}});
    for (int reading = 0; reading < 2; ++reading)
        EXPECT_EQ(spansOf(module->settings()), (QVariantMap{{"LatitudeDelta", 0.02}, {"LongitudeDelta", 0.04}})) << reading;
    // The module's defaults keep the place's original spans.
    EXPECT_EQ(module->defaultLatitudeDelta(), 0.01);
    EXPECT_EQ(module->defaultLongitudeDelta(), 0.02);

    // Saves a picture only when the variable is set. It waits again because the snapshot needs the
    // drawn tiles.
    if (const QByteArray dir = qgetenv("ORVALIS_SNAPSHOT_DIR"); !dir.isEmpty()) {
        ASSERT_TRUE(settled(*map));
        for (BasicView* shown : project.basicViews()) {
            if (shown->UUID() == module->pageAtIndex(0))
                shown->canvas()->view()->snapshot().pixels().save(QString::fromLocal8Bit(dir) + "/map-location-page.png");
        }
    }
}

TEST_F(MapLocationPage, SettingsKeepThePlaceAndNeverTheMapsOwn)
{
    // With no outside services no tiles load, so settings() relies on stored values.
    OutsideServicesFixture noTiles({});
    struct Row {
        const char* name;
        QVariantMap settings;
        QVariantMap address;
        bool liveTracking;
    };
    // Empty settings give a zeroed address and no tracking. Numbers given as text are converted
    // where they parse and become 0.0 where they do not.
    const Row rows[] = {
        {"no place", {}, {{"Latitude", 0.0}, {"Longitude", 0.0}, {"LatitudeDelta", 0.0}, {"LongitudeDelta", 0.0}}, false},
        {"a place, tracking", {{"DefaultAddress", harbour}, {"LiveTracking", true}}, harbour, true},
        {"numbers as texts",
         {{"DefaultAddress", QVariantMap{{"Latitude", "48.5"}, {"Longitude", "abc"}}}},
         {{"Latitude", 48.5}, {"Longitude", 0.0}, {"LatitudeDelta", 0.0}, {"LongitudeDelta", 0.0}},
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QVariantMap settings = row.settings;
        settings.insert("MainPageIdentifier", "PageInfos");
        // The map control's own settings are read but never written back.
        settings.insert("MapViewSettings", QVariantMap{{"Zoom", 3}});
        auto module = this->module<ModuleMapLocation>(settings, "ModuleMapLocation");
        const QVariantMap written = module->settings();
        EXPECT_EQ(written.value("DefaultAddress").toMap(), row.address);
        EXPECT_EQ(written.value("LiveTracking"), row.liveTracking);
        EXPECT_FALSE(written.contains("MapViewSettings"));
        // Whatever page the settings name, the map page is made, for every index.
        EXPECT_TRUE(module->pageAtIndex(0).startsWith("UUID-PageMapLocation_"));
        // The module has one page, so any index gives it.
        EXPECT_EQ(module->pageAtIndex(3), module->pageAtIndex(0));

        auto reopened = this->module<ModuleMapLocation>(written, "ModuleMapLocation");
        // Reopening the written settings gives them back unchanged.
        EXPECT_EQ(reopened->settings(), written);
    }
}

TEST_F(MapLocationPage, AScreenGoneLeavesItsMapWithoutADelegate)
{
    OutsideServicesFixture noTiles({});
    auto module = this->module<ModuleMapLocation>({{"DefaultAddress", harbour}}, "ModuleMapLocation");
    module->refresh();
    const QString page = module->pageAtIndex(0);
    auto* map = control<iOSMapView>(page, "MapView");
    ASSERT_TRUE(map && map->delegate());
    // Setting settings makes a new screen and page, and the old map's delegate is cleared rather
    // than left on the old screen.
    module->setSettings(module->settings()); // a new screen and page
    EXPECT_EQ(map->delegate(), nullptr);
    map->mapView()->setRegion(MapRegion{{1, 1}, {0.5, 0.5}}); // told to nobody
}

}
