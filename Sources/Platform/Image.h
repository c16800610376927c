#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <functional>

class QWidget;

// A picture with a size in points kept apart from its pixels.
//
// The pixels never change once made; the point size says how large the
// picture draws. A double-resolution picture ("name@2x.png") holds twice as
// many pixels as points, and setSize() rescales the drawing, never the pixels.
//
// Drawing follows the house rules: drawInRect() replaces the destination's
// pixels, alpha included (copy), and compositeToPoint() blends an upright
// picture whose bottom-left corner sits at the point, as the preview's views
// expect. All rectangles are in points; a source rectangle is in the
// picture's own point space with the origin at the top left.
class Image {
public:
    enum class Composite {
        Copy,       // replaces the destination, alpha included
        SourceOver, // ordinary blending
        SourceAtop, // paints in proportion to the destination's alpha, keeps that alpha
        Overlay,    // the overlay blend mode
    };

    Image() = default;
    // Pixels drawn at one point per pixel.
    explicit Image(const QImage& pixels);
    // Pixels drawn at the given point size.
    Image(const QImage& pixels, const QSizeF& size);

    // A transparent picture of the given point size, scale pixels per point
    // (each side rounded up to whole pixels; a side of 0 or less makes no pixels).
    static Image transparent(const QSizeF& size, qreal scale = 1.0);
    // A new picture of the given point size drawn by the callback. The painter
    // starts on transparent pixels, maps the point rectangle (0, 0, size)
    // onto every pixel, has the top-left origin and antialiasing on.
    static Image render(const QSizeF& size, const std::function<void(QPainter&)>& draw, qreal scale = 1.0);
    // Offscreen rendering of the area (in the widget's coordinates; an empty
    // area means the widget's whole rectangle) of a widget and its children,
    // one pixel per point, on transparent pixels. A widget never shown is
    // rendered too. No widget gives an empty picture of size zero.
    static Image fromWidget(QWidget* widget, const QRectF& area = QRectF());
    // A picture file; a file name ending in "@2x" before its extension draws
    // at half its pixel size. A file that is missing or no picture gives a null image.
    // Both read through ImageReading::read, so a photograph stands the way
    // the camera was held. With covering (pixels, as the picture stands), a
    // larger file is decoded at the smallest size that covers it in
    // proportion, and keeps the whole file's size in points.
    static Image fromFile(const QString& path, const QSize& covering = QSize());
    // The picture in the bytes of a file (a download, a picture kept in a record).
    static Image fromData(const QByteArray& data);

    bool isNull() const { return m_pixels.isNull(); }
    QSizeF size() const { return m_size; }
    // Changes the size at which the picture draws, not its pixels.
    void setSize(const QSizeF& size) { m_size = size; }
    const QImage& pixels() const { return m_pixels; }
    QSize pixelSize() const { return m_pixels.size(); }

    // Draws the source area (the whole picture when empty) into dest.
    void draw(QPainter& painter, const QRectF& dest, const QRectF& source = QRectF(),
              Composite op = Composite::SourceOver, qreal fraction = 1.0) const;
    // The whole picture into dest with the copy operation at full opacity.
    void drawInRect(QPainter& painter, const QRectF& dest) const;
    // The source area drawn at its own point size with its top-left corner at point.
    void drawAtPoint(QPainter& painter, const QPointF& point, const QRectF& source,
                     Composite op = Composite::SourceOver, qreal fraction = 1.0) const;
    // Upright at its natural size, bottom-left corner at point, blended.
    void compositeToPoint(QPainter& painter, const QPointF& point) const;

    static QPainter::CompositionMode compositionMode(Composite op);

private:
    QImage m_pixels;
    QSizeF m_size;
};
