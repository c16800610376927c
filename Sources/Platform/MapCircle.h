#pragma once

#include "Platform/MapGeometry.h"

// A circle overlay: a centre and a radius in metres. The map keeps its
// overlays for whoever draws them; it draws none itself.
class MapCircle {
public:
    MapCircle(const MapCoordinate& center, double radius)
        : m_center(center)
        , m_radius(radius)
    {
    }
    MapCoordinate coordinate() const { return m_center; }
    double radius() const { return m_radius; }

private:
    MapCoordinate m_center;
    double m_radius;
};
