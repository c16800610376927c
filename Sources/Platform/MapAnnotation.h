#pragma once

#include "Platform/MapGeometry.h"

#include <QString>

// Something the map marks with a pin: a place with a title and a subtitle.
// Annotations are shared between their owner and the map (std::shared_ptr).
class MapAnnotation {
public:
    virtual ~MapAnnotation() = default;
    virtual MapCoordinate coordinate() const = 0;
    // Called when the user drops a dragged pin.
    virtual void setCoordinate(const MapCoordinate& coordinate) = 0;
    virtual QString title() const { return {}; }
    virtual QString subtitle() const { return {}; }
};
