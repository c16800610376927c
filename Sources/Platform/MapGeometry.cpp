/*
 * Converts between latitudes and longitudes and a Web-Mercator unit square, and between that
 * square and a view through Viewport. A Viewport holds the world point at the view's middle and a
 * scale in view points per world width. clamped keeps each input finite and inside the projection
 * before the formulas see it, so they never meet 90 degrees or a value that is no number. The tile
 * functions pick a pyramid level from the scale and list the tiles over the view, nearest the
 * middle first. viewportFitting goes the other way, from a region to a centre and a scale.
 */
#include "Platform/MapGeometry.h"

#include <algorithm>
#include <cmath>

namespace MapGeometry {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The smallest span a region may have, so that fitting a region never divides by a zero width.
constexpr double kMinSpan = 1e-6;

double finiteOr(double value, double fallback)
{
    return std::isfinite(value) ? value : fallback;
}

double wrapLongitude(double longitude)
{
    // Values already in range return as they are, so 180 stays 180 rather than becoming -180.
    // Otherwise 190 gives fmod(370, 360) = 10, which becomes -170; -190 gives -10, then 350, which
    // becomes 170.
    if (longitude >= -180 && longitude <= 180)
        return longitude;
    double wrapped = std::fmod(longitude + 180, 360);
    if (wrapped < 0)
        wrapped += 360;
    return wrapped - 180;
}

}

MapCoordinate clamped(const MapCoordinate& coordinate)
{
    return {std::clamp(finiteOr(coordinate.latitude, 0), -MaxLatitude, MaxLatitude),
            wrapLongitude(finiteOr(coordinate.longitude, 0))};
}

MapRegion clamped(const MapRegion& region)
{
    return {clamped(region.center),
            {std::clamp(finiteOr(region.span.latitudeDelta, kMinSpan), kMinSpan, 2 * MaxLatitude),
             std::clamp(finiteOr(region.span.longitudeDelta, kMinSpan), kMinSpan, 360.0)}};
}

QPointF worldPoint(const MapCoordinate& coordinate)
{
    const MapCoordinate c = clamped(coordinate);
    const double latitude = c.latitude * kPi / 180;
    // At latitude 0, tan 0 + 1 / cos 0 = 1, whose log is 0, giving y 0.5; at MaxLatitude the log
    // reaches pi, giving y 0.
    const double y = (1 - std::log(std::tan(latitude) + 1 / std::cos(latitude)) / kPi) / 2;
    return {(c.longitude + 180) / 360, y};
}

MapCoordinate coordinate(const QPointF& worldPoint)
{
    const double n = kPi * (1 - 2 * worldPoint.y());
    // The inverse of worldPoint: y 0.5 gives n 0 and latitude 0, and y 0 gives n pi and
    // MaxLatitude.
    const double latitude = std::atan(std::sinh(n)) * 180 / kPi;
    return clamped(MapCoordinate{latitude, worldPoint.x() * 360 - 180});
}

QPointF Viewport::topLeft() const
{
    return center - QPointF(size.width() / 2 / scale, size.height() / 2 / scale);
}

QPointF Viewport::viewPoint(const QPointF& world) const
{
    return (world - topLeft()) * scale;
}

QPointF Viewport::worldPointAt(const QPointF& view) const
{
    return topLeft() + view / scale;
}

MapCoordinate Viewport::coordinateAt(const QPointF& view) const
{
    QPointF world = worldPointAt(view);
    // Only the fraction of x is kept, so a point on a repeated copy of the world gives its own
    // longitude; y is held to the square beyond the poles.
    world.setX(world.x() - std::floor(world.x()));
    world.setY(std::clamp(world.y(), 0.0, 1.0));
    return coordinate(world);
}

QPointF Viewport::pointFor(const MapCoordinate& c) const
{
    QPointF world = worldPoint(c);
    // Shifts by whole world widths to the copy nearest the centre: with centre x 1.2 and world x
    // 0.1, round(1.1) is 1, giving 1.1.
    world.setX(world.x() + std::round(center.x() - world.x()));
    return viewPoint(world);
}

MapRegion Viewport::visibleRegion() const
{
    const double top = std::clamp(worldPointAt(QPointF(0, 0)).y(), 0.0, 1.0);
    const double bottom = std::clamp(worldPointAt(QPointF(0, size.height())).y(), 0.0, 1.0);
    const double north = coordinate(QPointF(0, top)).latitude;
    const double south = coordinate(QPointF(0, bottom)).latitude;
    // The view's width in world widths times 360 is its longitude span; clamped caps it at 360
    // when more than one world shows.
    return clamped(MapRegion{coordinate(QPointF(center.x() - std::floor(center.x()), center.y())),
                             {north - south, size.width() / scale * 360}});
}

int Viewport::tileZoom() const
{
    // Takes the smallest z with 256 * 2^z at or above the scale: scale 1000 gives log2(3.9), about
    // 1.97, so z is 2. The small epsilon keeps an exact power such as scale 512 at level 1.
    const double level = std::ceil(std::log2(scale / TileSize) - 1e-9);
    return int(std::clamp(std::isfinite(level) ? level : 0.0, 0.0, double(MaxZoom)));
}

QRectF Viewport::tileRect(const MapTileKey& key) const
{
    // A level has 2^z tiles a side, so tile x spans x / 2^z to (x + 1) / 2^z of the world.
    const double tiles = std::ldexp(1.0, key.z);
    const QPointF origin = viewPoint(QPointF(key.x / tiles, key.y / tiles));
    const QPointF end = viewPoint(QPointF((key.x + 1) / tiles, (key.y + 1) / tiles));
    return QRectF(origin, end);
}

QList<MapTileKey> Viewport::visibleTiles(int maxTiles) const
{
    QList<MapTileKey> tiles;
    if (scale <= 0 || size.isEmpty() || maxTiles <= 0)
        return tiles;
    const int z = tileZoom();
    const double count = std::ldexp(1.0, z);
    const QPointF first = worldPointAt(QPointF(0, 0)) * count;
    const QPointF last = worldPointAt(QPointF(size.width(), size.height())) * count;
    const int x0 = int(std::floor(first.x()));
    // A world narrower than the view repeats; a few copies are plenty.
    const int x1 = std::min(int(std::ceil(last.x())) - 1, x0 + 63);
    const int y0 = std::max(0, int(std::floor(first.y())));
    // Rows are held to 0 through 2^z - 1, since nothing lies north or south of the square.
    const int y1 = std::min(int(count) - 1, int(std::ceil(last.y())) - 1);
    const QPointF middle = center * count;
    struct Candidate {
        MapTileKey key;
        double distance;
    };
    QList<Candidate> candidates;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const double dx = x + 0.5 - middle.x();
            const double dy = y + 0.5 - middle.y();
            candidates.append({{z, x, y}, dx * dx + dy * dy});
        }
    // A stable sort keeps row-by-row order among tiles at equal distance, so the list comes out
    // the same each time.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
    for (const Candidate& c : candidates) {
        if (tiles.size() >= maxTiles)
            break;
        tiles.append(c.key);
    }
    return tiles;
}

Viewport viewportFitting(const MapRegion& given, const QSizeF& size)
{
    const MapRegion region = clamped(given);
    Viewport viewport;
    viewport.center = worldPoint(region.center);
    viewport.size = size;
    const double north = std::min(region.center.latitude + region.span.latitudeDelta / 2, MaxLatitude);
    const double south = std::max(region.center.latitude - region.span.latitudeDelta / 2, -MaxLatitude);
    // A floor on the height keeps the scale finite for a region with no height.
    const double height = std::max(worldPoint({south, 0}).y() - worldPoint({north, 0}).y(), 1e-12);
    const double width = region.span.longitudeDelta / 360;
    double scale = std::min(size.width() / width, size.height() / height);
    // The negated test also catches NaN, as from an empty view size.
    if (!(scale > 0) || !std::isfinite(scale))
        scale = TileSize;
    // The scale is capped at 16 times the world width of the deepest tile level.
    viewport.scale = std::min(scale, TileSize * std::ldexp(1.0, MaxZoom + 4));
    return viewport;
}

int wrapTileX(int x, int z)
{
    // The remainder keeps the sign of x, so x -1 at z 2 gives -1, which becomes 3.
    const int count = 1 << z;
    const int wrapped = x % count;
    return wrapped < 0 ? wrapped + count : wrapped;
}

}
