#pragma once

#include <QPainterPath>
#include <QRectF>

// Rounded-rectangle paths. Paths are QPainterPaths throughout, so they need
// no conversion before drawing.
namespace BezierPathExtensions {

// Both corner radii r (at most half the shorter side, as rounded rectangles allow).
QPainterPath bezierPathWithRoundedRect(const QRectF& rect, double radius);

} // namespace BezierPathExtensions
