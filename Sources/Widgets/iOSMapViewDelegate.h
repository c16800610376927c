#pragma once

class TileMapView;

// Told by a map control when its map's region changed (the map-location
// screen saves the new span). Optional: the default does nothing.
class iOSMapViewDelegate {
public:
    virtual ~iOSMapViewDelegate() = default;
    virtual void mapView(TileMapView* mapView, bool regionDidChangeAnimated) {}
};
