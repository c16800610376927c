#pragma once

#include "Platform/MapPointAnnotation.h"

// An annotation of our own: a place with its name and description.
class iOSMapPin : public MapPointAnnotation {
public:
    iOSMapPin(const MapCoordinate& coordinate, const QString& placeName, const QString& description)
    {
        setCoordinate(coordinate);
        setTitle(placeName);
        setSubtitle(description);
    }
};
