#include "Widgets/iOSActivity.h"

#include "Canvas/WidgetKeys.h"
#include "Widgets/iOSActivityView.h"

void iOSActivity::initWithDictionary(const QVariantMap& dictionary)
{
    init();
    QRectF frame = WidgetKeys::frame(dictionary);
    if (frame.width() == 0)
        frame.setWidth(37);
    if (frame.height() == 0)
        frame.setHeight(37);
    auto* view = new iOSActivityView(frame);
    view->setAutoresizingMask(View::MinXMargin | View::MaxYMargin);
    setView(view);
    setType(QStringLiteral("Activity"));
    m_style = WidgetKeys::intValue(dictionary, QStringLiteral("style"));
    // The item's style shows from the start, not after a later refresh.
    refresh();
}

QVariantMap iOSActivity::dictionary() const
{
    QVariantMap dictionary = iOSView::dictionary();
    dictionary.insert(QStringLiteral("style"), WidgetKeys::integer(m_style));
    return dictionary;
}

iOSActivityView* iOSActivity::activityView() const
{
    return qobject_cast<iOSActivityView*>(view());
}

void iOSActivity::refresh()
{
    if (iOSActivityView* view = activityView()) {
        view->setStyle(m_style);
        view->setNeedsDisplay();
    }
}
