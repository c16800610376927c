#pragma once

#include "Platform/View.h"

#include <vector>

// A view whose background is a blurred copy of what lies beneath it: its
// superview's own drawing and the sibling views behind it, inside its frame.
// Its subviews draw sharp on top.
//
// Blurring is the costly part of drawing it, so the blurred picture is kept
// and drawn again until the filters are reset (resetFilters, a new radius or
// saturation) or the view's frame changes. Whoever changes what lies beneath
// resets the filters; nothing here watches the views behind.
class BlurredBackgroundView : public View {
    Q_OBJECT
public:
    explicit BlurredBackgroundView(const QRectF& frame = QRectF(), QWidget* parent = nullptr);

    // Standard deviation of the Gaussian blur, in points; 0 blurs nothing.
    float blurRadius() const { return m_blurRadius; }
    void setBlurRadius(float radius);
    // 1 keeps the colours, 0 makes them grey, above 1 strengthens them.
    float saturationFactor() const { return m_saturationFactor; }
    void setSaturationFactor(float factor);

    // The kept picture is stale: the next drawing blurs what lies beneath again.
    void resetFilters();

    // How many blurred pictures have been made since the start (tests and benchmarks).
    static quint64 blursMade();

    // The picture blurred by radius (standard deviation, in pixels) with the
    // saturation applied; edges extend outwards, so they do not darken.
    static QImage blurred(const QImage& image, float radius, float saturation);

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    // The buffers a blur works in.
    struct Scratch {
        std::vector<QRgb> line;
        std::vector<QRgb> columns;
        std::vector<int> sums;
    };
    static void blurInPlace(QImage& image, float radius, float saturation, Scratch& scratch);
    // What lies beneath, into image (made again only at a new size).
    void drawBackdrop(QImage& image);

    float m_blurRadius = 0;
    float m_saturationFactor = 1;
    // Kept with their buffers between blurs.
    QImage m_blurred;
    Scratch m_scratch;
    bool m_stale = true;
    QRectF m_blurredFrame;
};
