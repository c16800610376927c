/*
 * Sets up the scroll container: by default a full-width 320-point square at the given height, an
 * iOSScrollViewView with a fixed mask, and a refresh that only redraws.
 */
#include "Canvas/iOSScrollView.h"

#include "Canvas/WidgetKeys.h"
#include "Canvas/iOSScrollViewView.h"

QRectF iOSScrollView::defaultFrameWithLocation(const QPointF& location)
{
    // The location's x is ignored, so the area always starts at the left edge.
    return QRectF(0, location.y(), 320, 320);
}

void iOSScrollView::initWithDictionary(const QVariantMap& dictionary)
{
    iOSView::initWithDictionary(dictionary);
    setType(QStringLiteral("ScrollView"));
    auto* view = new iOSScrollViewView(WidgetKeys::frame(dictionary));
    view->setAutoresizingMask(View::MinXMargin | View::WidthSizable | View::MaxXMargin | View::MaxYMargin);
    setView(view);
    refresh();
}

void iOSScrollView::refresh()
{
    if (view())
        view()->setNeedsDisplay();
}
