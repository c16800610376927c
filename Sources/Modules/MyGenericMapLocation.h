#pragma once

#include "Modules/MyGenericView.h"
#include "Widgets/iOSMapViewDelegate.h"

class ModuleMapLocation;
class iOSMapView;

// The map location page: the map "MapView" with the module's place pinned,
// titled with the place's title and subtitle, and the module's span of map
// around it. The page is always "PageMapLocation".
class MyGenericMapLocation : public MyGenericView, public iOSMapViewDelegate {
public:
    static constexpr double NotLoaded = -1.0;

    // Leaves the map without a delegate: its page outlives this screen.
    ~MyGenericMapLocation() override;

    void initWithModule(ModuleMapLocation* module);

    void refresh() override;

    // The spans the map shows, or NotLoaded until it has finished loading
    // (or when the page has no map).
    double latitudeDelta() const;
    double longitudeDelta() const;

    iOSMapView* mapView() const;
    ModuleMapLocation* module() const { return m_module; }

private:
    ModuleMapLocation* m_module = nullptr;
};
