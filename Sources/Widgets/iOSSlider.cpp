#include "Widgets/iOSSlider.h"

#include "Canvas/CanvasProject.h"
#include "Canvas/WidgetKeys.h"
#include "Widgets/iOSSliderView.h"

namespace {

const QString kTag = QStringLiteral("Tag");
const QString kMinValue = QStringLiteral("MinValue");
const QString kMaxValue = QStringLiteral("MaxValue");
const QString kSliderMin = QStringLiteral("SliderMin");
const QString kSliderMax = QStringLiteral("SliderMax");
const QString kKnob = QStringLiteral("Knob");

} // namespace

void iOSSlider::initWithDictionary(const QVariantMap& dictionary)
{
    iOSView::initWithDictionary(dictionary);
    QRectF frame = WidgetKeys::frame(dictionary);
    if (frame.width() == 0)
        frame.setWidth(120);
    if (frame.height() == 0)
        frame.setHeight(23);
    // The hidden flag stays in the model: this view is always shown.
    auto* view = new iOSSliderView(frame);
    view->setAutoresizingMask(WidgetKeys::intValue(dictionary, QStringLiteral("AutoresizingMask")));
    setView(view);
    m_sliderMin = WidgetKeys::stringValue(dictionary, kSliderMin);
    m_sliderMax = WidgetKeys::stringValue(dictionary, kSliderMax);
    m_knob = WidgetKeys::stringValue(dictionary, kKnob);
    m_tag = WidgetKeys::intValue(dictionary, kTag);
    m_minValue = WidgetKeys::intValue(dictionary, kMinValue);
    m_maxValue = WidgetKeys::intValue(dictionary, kMaxValue);
    setType(QStringLiteral("Slider"));
    refresh();
}

QVariantMap iOSSlider::dictionary() const
{
    QVariantMap dictionary = iOSView::dictionary();
    dictionary.insert(kTag, WidgetKeys::integer(m_tag));
    dictionary.insert(kMinValue, WidgetKeys::integer(m_minValue));
    dictionary.insert(kMaxValue, WidgetKeys::integer(m_maxValue));
    if (!m_sliderMin.isNull())
        dictionary.insert(kSliderMin, m_sliderMin);
    if (!m_sliderMax.isNull())
        dictionary.insert(kSliderMax, m_sliderMax);
    if (!m_knob.isNull())
        dictionary.insert(kKnob, m_knob);
    return dictionary;
}

iOSSliderView* iOSSlider::sliderView() const
{
    return qobject_cast<iOSSliderView*>(view());
}

void iOSSlider::refresh()
{
    // Looked up by name in the open project, never as paths; an unset name
    // keeps the picture it had.
    if (!m_sliderMin.isNull())
        m_sliderMinImage = CanvasProject::imageWithName(m_sliderMin);
    if (!m_sliderMax.isNull())
        m_sliderMaxImage = CanvasProject::imageWithName(m_sliderMax);
    if (!m_knob.isNull())
        m_knobImage = CanvasProject::imageWithName(m_knob);
    if (iOSSliderView* view = sliderView()) {
        view->setSliderMinImage(m_sliderMinImage);
        view->setSliderMaxImage(m_sliderMaxImage);
        view->setKnobImage(m_knobImage);
        view->setNeedsDisplay();
    }
}
