#include "Widgets/iOSSegmentedControl.h"

#include "Canvas/WidgetKeys.h"
#include "Widgets/SegmentItems.h"
#include "Widgets/iOSSegmentedControlView.h"

namespace {
namespace segmentedcontrol {

const QString kStyle = QStringLiteral("Style");
const QString kSegments = QStringLiteral("Segments");
const QString kType = QStringLiteral("Type");
const QString kTitle = QStringLiteral("Title");
const QString kString = QStringLiteral("String");

} // namespace segmentedcontrol
} // namespace

void iOSSegmentedControl::initWithDictionary(const QVariantMap& dictionary)
{
    iOSView::initWithDictionary(dictionary);
    setType(QStringLiteral("SegmentedControl"));
    m_segments.clear();
    const QRectF frame = WidgetKeys::frame(dictionary);
    m_style = WidgetKeys::intValue(dictionary, segmentedcontrol::kStyle);
    // The hidden flag stays in the model: this view is always shown.
    auto* view = new iOSSegmentedControlView(frame);
    view->setAutoresizingMask(WidgetKeys::intValue(dictionary, QStringLiteral("AutoresizingMask")));
    setView(view);

    if (dictionary.contains(segmentedcontrol::kSegments)) {
        // Only "String" items with a title become segments, appended in order
        // whatever their position; a title that is no text stays in the
        // model's list but is neither drawn nor written back.
        const QVariantList items = dictionary.value(segmentedcontrol::kSegments).toList();
        for (const QVariant& element : items) {
            const QVariantMap item = element.toMap();
            if (item.value(segmentedcontrol::kType).toString() != segmentedcontrol::kString || !item.contains(segmentedcontrol::kTitle))
                continue;
            store(item.value(segmentedcontrol::kTitle), numberOfSegments());
        }
    } else {
        setTitle(QStringLiteral("Item 1"), 0);
        setTitle(QStringLiteral("Item 2"), 1);
    }
    handOver();
    refresh();
}

QVariantMap iOSSegmentedControl::dictionary() const
{
    QVariantMap dictionary = iOSView::dictionary();
    dictionary.insert(segmentedcontrol::kStyle, WidgetKeys::integer(m_style));
    QVariantList segments;
    for (const QVariant& item : m_segments) {
        if (SegmentItems::isTitle(item))
            segments.append(QVariantMap {{segmentedcontrol::kType, segmentedcontrol::kString}, {segmentedcontrol::kTitle, item.toString()}});
    }
    dictionary.insert(segmentedcontrol::kSegments, segments);
    return dictionary;
}

void iOSSegmentedControl::refresh()
{
    if (iOSViewView* view = this->view())
        view->setNeedsDisplay();
}

iOSSegmentedControlView* iOSSegmentedControl::segmentedView() const
{
    return qobject_cast<iOSSegmentedControlView*>(view());
}

void iOSSegmentedControl::store(const QVariant& item, quint64 index)
{
    SegmentItems::store(m_segments, item, index);
}

void iOSSegmentedControl::handOver()
{
    if (iOSSegmentedControlView* view = segmentedView()) {
        view->setItems(m_segments);
        view->setNeedsDisplay();
    }
}

void iOSSegmentedControl::setTitle(const QString& title, quint64 index)
{
    store(title, index);
    handOver();
}

void iOSSegmentedControl::setImage(const Image& image, quint64 index)
{
    store(QVariant::fromValue(image), index);
    if (iOSViewView* view = this->view())
        view->setNeedsDisplay();
}

QString iOSSegmentedControl::titleForSegmentAtIndex(quint64 index) const
{
    return SegmentItems::title(m_segments, index);
}

Image iOSSegmentedControl::imageForSegmentAtIndex(quint64 index) const
{
    return SegmentItems::image(m_segments, index);
}

void iOSSegmentedControl::addSegment()
{
    setTitle(QStringLiteral("New"), numberOfSegments());
}

void iOSSegmentedControl::removeSegmentAtIndex(qint32 index)
{
    if (index < 0 || index >= m_segments.size())
        return;
    m_segments.removeAt(index);
    handOver();
}

void iOSSegmentedControl::setItems(const QVariantList& items)
{
    quint64 k = 0;
    for (const QVariant& item : items) {
        if (SegmentItems::isTitle(item))
            store(item, k++);
        else if (SegmentItems::isImage(item))
            store(item, k++);
    }
    handOver();
}
