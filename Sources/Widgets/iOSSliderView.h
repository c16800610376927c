#pragma once

#include "Canvas/iOSViewView.h"
#include "Platform/Image.h"

// Draws the resource track squeezed to 9 points across the whole width and
// the resource knob at its own size in the centre, whatever the range. The
// project pictures handed over are kept, not drawn.
class iOSSliderView : public iOSViewView {
    Q_OBJECT
public:
    explicit iOSSliderView(const QRectF& frame = QRectF());

    Image sliderMinImage() const { return m_sliderMinImage; }
    void setSliderMinImage(const Image& image) { m_sliderMinImage = image; }
    Image sliderMaxImage() const { return m_sliderMaxImage; }
    void setSliderMaxImage(const Image& image) { m_sliderMaxImage = image; }
    Image knobImage() const { return m_knobImage; }
    void setKnobImage(const Image& image) { m_knobImage = image; }

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    Image m_sliderMinImage;
    Image m_sliderMaxImage;
    Image m_knobImage;
};
