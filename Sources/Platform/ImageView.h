#pragma once

#include "Platform/Image.h"
#include "Platform/View.h"

// A view that shows one picture, centred in its bounds, as the platform's
// image views do. By default a picture larger than the bounds is scaled down
// with its proportions kept and a smaller one keeps its size; with the scaling
// ProportionallyUpOrDown every picture fills the bounds as far as its
// proportions allow; with None every picture keeps its size (and is clipped
// by the bounds).
class ImageView : public View {
    Q_OBJECT
public:
    enum class Scaling { ProportionallyDown, ProportionallyUpOrDown, None };

    explicit ImageView(const QRectF& frame = QRectF(), QWidget* parent = nullptr);

    const Image& image() const { return m_image; }
    // A null image shows nothing.
    void setImage(const Image& image);
    Scaling imageScaling() const { return m_scaling; }
    void setImageScaling(Scaling scaling);

    // Where the picture is drawn in the bounds.
    QRectF imageRect() const;

Q_SIGNALS:
    // A new picture was set. Views that show this one only through a
    // snapshot (grid tiles are never on screen) redraw on it.
    void imageChanged();

protected:
    // Changes the picture without asking for a redraw (for use while drawing).
    void replaceImage(const Image& image) { m_image = image; }
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    Image m_image;
    Scaling m_scaling = Scaling::ProportionallyDown;
};
