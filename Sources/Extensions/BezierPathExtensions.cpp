/*
 * Builds a rectangle path, rounded when the radius is positive.
 */
#include "Extensions/BezierPathExtensions.h"

namespace BezierPathExtensions {

QPainterPath bezierPathWithRoundedRect(const QRectF& rect, double radius)
{
    QPainterPath path;
    // A zero or negative radius gives square corners instead of a rounded rectangle.
    if (radius <= 0)
        path.addRect(rect);
    else
        path.addRoundedRect(rect, radius, radius);
    return path;
}

} // namespace BezierPathExtensions
