#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QSizeF>
#include <QVariantMap>

class QPainter;

// Plain geometry helpers shared by the drawn views.

struct EdgeInsets {
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;
};

// Conversion to a 32-bit signed integer toward zero; out-of-range values
// saturate and NaN gives 0.
qint32 trunc32(double value);

// A dictionary value as a 32-bit integer: a text by its leading integer,
// anything else by its number truncated with trunc32 (no number gives 0).
qint32 int32Value(const QVariant& value);

// "FrameOriginX", "FrameOriginY", "FrameSizeWidth", "FrameSizeHeight", each read
// as a 32-bit integer: numbers truncated toward zero, texts by their leading
// integer, a missing key 0.
QRectF RectFromFrameDictionary(const QVariantMap& dictionary);

// (x + left, y + top, width + right, height + bottom): the right and bottom
// insets are added to the size, so positive insets move and enlarge.
QRectF InsetRectWithEdgeInsets(const QRectF& rect, const EdgeInsets& insets);

// Adds a closed rounded rectangle whose corners are quarter ellipses of
// horizontal radius ovalWidth and vertical radius ovalHeight (not half of
// them). It starts at the middle of the maximum-x side and runs through the
// (maxX, maxY), (minX, maxY), (minX, minY) and (maxX, minY) corners. A zero
// oval side adds the plain rectangle.
void AddRoundedRectToPath(QPainterPath& path, const QRectF& rect, float ovalWidth, float ovalHeight);

// Grey mask without alpha, trunc(w) x trunc(h) pixels: the rectangle white
// (in y-up bitmap coordinates), then a black disc of centre (w / 2, h / 2) and
// radius w / 2 (half the width, also when the rectangle is not square).
QImage CircleMaskImageForRect(const QRectF& rect);

// Whether the "X", "Y", "W", "H" rectangle of a dictionary holds the point
// strictly inside: a point on an edge is outside.
bool CellDictionaryContainsPoint(const QVariantMap& cell, const QPointF& point);

// The outline that lies inside the rectangle, width points thick: four edge
// strips filled with the colour, nothing outside the rectangle touched.
void FrameRectWithWidth(QPainter& painter, const QRectF& rect, double width, const QColor& color);

// Proportional sizes with whole-number sides (see the case table in the .cpp).
QSizeF AspectFitSize(double width, double height, double targetWidth, double targetHeight);
QSizeF AspectFillSize(double width, double height, double targetWidth, double targetHeight);
