#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QHashFunctions>
#include <QList>

// Places, spans and the Web-Mercator projection of the map view.

struct MapCoordinate {
    double latitude = 0;
    double longitude = 0;
    friend bool operator==(const MapCoordinate&, const MapCoordinate&) = default;
};

// Degrees of latitude and longitude.
struct MapSpan {
    double latitudeDelta = 0;
    double longitudeDelta = 0;
    friend bool operator==(const MapSpan&, const MapSpan&) = default;
};

struct MapRegion {
    MapCoordinate center;
    MapSpan span;
    friend bool operator==(const MapRegion&, const MapRegion&) = default;
};

// One tile of the pyramid: zoom z, column x, row y (row 0 at the north).
struct MapTileKey {
    int z = 0;
    int x = 0;
    int y = 0;
    friend bool operator==(const MapTileKey&, const MapTileKey&) = default;
};

inline size_t qHash(const MapTileKey& key, size_t seed = 0)
{
    return ::qHash((quint64(key.z) << 48) ^ (quint64(quint32(key.x)) << 24) ^ quint64(quint32(key.y)), seed);
}

namespace MapGeometry {

// The projection ends where its square world does, about 85.05 degrees.
constexpr double MaxLatitude = 85.0511287798066;
constexpr int MaxZoom = 19;
constexpr double TileSize = 256;

// Latitude within the projection, longitude within -180 to 180 (wrapped);
// a value that is no number becomes 0.
MapCoordinate clamped(const MapCoordinate& coordinate);
// A centre clamped as above and a span of at least a millionth of a degree,
// at most the whole world (170.1 degrees by 360); no number gives the minimum.
MapRegion clamped(const MapRegion& region);

// The world as a unit square: x from 0 at 180 W to 1 at 180 E, y from 0 at
// the north edge to 1 at the south edge.
QPointF worldPoint(const MapCoordinate& coordinate);
MapCoordinate coordinate(const QPointF& worldPoint);

// How a region of the map shows in a view of a given size.
struct Viewport {
    QPointF center;      // world point at the middle of the view
    double scale = 0;    // view points per world width
    QSizeF size;         // of the view

    // The world point at the view's top-left corner.
    QPointF topLeft() const;
    QPointF viewPoint(const QPointF& worldPoint) const;
    QPointF worldPointAt(const QPointF& viewPoint) const;
    // The coordinate at a view point, and the view point of a coordinate
    // (on the copy of the world nearest the view's middle).
    MapCoordinate coordinateAt(const QPointF& viewPoint) const;
    QPointF pointFor(const MapCoordinate& coordinate) const;
    // What the view shows, centred on its middle.
    MapRegion visibleRegion() const;

    // The pyramid level whose tiles draw at no more than their own size.
    int tileZoom() const;
    // Where a tile of that level draws in the view.
    QRectF tileRect(const MapTileKey& key) const;
    // The tiles that cover the view at tileZoom(), rows outside the world
    // left out, columns as they repeat (x may fall outside 0 .. 2^z - 1:
    // wrapTileX gives the tile to fetch). At most maxTiles, nearest the middle first.
    QList<MapTileKey> visibleTiles(int maxTiles) const;
};

// The viewport that shows the whole region, centred, in a view of that size.
Viewport viewportFitting(const MapRegion& region, const QSizeF& size);
int wrapTileX(int x, int z);

}
