/*
 * Makes a form control whose fields come straight from the dictionary's Items list and are handed
 * to the view once; refresh only redraws.
 */
#include "Canvas/iOSFormView.h"

#include "Canvas/WidgetKeys.h"
#include "Canvas/iOSFormViewView.h"

QRectF iOSFormView::defaultFrameWithLocation(const QPointF& location)
{
    return QRectF(location, QSizeF(64, 64));
}

void iOSFormView::initWithDictionary(const QVariantMap& dictionary)
{
    iOSView::initWithDictionary(dictionary);
    setType(QStringLiteral("FormView"));
    auto* view = new iOSFormViewView(WidgetKeys::frame(dictionary));
    view->setAutoresizingMask(WidgetKeys::intValue(dictionary, QStringLiteral("AutoresizingMask")));
    // A missing Items key gives an empty list, and so a form with no fields.
    view->setFields(dictionary.value(QStringLiteral("Items")).toList());
    setView(view);
    refresh();
}

void iOSFormView::refresh()
{
    if (view())
        view()->setNeedsDisplay();
}
