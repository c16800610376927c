#pragma once

#include "Canvas/iOSView.h"
#include "Platform/Image.h"

class iOSSliderView;

// A slider: a track across the whole width with the knob in the middle. It
// keeps a range, a tag and three project picture names for the page's file;
// the pictures are loaded and handed to the view, which draws its own.
class iOSSlider : public iOSView {
public:
    // Reads the identifier, mask and hidden flag; a zero width or height becomes 120 x 23.
    void initWithDictionary(const QVariantMap& dictionary) override;
    // "Tag", "MinValue", "MaxValue" always; the picture names when set.
    QVariantMap dictionary() const override;
    // Loads the named pictures from the open project, hands them over, redraws.
    void refresh() override;

    iOSSliderView* sliderView() const;

    qint32 tag() const { return m_tag; }
    void setTag(qint32 tag) { m_tag = tag; }
    qint32 minValue() const { return m_minValue; }
    void setMinValue(qint32 value) { m_minValue = value; }
    qint32 maxValue() const { return m_maxValue; }
    void setMaxValue(qint32 value) { m_maxValue = value; }
    QString sliderMin() const { return m_sliderMin; }
    void setSliderMin(const QString& name) { m_sliderMin = name; }
    QString sliderMax() const { return m_sliderMax; }
    void setSliderMax(const QString& name) { m_sliderMax = name; }
    QString knob() const { return m_knob; }
    void setKnob(const QString& name) { m_knob = name; }
    Image sliderMinImage() const { return m_sliderMinImage; }
    Image sliderMaxImage() const { return m_sliderMaxImage; }
    Image knobImage() const { return m_knobImage; }

private:
    qint32 m_tag = 0;
    qint32 m_minValue = 0;
    qint32 m_maxValue = 0;
    QString m_sliderMin;
    QString m_sliderMax;
    QString m_knob;
    Image m_sliderMinImage;
    Image m_sliderMaxImage;
    Image m_knobImage;
};
