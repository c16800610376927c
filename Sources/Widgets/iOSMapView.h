#pragma once

#include "Canvas/iOSView.h"
#include "Feeds/DelegateReference.h"
#include "Platform/MapGeometry.h"
#include "Platform/TileMapView.h"
#include "Widgets/iOSMapViewDelegate.h"

#include <QList>
#include <QPointer>
#include <memory>

class MapCircle;
class MapPointAnnotation;

// The map of a page: a live map with one pin and the region around it. The
// control has no drawing view of its own: a plain view hosts the map, whose
// loads and region changes the control follows.
//
// Each pin comes with a 300-metre circle overlay (kept by the map, not drawn).
// When the map has finished loading, the pin is placed again at the last
// place, keeping the title and subtitle it was last given and taking the
// place of its own circle, so that loads repeated by panning neither wipe
// what the page's screen set nor pile up circles.
class iOSMapView : public iOSView {
public:
    ~iOSMapView() override;

    // The frame as given (no default size), "AutoresizingMask" on the host
    // view, the map filling it with the mask 55. Sends no refresh().
    void initWithDictionary(const QVariantMap& dictionary) override;
    // Ignores the dictionary: centres on 0, 0 with a span of 0.01 degrees,
    // moves no pin, and refreshes.
    void setSettings(const QVariantMap& settings) override;

    // Replaces the pin by one at the coordinate, stores it as the current
    // location and centres a region of 0.1 degrees on it.
    void setPin(const MapCoordinate& coordinate, const QString& title, const QString& subTitle);
    // The same, the coordinate first stored as the current location.
    void setNewPosition(const MapCoordinate& coordinate, const QString& title, const QString& subTitle);
    // Centres the map on the region's centre, then gives it the region.
    void setRegion(const MapRegion& region);

    // The span of the map's region once it has finished loading; 0 before.
    double latitudeDelta() const;
    double longitudeDelta() const;

    TileMapView* mapView() const { return m_mapView.data(); }
    iOSMapViewDelegate* delegate() const { return m_delegate.get(); }
    // Held without ownership; a QObject delegate that is destroyed counts as gone.
    void setDelegate(iOSMapViewDelegate* delegate) { m_delegate.set(delegate); }
    MapCoordinate currentLocation() const { return m_currentLocation; }
    void setCurrentLocation(const MapCoordinate& location) { m_currentLocation = location; }
    bool mapViewDidFinishLoadingMap() const { return m_mapViewDidFinishLoadingMap; }
    void setMapViewDidFinishLoadingMap(bool finished) { m_mapViewDidFinishLoadingMap = finished; }

private:
    struct PlacedPin {
        std::shared_ptr<MapPointAnnotation> pin;
        std::shared_ptr<MapCircle> circle;
    };

    void mapDidFinishLoading();

    QPointer<TileMapView> m_mapView;
    DelegateReference<iOSMapViewDelegate> m_delegate;
    MapCoordinate m_currentLocation;
    bool m_mapViewDidFinishLoadingMap = false;
    std::shared_ptr<MapPointAnnotation> m_pin;
    // One entry per pin placed by the page's screen; nothing reads them back.
    QList<PlacedPin> m_coreLocationPins;
    QString m_pinTitle;
    QString m_pinSubTitle;
};
