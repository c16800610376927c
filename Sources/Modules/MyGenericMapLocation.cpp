/*
 * Shows one module's place on a map page. initWithModule keeps the module and builds
 * "PageMapLocation". Each refresh makes this screen the map's delegate, pins the place and then
 * sets the module's span around it. The delta getters read back the span the map shows once it has
 * loaded. The destructor undoes the delegate link only while it still points here.
 */
#include "Modules/MyGenericMapLocation.h"

#include "Modules/ModuleMapLocation.h"
#include "Widgets/iOSMapView.h"

MyGenericMapLocation::~MyGenericMapLocation()
{
    // Only while this screen is still the delegate; a delegate set on the map since then is left
    // alone.
    if (iOSMapView* map = mapView(); map && map->delegate() == this)
        map->setDelegate(nullptr);
}

void MyGenericMapLocation::initWithModule(ModuleMapLocation* module)
{
    m_module = module;
    setModuleUUID(module->UUID());
    setPageMain(createView(QStringLiteral("PageMapLocation")));
}

iOSMapView* MyGenericMapLocation::mapView() const
{
    return control<iOSMapView>(QStringLiteral("MapView"));
}

void MyGenericMapLocation::refresh()
{
    MyGenericView::refresh();
    if (m_module)
        showHeaderTitle(m_module->title());
    iOSMapView* map = mapView();
    if (!map)
        return;
    const MapCoordinate place{m_module->defaultLatitude(), m_module->defaultLongitude()};
    map->setDelegate(this);
    map->setPin(place, m_module->defaultTitle(), m_module->defaultSubTitle());
    // After the pin, whose own region this replaces.
    map->setRegion(MapRegion{place, {m_module->defaultLatitudeDelta(), m_module->defaultLongitudeDelta()}});
}

double MyGenericMapLocation::latitudeDelta() const
{
    const iOSMapView* map = mapView();
    // A page without "MapView" and a map still loading both give NotLoaded (-1), never a real
    // span.
    return map && map->mapViewDidFinishLoadingMap() ? map->latitudeDelta() : NotLoaded;
}

double MyGenericMapLocation::longitudeDelta() const
{
    const iOSMapView* map = mapView();
    return map && map->mapViewDidFinishLoadingMap() ? map->longitudeDelta() : NotLoaded;
}
