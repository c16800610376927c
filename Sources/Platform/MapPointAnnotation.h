/*
 * Stores the coordinate, title and subtitle as plain fields, returned and replaced as they are.
 * The coordinate is not clamped, so a dropped pin keeps whatever place is passed to setCoordinate.
 */
#pragma once

#include "Platform/MapAnnotation.h"

// The plain annotation: a coordinate, a title and a subtitle, all settable.
class MapPointAnnotation : public MapAnnotation {
public:
    MapCoordinate coordinate() const override { return m_coordinate; }
    void setCoordinate(const MapCoordinate& coordinate) override { m_coordinate = coordinate; }
    QString title() const override { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    QString subtitle() const override { return m_subtitle; }
    void setSubtitle(const QString& subtitle) { m_subtitle = subtitle; }

private:
    MapCoordinate m_coordinate;
    QString m_title;
    QString m_subtitle;
};
