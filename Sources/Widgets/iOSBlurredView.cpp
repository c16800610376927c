#include "Widgets/iOSBlurredView.h"

#include "Canvas/WidgetKeys.h"
#include "Widgets/iOSBlurredViewView.h"

void iOSBlurredView::initWithDictionary(const QVariantMap& dictionary)
{
    iOSView::initWithDictionary(dictionary);
    auto* view = new iOSBlurredViewView(WidgetKeys::frame(dictionary));
    view->setAutoresizingMask(View::MinXMargin | View::MaxYMargin);
    setView(view);
    setType(QStringLiteral("BlurredView"));
    refresh();
}

void iOSBlurredView::refresh()
{
    if (iOSViewView* view = this->view())
        view->setNeedsDisplay();
}
