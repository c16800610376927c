#include "Widgets/iOSScrollableSegment.h"

#include "Canvas/WidgetKeys.h"
#include "Widgets/iOSScrollableSegmentView.h"

void iOSScrollableSegment::initWithDictionary(const QVariantMap& dictionary)
{
    iOSView::initWithDictionary(dictionary);
    setType(QStringLiteral("ScrollableSegment"));
    auto* view = new iOSScrollableSegmentView(WidgetKeys::frame(dictionary));
    setView(view);
    if (dictionary.contains(QStringLiteral("AutoresizingMask")))
        view->setAutoresizingMask(WidgetKeys::intValue(dictionary, QStringLiteral("AutoresizingMask")));
    refresh();
}

void iOSScrollableSegment::refresh()
{
    if (iOSScrollableSegmentView* view = segmentView()) {
        view->setSegments(m_segments);
        view->setNeedsDisplay();
    }
}

QVariantMap iOSScrollableSegment::settings() const
{
    // The strip has nothing to edit; asking for its settings shows the latest titles.
    const_cast<iOSScrollableSegment*>(this)->refresh();
    return {};
}

void iOSScrollableSegment::setSettings(const QVariantMap&)
{
    refresh();
}

iOSScrollableSegmentView* iOSScrollableSegment::segmentView() const
{
    return qobject_cast<iOSScrollableSegmentView*>(view());
}
