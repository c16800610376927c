#pragma once

#include "Platform/Error.h"
#include "Platform/Image.h"

#include <QByteArray>
#include <QColor>
#include <QRectF>
#include <QUrl>

class QWidget;

// Picture helpers: colour fills, snapshots, circles, tinting, the four
// scaling modes of the widgets, PNG files of a given pixel size and JPEG data.
// Every new picture has one pixel per point.
namespace ImageExtensions {

// A picture of the rectangle's size filled with the colour by copying. With
// the rectangle at the origin every pixel is the colour; with another origin
// only the part that overlaps (0, 0, w, h), in y-up coordinates, is coloured.
Image imageWithColor(const QColor& color, const QRectF& rect);
// The same as imageWithColor with the first colour; the border colour is unused.
Image imageFlatButtonWithColor(const QColor& color, const QColor& borderColor, const QRectF& rect);
// Snapshot of the view's bounds with its subviews; no view gives an empty picture of size zero.
Image imageWithView(QWidget* view);
// The oval inscribed in (0, 0, w, h) filled with the colour, the rest transparent.
Image circleImageWithColor(const QColor& color, const QRectF& rect);
// White with a black disc (see CircleMaskImageForRect), drawn at (w, h).
Image circleMaskWithRect(const QRectF& rect);

// The picture's shape, alpha kept, painted in the colour: an opaque colour
// replaces every colour, a translucent one mixes in proportion to its alpha.
Image blendImageWithColor(const Image& image, const QColor& color);
// The same pixels drawn at the new size.
Image resizedImage(const Image& image, const QSizeF& size);
// New pixels: the whole picture drawn smoothly into size (one pixel per point).
Image resizedImageBis(const Image& image, const QSizeF& size);

// Width W and the height that keeps the picture's aspect, trunc(W x h / w).
Image imageByScalingToFillWidth(const Image& image, qint64 width);
// Stretched to the size, aspect not kept.
Image imageByScalingToFillToSize(const Image& image, const QSizeF& size);
// Resized to AspectFitSize into the size, a zero side made 1; not centred.
Image imageByScalingProportionallyToFitSize(const Image& image, const QSizeF& size);
// A new W x H picture: the picture scaled to cover it, aspect kept, centre cropped.
Image imageByScalingProportionallyToFillSize(const Image& image, const QSizeF& size);

// What imageByScalingProportionallyToFillSize draws: the picture's scaled
// size and the source area (in the scaled picture's points) of the W x H window.
struct FillCrop {
    QSizeF scaledSize;
    QRectF source;
};
FillCrop proportionalFillCrop(const QSizeF& imageSize, const QSizeF& targetSize);

// The picture copied into trunc(w) x trunc(h) premultiplied pixels.
QImage CGImageCreateWithNSImage(const Image& image);

// Writes the picture, stretched to exactly pixelSize, as a PNG file (atomically).
// On failure gives false and, when error is given, the error
// "PNGWriterErrorDomain", 10, "Error writing PNG image".
bool writePNGToURL(const Image& image, const QUrl& url, const QSizeF& pixelSize, Error* error = nullptr);

// JPEG of the picture's pixels at quality 1.0.
QByteArray dataFromImage(const Image& image);
// JPEG at quality 0.9 (or the given quality, 0 to 100); while above the byte
// limit, the picture is shrunk to 0.95, 0.90 ... 0.05 of its size and encoded
// again. After the last step the smallest encoding is given even when it is
// still above the limit.
QByteArray dataFromImage(const Image& image, quint32 byteLimit, int quality = 90);

} // namespace ImageExtensions
