#pragma once

#include "Platform/Image.h"

#include <QColor>
#include <QRectF>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

// Colours to and from their stored forms. The persistent form of a colour is
// six upper-case hexadecimal digits, red, green, blue, no "#" and no alpha.
// "No colour" is an invalid QColor.
namespace ColorExtensions {

// The colour constructor every caller uses: exactly these components, nothing clamped.
QColor colorWithRed(double red, double green, double blue, double alpha);
// Opaque grey of (level x 16) / 255 in every component, unclamped.
QColor grayColorWithLevel(int level);
QColor grayColorWithComponent(double component);
// Null text gives black; text that does not start with a hexadecimal number
// (after "#" signs anywhere and leading symbol characters) gives no colour.
QColor colorWithHexString(const QString& text);
// "Red", "Green", "Blue", "Alpha" read in single precision; a missing key reads 0.
QColor colorWithDictionary(const QVariantMap& dictionary);

// Components of an RGB-based colour into the locations given; false, and
// nothing written, for any other colour (CMYK, no colour).
bool red(const QColor& color, double* red, double* green, double* blue, double* alpha);
// 1 for RGB-based colours, 2 for CMYK, -1 for no colour.
int colorSpaceModel(const QColor& color);
// R << 16 | G << 8 | B of the clamped components; 0 when they cannot be read.
quint32 rgbHex(const QColor& color);
QString hexStringFromColor(const QColor& color);
// Empty when the components cannot be read.
QVariantMap dictionary(const QColor& color);
QVariantList arrayFromRGBAComponents(const QColor& color);
// Adds delta / 255 to each component, unclamped.
QColor modifyColor(const QColor& color, float red, float green, float blue, float alpha);
// A picture of the rectangle's size whose every pixel is the colour, alpha included.
Image imageWithBounds(const QColor& color, const QRectF& bounds);

} // namespace ColorExtensions
